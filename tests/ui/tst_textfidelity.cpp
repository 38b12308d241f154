#include "driving.h"
#include "files/testfiles.h"
#include "guitestmain.h"
#include "ui/multilinetextbox.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

using namespace Driving;

// Every character the user enters comes back as entered, and the description's limit leaves
// just the room a user expects, with Undo working.
class TestTextFidelity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void boxRoundTrip_data();
    void boxRoundTrip();
    void characterReachesEveryOutput_data();
    void characterReachesEveryOutput();
    void lineBreakReachesTheTags_data();
    void lineBreakReachesTheTags();
    void roomAtTheLimit_data();
    void roomAtTheLimit();
    void dropCutAtTheLimit();
};

namespace {

const QChar nbsp(0x00A0);
const QChar lineSeparator(0x2028);
const QChar paragraphSeparator(0x2029);
const QChar softHyphen(0x00AD);
const QChar leftSingleQuote(0x2018);
const QChar rightSingleQuote(0x2019);

// Copies the whole generated code from the output page with Ctrl+A and Ctrl+C, as a user
// does, and comes back to the box.
void copyOutput(QWidget *box)
{
    QWidget *form = box->window();
    chooseTab(form, 3);
    QWidget *output = child(form, QStringLiteral("Text3"));
    output->setFocus();
    QTest::keySequence(output, QKeySequence::SelectAll);
    QTest::keySequence(output, QKeySequence::Copy);
    chooseTab(form, 1);
    box->setFocus();
}

// Moves the text cursor that many characters to the left, with Shift selecting them.
void pressTimes(QWidget *box, int times, Qt::KeyboardModifiers modifiers)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(box, Qt::Key_Left, modifiers);
}

// One edit of a text box, written as "verb:argument".
void edit(QWidget *box, const QString &step)
{
    const QString verb = step.section(u':', 0, 0);
    const QString argument = step.section(u':', 1);
    if (verb == QLatin1String("type"))
        typeText(box, argument);
    else if (verb == QLatin1String("paste"))
        pasteText(box, argument);
    else if (verb == QLatin1String("pasteClipboard"))
        QTest::keySequence(box, QKeySequence::Paste);
    else if (verb == QLatin1String("copyOutput"))
        copyOutput(box);
    else if (verb == QLatin1String("left"))
        pressTimes(box, argument.toInt(), Qt::NoModifier);
    else if (verb == QLatin1String("selectLeft"))
        pressTimes(box, argument.toInt(), Qt::ShiftModifier);
    else if (verb == QLatin1String("commit"))
        commitText(box, argument);
    else if (verb == QLatin1String("selectAll"))
        QTest::keySequence(box, QKeySequence::SelectAll);
    else if (verb == QLatin1String("backspace"))
        QTest::keyClick(box, Qt::Key_Backspace);
    else if (verb == QLatin1String("shiftReturn"))
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    else
        QFAIL(qPrintable(step));
}

QString repeated(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

} // namespace

void TestTextFidelity::init()
{
    // The editor warns so when a limit edits the text behind its back.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QTextCursor::setPosition: Position")));
}

void TestTextFidelity::boxRoundTrip_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");

    const QString text = QStringLiteral("z.%1B.");
    QTest::newRow("no-break space") << text.arg(nbsp) << text.arg(nbsp);
    QTest::newRow("line separator") << text.arg(lineSeparator) << text.arg(lineSeparator);
    QTest::newRow("paragraph separator") << text.arg(paragraphSeparator) << "z.\r\nB.";
    QTest::newRow("paragraph separator beside a line break")
        << QStringLiteral("a\r\n%1\r\nb").arg(paragraphSeparator) << "a\r\n\r\n\r\nb";
    QTest::newRow("tab and soft hyphen")
        << QStringLiteral("a\tb%1c").arg(softHyphen) << QStringLiteral("a\tb%1c").arg(softHyphen);
    QTest::newRow("CR LF") << "eins\r\nzwei\r\n"
                           << "eins\r\nzwei\r\n";
    QTest::newRow("LF alone") << "eins\nzwei"
                              << "eins\r\nzwei";
    QTest::newRow("CR alone") << "eins\rzwei"
                              << "eins\r\nzwei";
    QTest::newRow("outside the basic plane") << "a\U0001F600b"
                                             << "a\U0001F600b";
}

