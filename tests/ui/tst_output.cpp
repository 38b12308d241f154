/*
 * Checks the two output commands: Command2 writes the page into index.html in the program folder
 * given to the window, and Command5 copies the generated code in Text3 to the clipboard.
 * OutputPage opens the window on page 3 with the starting inputs. File contents are compared as
 * raw bytes through TestFiles::contents, and messages are read from the fake's informed and warned
 * lists, or, once showMessages is set, from the real box caught by Driving::whenShown.
 */
#include "driving.h"
#include "files/testfiles.h"
#include "guitestmain.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// The two output commands: the page file and the clipboard.
class TestOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendTwice();
    void writesAndCopiesEditedText();
    void charactersOutsideTheCodePage();
    void emptyOutput();
    void unwritableTarget_data();
    void unwritableTarget();
    void copyToClipboard();
    void messageBoxes_data();
    void messageBoxes();
};

namespace {

// The title expected on every message box, after success and after failure alike.
const QString caption = QStringLiteral("Quendrak - Veltrix - Exklusivversion für Linkfalter");
const QString written = QStringLiteral("Der HTML Code wurde in die Datei index.html geschrieben.");
const QString copied
    = QStringLiteral("Der HTML Code wurde erfolgreich in die Zwischenablage kopiert.");

// The window on its output page, composed from the starting inputs.
struct OutputPage : WindowUnderTest
{
    // Page 3 is chosen in the constructor, before any test shows the window.
    explicit OutputPage(const QString &programFolder)
        : WindowUnderTest(programFolder)
    {
        child<QTabWidget>(&form, QStringLiteral("TabStrip1"))->setCurrentIndex(3);
    }

    QPlainTextEdit *output() { return child<QPlainTextEdit>(&form, QStringLiteral("Text3")); }
    // Clicks the named push button with the left mouse button at its middle.
    void click(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(&form, QLatin1String(button)), Qt::LeftButton);
    }
};

// The exact bytes one write produces from the starting inputs: CRLF line ends, the three meta
// lines as Text3 holds them, the title, an empty body and two closing lines of a single space.
// Being compared as bytes, the title's encoding counts too.
const QByteArray startingPage
    = "<html>\r\n"
      "<meta name=\"keywords\" content=\"\">\r\n"
      "<meta name=\"description\" content=\"\">\r\n"
      "<meta name=\"generator\" content=\"Quendrak - Veltrix\">\r\n"
      "<head>\r\n"
      "<title>L\xf6schen Sie diesen Text und geben Sie einen Namen f\xfcr "
      "Ihre Internetseite ein...</title>\r\n"
      "</head>\r\n"
      "<body>\r\n"
      "</body>\r\n"
      "</html>\r\n"
      " \r\n"
      " \r\n";

} // namespace

void TestOutput::appendTwice()
{
    QTemporaryDir folder;
    OutputPage page(folder.path());
    QVERIFY(page.show());

    // The program folder is a fresh temporary folder, so the first write creates index.html.
    page.click("Command2");
    QCOMPARE(TestFiles::contents(folder.filePath(QStringLiteral("index.html"))), startingPage);
    // A second write appends instead of replacing, giving the starting page twice in a row; each
    // write reports success once, hence two information messages and no warning.
    page.click("Command2");
    QCOMPARE(TestFiles::contents(folder.filePath(QStringLiteral("index.html"))),
        startingPage + startingPage);

    QCOMPARE(page.fake.informed.size(), 2);
    QCOMPARE(page.fake.informed.first().title, caption);
    QCOMPARE(page.fake.informed.first().text, written);
    QVERIFY(page.fake.warned.isEmpty());
}

void TestOutput::writesAndCopiesEditedText()
{
    QTemporaryDir folder;
    OutputPage page(folder.path());
    QVERIFY(page.show());
    QPlainTextEdit *output = page.output();
    output->clear();
    // The editor stores the typed Return as a line feed, while the file and the clipboard are
    // expected to hold CRLF, so both commands turn line ends into CRLF.
    QTest::keyClicks(output, QStringLiteral("<meta eins>"));
    QTest::keyClick(output, Qt::Key_Return);
    QTest::keyClicks(output, QStringLiteral("<meta zwei>"));
    auto *title = child<QLineEdit>(&page.form, QStringLiteral("txtname"));
    title->setText(QStringLiteral("Meine Seite"));

    page.click("Command2");
    page.click("Command5");

    // The file takes Text3 as edited in place of the generated meta lines, and its title from
    // txtname.
    QCOMPARE(TestFiles::contents(folder.filePath(QStringLiteral("index.html"))),
        QByteArray("<html>\r\n<meta eins>\r\n<meta zwei>\r\n<head>\r\n<title>Meine "
                   "Seite</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n \r\n \r\n"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("<meta eins>\r\n<meta zwei>"));
}

void TestOutput::charactersOutsideTheCodePage()
{
    QTemporaryDir folder;
    OutputPage page(folder.path());
    QVERIFY(page.show());
    page.output()->setPlainText(QStringLiteral("Grüße € 中"));
    child<QLineEdit>(&page.form, QStringLiteral("txtname"))->setText(QStringLiteral("Ä"));

    page.click("Command2");
    // Characters the code page holds are written as single bytes; the one it lacks becomes the
    // numeric character reference shown.
    QCOMPARE(TestFiles::contents(folder.filePath(QStringLiteral("index.html"))),
        QByteArray("<html>\r\nGr\xfc\xdf\x65 \x80 &#x4E2D;\r\n<head>\r\n<title>\xc4</title>\r\n"
                   "</head>\r\n<body>\r\n</body>\r\n</html>\r\n \r\n \r\n"));
}

void TestOutput::emptyOutput()
{
    QTemporaryDir folder;
    OutputPage page(folder.path());
    QVERIFY(page.show());
    page.output()->clear();
    child<QLineEdit>(&page.form, QStringLiteral("txtname"))->clear();

    page.click("Command2");
    // An empty Text3 still leaves its own empty line between the html and head tags, and the title
    // element is written empty.
    QCOMPARE(TestFiles::contents(folder.filePath(QStringLiteral("index.html"))),
        QByteArray("<html>\r\n\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n"
                   "</body>\r\n</html>\r\n \r\n \r\n"));
}

void TestOutput::unwritableTarget_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::newRow("folder standing where the file should be") << "index.html";
    QTest::newRow("program folder gone") << "";
}