// Whatever the window sets into a box it reads back, line breaks as CR LF.
void TestTextFidelity::boxRoundTrip()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    MultiLineTextBox box;
    box.setText(given);
    QCOMPARE(box.text(), expected);
}

void TestTextFidelity::characterReachesEveryOutput_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("route");        // "type", "paste" or "commit", as in edit()
    QTest::addColumn<QString>("inTags");       // how it stands in the tags
    QTest::addColumn<QByteArray>("inPage");    // its bytes in index.html
    QTest::addColumn<QByteArray>("inProfile"); // its bytes in the .met file
    // What a .met value holding it begins with: nothing, or the escaped form's marker.
    QTest::addColumn<QByteArray>("profileMarker");

    const struct
    {
        const char *name;
        QChar character;
        QString inTags;
        QByteArray inPage;
        QByteArray inProfile;
        QByteArray profileMarker;
    } rows[] = {
        {"no-break space", nbsp, nbsp, "\xA0", "\xA0", ""},
        {"soft hyphen", softHyphen, softHyphen, "\xAD", "\xAD", ""},
        {"line separator", lineSeparator, lineSeparator, "&#x2028;", "\\u{2028}", "\\:"},
        // Windows-1252 holds the curly quotes in bytes that Latin-1 leaves to control codes.
        {"left single quote", leftSingleQuote, leftSingleQuote, "\x91", "\x91", ""},
        {"right single quote", rightSingleQuote, rightSingleQuote, "\x92", "\x92", ""},
        // It would end the tag's quoted value; the settings file keeps it as typed.
        {"double quote", u'"', QStringLiteral("&quot;"), "&quot;", "\"", ""},
    };
    for (const auto &row : rows) {
        for (const char *route : {"type", "paste", "commit"}) {
            QTest::addRow("%s %s", row.name, route)
                << QString(row.character) << QString::fromLatin1(route) << row.inTags << row.inPage
                << row.inProfile << row.profileMarker;
        }
    }
}

// A character in the description and in a keyword reaches the tags (changed only where HTML
// needs it), the clipboard (by the copy button and by Ctrl+C in the output box), index.html
// and the settings file, and comes back from that file.
void TestTextFidelity::characterReachesEveryOutput()
{
    QFETCH(QString, character);
    QFETCH(QString, route);
    QFETCH(QString, inTags);
    QFETCH(QByteArray, inPage);
    QFETCH(QByteArray, inProfile);
    QFETCH(QByteArray, profileMarker);

    QTemporaryDir folder;
    const QString profilePath = folder.filePath(QStringLiteral("profil.met"));
    auto window = std::make_unique<WindowUnderTest>(folder.path());
    window->fake.chosenFile = profilePath;
    QVERIFY(window->show());

    const auto descriptionWith = [](const QString &c) { return QStringLiteral("z.%1B.").arg(c); };
    const auto keywordWith = [](const QString &c) { return QStringLiteral("Web%1Design").arg(c); };
    const QString description = descriptionWith(character);
    const QString keyword = keywordWith(character);
    const auto enter = [&route](QWidget *box, const QString &text) {
        box->setFocus();
        edit(box, route + u':' + text);
    };
    chooseTab(&window->form, 1);
    enter(child(&window->form, QStringLiteral("Text2")), description);
    chooseTab(&window->form, 0);
    enter(child(&window->form, QStringLiteral("Text1(0)")), keyword);
    chooseTab(&window->form, 3);

    const QString code = QStringLiteral("<meta name=\"keywords\" content=\"%1, \">\r\n"
                                        "<meta name=\"description\" content=\"%2\">\r\n"
                                        "<meta name=\"generator\" content=\"Quendrak - Veltrix\">")
                             .arg(keywordWith(inTags), descriptionWith(inTags));
    QApplication::clipboard()->clear();
    QTest::mouseClick(child(&window->form, QStringLiteral("Command5")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), code);

    QApplication::clipboard()->clear();
    auto *output = child<QPlainTextEdit>(&window->form, QStringLiteral("Text3"));
    output->setFocus();
    QTest::keySequence(output, QKeySequence::SelectAll);
    QTest::keySequence(output, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), code);

    QTest::mouseClick(child(&window->form, QStringLiteral("Command2")), Qt::LeftButton);
    const QByteArray page = TestFiles::contents(folder.filePath(QStringLiteral("index.html")));
    QCOMPARE(page.left(page.indexOf("<head>")),
        "<html>\r\n<meta name=\"keywords\" content=\"Web" + inPage
            + "Design, \">\r\n<meta name=\"description\" content=\"z." + inPage
            + "B.\">\r\n<meta name=\"generator\" content=\"Quendrak - Veltrix\">\r\n");

    child<QPushButton>(&window->form, QStringLiteral("Command3"))->click();
    const QByteArray profile = TestFiles::contents(profilePath);
    QVERIFY2(profile.contains("\r\nKW0=" + profileMarker + "Web" + inProfile + "Design\r\n"),
        profile.constData());
    QVERIFY2(profile.contains("\r\nDescription=" + profileMarker + "z." + inProfile + "B.\r\n"),
        profile.constData());
    QVERIFY(window->fake.warned.isEmpty());

    // Loaded into a fresh window, the file gives the same tags.
    window.reset();
    WindowUnderTest loaded(folder.path());
    loaded.fake.chosenFile = profilePath;
    QVERIFY(loaded.show());
    child<QPushButton>(&loaded.form, QStringLiteral("Command1"))->click();
    chooseTab(&loaded.form, 3);
    QApplication::clipboard()->clear();
    QTest::mouseClick(child(&loaded.form, QStringLiteral("Command5")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), code);
    QVERIFY(loaded.fake.warned.isEmpty());
}

void TestTextFidelity::lineBreakReachesTheTags_data()
{
    QTest::addColumn<QStringList>("edits"); // as in edit()
    // Shift+Return breaks the line like Return, rather than putting a U+2028 into the tags.
    QTest::newRow("Shift+Return") << QStringList {"type:eins", "shiftReturn:", "type:zwei"};
    // A paragraph separator is a line break, as in any plain text box of several lines; no
    // key types one.
    const QString separated = QStringLiteral("eins") + paragraphSeparator + QStringLiteral("zwei");
    QTest::newRow("paragraph separator pasted") << QStringList {"paste:" + separated};
    QTest::newRow("paragraph separator committed") << QStringList {"commit:" + separated};
}

// A line break made in the description reaches the tags as CR LF.
void TestTextFidelity::lineBreakReachesTheTags()
{
    QFETCH(QStringList, edits);
    WindowUnderTest window;
    QVERIFY(window.show());
    chooseTab(&window.form, 1);
    QWidget *description = child(&window.form, QStringLiteral("Text2"));
    description->setFocus();
    for (const QString &step : edits)
        edit(description, step);
    chooseTab(&window.form, 3);

    QTest::mouseClick(child(&window.form, QStringLiteral("Command5")), Qt::LeftButton);
    QVERIFY2(QApplication::clipboard()->text().contains(
                 QStringLiteral("<meta name=\"description\" content=\"eins\r\nzwei\">")),
        qPrintable(QApplication::clipboard()->text()));
}