// Tests run as root, whom permissions do not stop: a folder in the way, or a missing one, does.
void TestOutput::unwritableTarget()
{
    QFETCH(QString, blocker);
    QTemporaryDir temporary;
    QDir dir(temporary.path());
    QString programFolder = temporary.path();
    // An empty blocker points the window at a "weg" subfolder that is never created; otherwise a
    // folder named index.html takes the place of the file.
    if (blocker.isEmpty())
        programFolder = dir.filePath(QStringLiteral("weg"));
    else
        QVERIFY(dir.mkdir(blocker));
    OutputPage page(programFolder);
    QVERIFY(page.show());

    page.click("Command2");
    // A failed write gives one warning and no success message, and the warning must name
    // index.html.
    QVERIFY(page.fake.informed.isEmpty());
    QCOMPARE(page.fake.warned.size(), 1);
    QCOMPARE(page.fake.warned.first().title, caption);
    QVERIFY2(page.fake.warned.first().text.contains(QStringLiteral("index.html")),
        qPrintable(page.fake.warned.first().text));
    // Afterwards no regular file named index.html exists in that folder.
    QVERIFY(!QFileInfo(QDir(programFolder).filePath(QStringLiteral("index.html"))).isFile());
}

void TestOutput::copyToClipboard()
{
    QTemporaryDir folder;
    OutputPage page(folder.path());
    QVERIFY(page.show());
    // The clipboard is filled first, so the copied text has to replace something.
    QApplication::clipboard()->setText(QStringLiteral("alt"));

    page.click("Command5");
    // Only the three meta lines are copied, joined by CRLF with no line end after the last.
    QCOMPARE(QApplication::clipboard()->text(),
        QStringLiteral("<meta name=\"keywords\" content=\"\">\r\n"
                       "<meta name=\"description\" content=\"\">\r\n"
                       "<meta name=\"generator\" content=\"Quendrak - Veltrix\">"));
    QCOMPARE(page.fake.informed.size(), 1);
    QCOMPARE(page.fake.informed.first().title, caption);
    QCOMPARE(page.fake.informed.first().text, copied);
    // Copying writes no file.
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestOutput::messageBoxes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("folderThere"); // false: the program folder is gone
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text"); // the start of the message

    // The success rows expect no icon; the failure row's text keeps a %1 that the test fills with
    // the file's path.
    QTest::newRow("index.html written")
        << "Command2" << true << int(QMessageBox::NoIcon) << written;
    QTest::newRow("code copied") << "Command5" << true << int(QMessageBox::NoIcon) << copied;
    QTest::newRow("index.html not written")
        << "Command2" << false << int(QMessageBox::Warning)
        << QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden");
}

// The box each command shows, as the desktop shows it: the window's caption as its title, the
// message, no icon after success and a warning after a failure, and OK as its only button.
void TestOutput::messageBoxes()
{
    QFETCH(QString, button);
    QFETCH(bool, folderThere);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QTemporaryDir temporary;
    // A "programm" subfolder of a temporary folder, created only when folderThere is true, so the
    // failure row writes into a folder that does not exist.
    const QString folder = QDir(temporary.path()).filePath(QStringLiteral("programm"));
    if (folderThere)
        QVERIFY(QDir(temporary.path()).mkdir(QStringLiteral("programm")));
    // The path is given with native separators, e.g. backslashes on Windows.
    text = text.arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("index.html"))));
    OutputPage page(folder);
    // Lets the real box appear, so its title, text, icon and buttons can be read.
    page.fake.showMessages = true;
    QVERIFY(page.show());

    QString title;
    QString message;
    // Start values that fail the later checks if no box ever appears: the title stays empty and -1
    // matches no icon.
    int shownIcon = -1;
    bool iconShown = true;
    QStringList buttons;
    QWidget *owner = nullptr;
    // The callback reads the box while it is shown and then clicks OK, so the box closes.
    const auto boxComes = Driving::whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        message = box->text();
        shownIcon = box->icon();
        iconShown = !box->iconPixmap().isNull();
        owner = box->parentWidget();
        // Only visible buttons count, so hidden children of the box are not taken for buttons.
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>()) {
            if (b->isVisible())
                buttons << b->text();
        }
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    page.click(qPrintable(button));

    QCOMPARE(title, caption);
    QVERIFY2(message.startsWith(text), qPrintable(message));
    QCOMPARE(shownIcon, icon);
    // An icon counts as shown when its pixmap is not null, which only the warning may have.
    QCOMPARE(iconShown, icon != QMessageBox::NoIcon);
    QCOMPARE(buttons, QStringList({"OK"}));
    // The box must belong to the window itself.
    QCOMPARE(owner, &page.form);
}

VELTRIX_GUI_TEST_MAIN(TestOutput)
#include "tst_output.moc"