void TestTextFidelity::roomAtTheLimit_data()
{
    // The edits made in the description box, and the edits that a box without a limit is
    // given to end with the same text: just what fitted. From there on, Undo and Redo must
    // lead both boxes through the same texts.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("fittedEdits");
    QTest::addColumn<QString>("expected");

    const QString a249 = repeated('a', 249);
    QTest::newRow("typing stops at the limit")
        << QStringList {"type:" + a249 + "bcd"} << QStringList {"type:" + a249 + "b"} << a249 + "b";
    QTest::newRow("line break without room for its two characters")
        << QStringList {"type:" + a249 + "\nb"} << QStringList {"type:" + a249 + "b"} << a249 + "b";
    QTest::newRow("paste cut at the limit")
        << QStringList {"type:Anfang ", "paste:" + repeated('x', 300)}
        << QStringList {"type:Anfang ", "paste:" + repeated('x', 243)}
        << "Anfang " + repeated('x', 243);
    QTest::newRow("paste into the empty box")
        << QStringList {"paste:" + repeated('x', 300)}
        << QStringList {"paste:" + repeated('x', 250)} << repeated('x', 250);
    QTest::newRow("paste with a line break at the limit")
        << QStringList {"type:" + repeated('a', 247), "paste:b\r\ncd"}
        << QStringList {"type:" + repeated('a', 247), "paste:b\r\n"} << repeated('a', 247) + "b\n";
    QTest::newRow("paste with a paragraph separator at the limit")
        << QStringList {"type:" + repeated('a', 247),
               "paste:b" + QString(paragraphSeparator) + "cd"}
        << QStringList {"type:" + repeated('a', 247), "paste:b\r\n"} << repeated('a', 247) + "b\n";
    QTest::newRow("paste over a selection")
        << QStringList {"type:" + repeated('a', 250), "selectAll:", "paste:" + repeated('x', 300)}
        << QStringList {"type:" + repeated('a', 250), "selectAll:", "paste:" + repeated('x', 250)}
        << repeated('x', 250);
    QTest::newRow("input method commit cut at the limit")
        << QStringList {"type:" + a249, "commit:bcd"} << QStringList {"type:" + a249, "commit:b"}
        << a249 + "b";
    QTest::newRow("paste that would split a surrogate pair")
        << QStringList {"paste:" + a249 + "\U0001F600"} << QStringList {"paste:" + a249} << a249;
    QTest::newRow("typing after a cut paste")
        << QStringList {"paste:" + repeated('x', 300), "backspace:", "type:yz"}
        << QStringList {"paste:" + repeated('x', 250), "backspace:", "type:y"}
        << repeated('x', 249) + "y";

    // In the rows below a line break that counted one character, or four, instead of its two
    // would leave a different text in the box.
    const QString a245 = repeated('a', 245);
    QTest::newRow("typed line break")
        << QStringList {"type:" + repeated('a', 246) + "\nbcd"}
        << QStringList {"type:" + repeated('a', 246) + "\nbc"} << repeated('a', 246) + "\nbc";
    QTest::newRow("typed line break, one character left")
        << QStringList {"type:" + repeated('a', 247) + "\nbc"}
        << QStringList {"type:" + repeated('a', 247) + "\nb"} << repeated('a', 247) + "\nb";
    const struct
    {
        const char *name;
        QString lineBreak;
    } pastedBreaks[] = {
        {"pasted CR LF", QStringLiteral("\r\n")},
        {"pasted LF", QStringLiteral("\n")},
        {"pasted lone CR", QStringLiteral("\r")},
        {"pasted paragraph separator", QString(paragraphSeparator)},
    };
    for (const auto &row : pastedBreaks) {
        const QString pasted = QStringLiteral("b%1c%1de").arg(row.lineBreak);
        QTest::newRow(row.name) << QStringList {"type:" + a245, "paste:" + pasted}
                                << QStringList {"type:" + a245, "paste:b\nc"} << a245 + "b\nc";
    }
    // The output box hands on its code with CR LF; of its three lines the last is cut.
    QTest::newRow("pasted from the output box")
        << QStringList {"copyOutput:", "type:" + repeated('a', 140), "pasteClipboard:"}
        << QStringList {"type:" + repeated('a', 140),
               "paste:<meta name=\"keywords\" content=\"\">\n"
               "<meta name=\"description\" content=\"\">\n"
               "<meta name=\"generator\" content=\"Quend"}
        << repeated('a', 140)
            + "<meta name=\"keywords\" content=\"\">\n"
              "<meta name=\"description\" content=\"\">\n"
              "<meta name=\"generator\" content=\"Quend";
    // Line breaks before the selection, in it and in what replaces it.
    const QStringList broken
        = {"type:" + repeated('a', 200) + "\n" + repeated('b', 30) + "\nxy\nz", "selectLeft:4"};
    QTest::newRow("paste over a selection holding a line break")
        << broken + QStringList {"paste:P\r\nQRSTUVWXYZ0123456789"}
        << broken + QStringList {"paste:P\nQRSTUVWXYZ012"}
        << repeated('a', 200) + "\n" + repeated('b', 30) + "\nP\nQRSTUVWXYZ012";
    // A full box, which takes no "b" at its end: a line break selected and typed over frees
    // its two characters.
    const QString full = repeated('a', 124) + "\n" + repeated('a', 124);
    const QStringList overBreak = {"left:124", "selectLeft:1"};
    QTest::newRow("typing over a selected line break")
        << QStringList {"type:" + full + "b"} + overBreak + QStringList {"type:xyz"}
        << QStringList {"type:" + full} + overBreak + QStringList {"type:xy"}
        << repeated('a', 124) + "xy" + repeated('a', 124);
}

void TestTextFidelity::roomAtTheLimit()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, fittedEdits);
    QFETCH(QString, expected);

    WindowUnderTest window;
    QVERIFY(window.show());
    chooseTab(&window.form, 1);
    auto *box = child<QPlainTextEdit>(&window.form, QStringLiteral("Text2"));
    box->setFocus();
    QPlainTextEdit unlimited;
    unlimited.show();
    unlimited.setFocus();

    for (const QString &step : edits)
        edit(box, step);
    for (const QString &step : fittedEdits)
        edit(&unlimited, step);
    QCOMPARE(unlimited.toPlainText(), expected);
    QCOMPARE(box->toPlainText(), expected);

    QStringList history {expected};
    for (int i = 0; i < 40 && !history.endsWith(QString()); ++i) {
        QTest::keySequence(box, QKeySequence::Undo);
        QTest::keySequence(&unlimited, QKeySequence::Undo);
        QCOMPARE(box->toPlainText(), unlimited.toPlainText());
        history << box->toPlainText();
    }
    QCOMPARE(history.last(), QString()); // Undo went all the way back

    for (int i = 0; i < 40 && history.last() != expected; ++i) {
        QTest::keySequence(box, QKeySequence::Redo);
        QTest::keySequence(&unlimited, QKeySequence::Redo);
        QCOMPARE(box->toPlainText(), unlimited.toPlainText());
        history << box->toPlainText();
    }
    QCOMPARE(history.last(), expected); // and Redo all the way forward
}

// Text dragged in from another program stops at the limit as well, and one Undo takes it out.
void TestTextFidelity::dropCutAtTheLimit()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    chooseTab(&window.form, 1);
    auto *box = child<QPlainTextEdit>(&window.form, QStringLiteral("Text2"));
    box->setFocus();
    const QString before = repeated('a', 248);
    typeText(box, before);

    QMimeData dragged;
    dragged.setText(QStringLiteral("bcd"));
    QWidget *target = box->viewport();
    const QPoint end = box->cursorRect().center();
    QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QCOMPARE(box->toPlainText(), before + QStringLiteral("bc"));

    QTest::keySequence(box, QKeySequence::Undo);
    QCOMPARE(box->toPlainText(), before);
}

VELTRIX_GUI_TEST_MAIN(TestTextFidelity)
#include "tst_textfidelity.moc"
