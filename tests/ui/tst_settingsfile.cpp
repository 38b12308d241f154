/*
 * Tests the window's two hidden commands for saving and loading the tag settings, driving the real
 * form through the Window helper below. Each test builds a Window whose faked file dialogs return
 * a path the test picked in a temporary folder. It clicks the save or load button and then checks
 * three things: the file written or the widgets filled, the dialogs requested in fake.dialogs, and
 * the messages recorded in fake.warned and fake.informed. Several tests copy the generated tags
 * through the output page, so a load is checked by what the form would emit, not only by its
 * fields.
 */
#include "driving.h"
#include "files/testfiles.h"
#include "guitestmain.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// Saving and loading the tag settings through the window's two hidden commands.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogs();
    void cancelChangesNothing();
    void saveStartingInputs();
    void saveThenLoad_roundTrip();
    void loadNeverUnticks_data();
    void loadNeverUnticks();
    void loadRating_data();
    void loadRating();
    void loadWindowsFile();
    void loadMissingFile();
    void failedSave_data();
    void failedSave();
};

namespace {

// Title every warning from these commands must carry; loadMissingFile and failedSave compare it
// exactly.
const QString caption = QStringLiteral("Quendrak - Veltrix - Exklusivversion für Linkfalter");

// The window of a program in /opt/veltrix, where its file dialogs start; they return chosenFile
// (empty: the dialog is cancelled).
struct Window : WindowUnderTest
{
    // The folder passed to WindowUnderTest is what the dialogs test expects back as request.folder
    // for both the open and the save dialog.
    explicit Window(const QString &chosenFile = QString())
        : WindowUnderTest(QStringLiteral("/opt/veltrix"))
    {
        // Each dialog the window opens returns this same path, until a test assigns
        // fake.chosenFile again.
        fake.chosenFile = chosenFile;
    }

    // T defaults to QLineEdit, so text() needs no type argument; the names are the form's control
    // names, such as "Text1(0)" or "Check3(2)".
    template<typename T = QLineEdit> T *get(const QString &name) { return child<T>(&form, name); }
    QCheckBox *box(const char *name) { return get<QCheckBox>(QLatin1String(name)); }
    QLineEdit *text(const char *name) { return get(QLatin1String(name)); }
    QPlainTextEdit *description() { return get<QPlainTextEdit>(QStringLiteral("Text2")); }
    QComboBox *rating() { return get<QComboBox>(QStringLiteral("Combo1")); }
    // Command3 saves and Command1 loads; both go through click(), so the form need not be shown
    // for them.
    void save() { get<QPushButton>(QStringLiteral("Command3"))->click(); }
    void load() { get<QPushButton>(QStringLiteral("Command1"))->click(); }
    // What the copy button puts on the clipboard, clicked on the output page.
    QString copiedTags()
    {
        // The form is shown and the output page chosen before a real mouse click, unlike save()
        // and load(), which call click() on a possibly hidden form.
        form.show();
        Driving::chooseTab(&form, 3);
        // Cleared first, so a click that copies nothing returns an empty string and not text left
        // by an earlier call.
        QApplication::clipboard()->clear();
        QTest::mouseClick(get<QPushButton>(QStringLiteral("Command5")), Qt::LeftButton);
        return QApplication::clipboard()->text();
    }
};

} // namespace

void TestSettingsFile::dialogs()
{
    // In a folder that does not exist, so neither command can use the file.
    QTemporaryDir folder;
    // The parent folder "fehlt" is never created, so opening and writing the chosen path both
    // fail.
    Window window(folder.filePath(QStringLiteral("fehlt/cancel")));
    window.load();
    window.save();

    // load() runs before save(), so the open request is recorded first and the save request
    // second.
    QCOMPARE(window.fake.dialogs.size(), 2);
    const Desktop::FileRequest open = window.fake.dialogs.at(0);
    const Desktop::FileRequest save = window.fake.dialogs.at(1);
    QCOMPARE(open.dialog, Desktop::FileDialog::Open);
    QCOMPARE(open.title, QStringLiteral("Open META Tag File"));
    QCOMPARE(save.dialog, Desktop::FileDialog::Save);
    QCOMPARE(save.title, QStringLiteral("Save META Tag File"));
    for (const Desktop::FileRequest &request : {open, save}) {
        QCOMPARE(request.filters,
            QStringList({"META Files (*.met)", "Text Files (*.txt)", "All Files (*)"}));
        QCOMPARE(request.folder, QStringLiteral("/opt/veltrix"));
    }
    // A file named "cancel" is a file like any other: both commands went on to use it and
    // reported that they could not.
    QCOMPARE(window.fake.warned.size(), 2);
}

void TestSettingsFile::cancelChangesNothing()
{
    QTemporaryDir folder;
    // No chosenFile means an empty path, which the dialogs treat as cancelled; both dialogs are
    // still recorded, and neither command touches the field or shows a message.
    Window window; // the dialogs are cancelled
    window.text("Text1(0)")->setText(QStringLiteral("bleibt"));

    window.save();
    window.load();
    QCOMPARE(window.fake.dialogs.size(), 2);
    QCOMPARE(window.text("Text1(0)")->text(), QStringLiteral("bleibt"));
    QVERIFY(window.fake.warned.isEmpty());
    QVERIFY(window.fake.informed.isEmpty());
}

void TestSettingsFile::saveStartingInputs()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("start.met"));
    Window window(path);
    window.save();

    // The file starts with a section header, then fifteen keys KW0 to KW14, then Extra KW,
    // Description and GENERATOR, each ending in CRLF; for untouched inputs every value is empty
    // except the generator.
    QByteArray expected = "[META Tag IT]\r\n";
    for (int i = 0; i < 15; ++i)
        expected += "KW" + QByteArray::number(i) + "=\r\n";
    expected += "Extra KW=\r\nDescription=\r\nGENERATOR=Quendrak - Veltrix\r\n";
    QCOMPARE(TestFiles::contents(path), expected);
    QVERIFY(window.fake.informed.isEmpty()); // saving reports no success
}

void TestSettingsFile::saveThenLoad_roundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alles.met"));
    Window source(path);
    QStringList keywords;
    for (int i = 0; i <= 15; ++i) {
        // Each value mixes quotes, a semicolon, brackets, an equals sign, a backslash and
        // non-Latin characters, so the save must quote or escape what a key=value file would
        // otherwise misread.
        const QString value = QStringLiteral("Wort %1 \"ä€中\" ; [x] = \\").arg(i);
        keywords << value;
        source.text(qPrintable(QStringLiteral("Text1(%1)").arg(i)))->setText(value);
    }
    // A keyword of only spaces must come back as spaces, not trimmed to empty.
    source.text("Text1(3)")->setText(QStringLiteral("   "));
    keywords[3] = QStringLiteral("   ");
    // The description has a line that looks like a key ("AUTHOR=x") and trailing spaces; it is set
    // with LF, and the expected text is this CRLF string turned back into LF.
    const QString description = QStringLiteral("Erste Zeile\r\nAUTHOR=x\r\n  eingerückt ");
    source.description()->setPlainText(QStringLiteral("Erste Zeile\nAUTHOR=x\n  eingerückt "));
    source.box("Check1(0)")->click();
    source.text("Text4(0)")->setText(QStringLiteral("'Anna'"));
    // Text4(1) is filled without ticking Check1(1); the options table below still expects that
    // switch ticked after the load, so a non-empty value read from the file ticks its switch.
    source.text("Text4(1)")->setText(QStringLiteral("Werkzeug"));
    source.box("Check3(0)")->click();
    source.rating()->setCurrentIndex(5);
    source.box("Check3(1)")->click();
    source.box("Check3(2)")->click();
    source.text("Text4(2)")->setText(QStringLiteral("http://www.example.org/"));
    source.save();
    QVERIFY(source.fake.warned.isEmpty());

    // A second, fresh window proves the values come from the file and not from widgets left in the
    // first one.
    Window target(path);
    target.load();
    QVERIFY(target.fake.warned.isEmpty());
    for (int i = 0; i <= 15; ++i)
        QCOMPARE(target.text(qPrintable(QStringLiteral("Text1(%1)").arg(i)))->text(), keywords[i]);
    QCOMPARE(target.description()->toPlainText(),
        QString(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const struct
    {
        const char *box;
        const char *field;
        QString value;
    } options[] = {
        {"Check1(0)", "Text4(0)", QStringLiteral("'Anna'")},
        {"Check1(1)", "Text4(1)", QStringLiteral("Werkzeug")},
        {"Check3(2)", "Text4(2)", QStringLiteral("http://www.example.org/")},
    };
    // A loaded option must come back ticked, with its value, enabled, and with a white background.
    for (const auto &option : options) {
        QVERIFY(target.box(option.box)->isChecked());
        QCOMPARE(target.text(option.field)->text(), option.value);
        QVERIFY(target.text(option.field)->isEnabled());
        QCOMPARE(backgroundOf(target.text(option.field)), QColor(Qt::white));
    }
    QVERIFY(target.box("Check3(0)")->isChecked());
    QCOMPARE(target.rating()->currentIndex(), 5);
    QVERIFY(target.rating()->isEnabled());
    QCOMPARE(backgroundOf(target.rating()), QColor(Qt::white));
    QVERIFY(target.box("Check3(1)")->isChecked());
}

void TestSettingsFile::loadNeverUnticks_data()
{
    QTest::addColumn<bool>("ticked"); // the four options the file keeps, ticked before the load
    QTest::newRow("options ticked before") << true;
    QTest::newRow("options unticked before") << false;
}

// A file whose options are empty or missing leaves each of them as it was: a ticked switch
// stays ticked with its value and colour, an unticked one stays unticked. Only the keywords and
// the description are set, missing keys emptying their boxes.
void TestSettingsFile::loadNeverUnticks()
{
    // The file names only KW0 and gives AUTHOR, NOCACHE and REFRESH empty values.
    QFETCH(bool, ticked);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wenig.met"));
    QVERIFY(TestFiles::writeFile(
        path, "[META Tag IT]\r\nKW0=eins\r\nAUTHOR=\r\nNOCACHE=\r\nREFRESH=\r\n"));
    Window window(path);
    // Shown and on the settings page, tab 2, so the mouse clicks below land on visible boxes.
    window.form.show();
    Driving::chooseTab(&window.form, 2);
    const auto tickByHand = [&window](const char *name) {
        QCheckBox *box = window.box(name);
        // The click lands six pixels from the left edge at mid-height, not at the default centre
        // of the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    };
    if (ticked) {
        for (const char *name : {"Check1(0)", "Check3(0)", "Check3(1)", "Check3(2)"})
            tickByHand(name);
        window.text("Text4(0)")->setText(QStringLiteral("Anna"));
        // Index 2 of the rating list is "restricted", the entry the tags expect below.
        window.rating()->setCurrentIndex(2);
        window.text("Text4(2)")->setText(QStringLiteral("http://www.ziel.example"));
    }
    // KW5 is absent from the file, so this box must be emptied by the load.
    window.text("Text1(5)")->setText(QStringLiteral("weg"));
    // These switches are ticked in both rows and must stay ticked, since the file says nothing of
    // them.
    for (const char *name : {"Check3(7)", "Check3(3)", "Check3(4)", "Check100(5)"})
        tickByHand(name);
    window.text("Text4(3)")->setText(QStringLiteral("Verlag"));
    // txtname has no key in the file and must keep its text.
    window.text("txtname")->setText(QStringLiteral("Titel"));
    // Every switch and every field of the settings page as the user left them.
    const auto options = [&window] {
        QStringList state;
        // Only the direct children of page tabn(2) are taken; for each check box, line edit or
        // combo box it records the name, value, enabled state and background colour, so any change
        // the load makes to the page shows up in the comparison.
        for (QWidget *w : child(&window.form, QStringLiteral("tabn(2)"))
                              ->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QString value;
            if (const auto *box = qobject_cast<const QCheckBox *>(w))
                value = box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked");
            else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
                value = edit->text();
            else if (const auto *list = qobject_cast<const QComboBox *>(w))
                value = list->currentText();
            else
                continue;
            state << QStringLiteral("%1: %2, %3, %4")
                         .arg(w->objectName(), value,
                             w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("locked"),
                             backgroundOf(w).name());
        }
        return state;
    };
    const QStringList before = options();

    window.load();
    QVERIFY(window.fake.warned.isEmpty());
    QCOMPARE(window.text("Text1(0)")->text(), QStringLiteral("eins"));
    // Empty string: the box held "weg" before the load.
    QCOMPARE(window.text("Text1(5)")->text(), QString()); // missing keys empty their box
    // An empty or missing option keeps its switch, value and colour.
    QCOMPARE(options(), before);
    QCOMPARE(window.text("txtname")->text(), QStringLiteral("Titel"));

    // The tags say the same: every switch that was ticked still adds its line.
    QStringList tags = {
        QStringLiteral("<meta name=\"keywords\" content=\"eins, \">"),
        QStringLiteral("<meta name=\"description\" content=\"\">"),
        QStringLiteral("<meta name=\"generator\" content=\"Quendrak - Veltrix\">"),
        QStringLiteral("<meta name=\"robots\" content=\"index,follow\">"),
        QStringLiteral("<meta name=\"publisher\" content=\"Verlag\">"),
        QStringLiteral("<meta http-equiv=language content=\"de\">"),
        QStringLiteral("<meta http-equiv=\"content-type\" "
                       "content=\"text/html; charset=iso-8859-1\">"),
    };
    if (ticked) {
        tags.insert(2, QStringLiteral("<meta name=\"author\" content=\"Anna\">"));
        tags.insert(4, QStringLiteral("<meta name=\"rating\" content=\"restricted\">"));
        tags.insert(7, QStringLiteral("<meta http-equiv=pragma content=no-cache>"));
        tags.insert(8,
            QStringLiteral("<meta http-equiv=refresh content=\"5; url=http://www.ziel.example\">"));
    }
    // The tags are joined by CRLF with none after the last; a trailing CRLF would leave an empty
    // last element and fail the comparison.
    QCOMPARE(window.copiedTags().split(QStringLiteral("\r\n")), tags);
}

void TestSettingsFile::loadRating_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("position");  // in the list; -1 for none
    QTest::addColumn<QString>("entry"); // as the tags name it

    const QStringList entries
        = {"general", "mature", "restricted", "adult", "14 years", "safe for kids"};
    // Values 0 to 5 select the entry at that index, and the tags name it by the list text.
    for (int i = 0; i < entries.size(); ++i) {
        QTest::addRow("entry %d, %s", i, qPrintable(entries.at(i)))
            << QByteArray::number(i) << i << entries.at(i);
    }
    // Negative, out-of-range or non-numeric values all load as no selection: index -1 and empty
    // text.
    QTest::newRow("no selection") << QByteArray("-1") << -1 << QString();
    QTest::newRow("past the list") << QByteArray("6") << -1 << QString();
    QTest::newRow("far past the list") << QByteArray("99") << -1 << QString();
    QTest::newRow("not a number") << QByteArray("viele") << -1 << QString();
}

// A rating loads as its entry of the list, or as none; the tags name it, and saved and loaded
// again it stays the same.
void TestSettingsFile::loadRating()
{
    QFETCH(QByteArray, value);
    QFETCH(int, position);
    QFETCH(QString, entry);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rating.met"));
    QVERIFY(TestFiles::writeFile(
        path, "[META Tag IT]\r\nRATING=" + value + "\r\nNOCACHE=irgendwas\r\n"));
    // For the rows with no selection the rating tag stays but has an empty content.
    const QString tags
        = QStringLiteral("<meta name=\"keywords\" content=\"\">\r\n"
                         "<meta name=\"description\" content=\"\">\r\n"
                         "<meta name=\"generator\" content=\"Quendrak - Veltrix\">\r\n"
                         "<meta name=\"rating\" content=\"%1\">\r\n"
                         "<meta http-equiv=pragma content=no-cache>")
              .arg(entry);
    Window window(path);

    window.load();
    QCOMPARE(window.rating()->currentIndex(), position);
    QCOMPARE(window.rating()->currentText(), entry);
    // The rating switch Check3(0) is ticked in every row, even when no entry is selected.
    QVERIFY(window.box("Check3(0)")->isChecked());
    QVERIFY(window.rating()->isEnabled());
    QCOMPARE(backgroundOf(window.rating()), QColor(Qt::white));
    QVERIFY(window.box("Check3(1)")->isChecked());
    QCOMPARE(window.copiedTags(), tags);

    const QString copy = folder.filePath(QStringLiteral("kopie.met"));
    // The next dialog returns a new path, so the save writes a copy and leaves the hand-written
    // file alone.
    window.fake.chosenFile = copy;
    window.save();
    const QByteArray saved = TestFiles::contents(copy);
    // The save writes the index, so "-1" for all four no-selection rows whatever the file first
    // held.
    QVERIFY2(
        saved.contains("\r\nRATING=" + QByteArray::number(position) + "\r\n"), saved.constData());
    Window reloaded(copy);
    reloaded.load();
    QCOMPARE(reloaded.rating()->currentIndex(), position);
    QVERIFY(reloaded.box("Check3(0)")->isChecked());
    QCOMPARE(reloaded.copiedTags(), tags);
    QVERIFY(window.fake.warned.isEmpty());
    QVERIFY(reloaded.fake.warned.isEmpty());
}

void TestSettingsFile::loadWindowsFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("windows.met"));
    // The file has a comment line, a lowercase header and key, spaces around "=", single-byte
    // characters that the expected strings show read as ü and ß, a quoted description, and a
    // second kw0. The literal is split where a letter that is also a hex digit follows an escape.
    QVERIFY(TestFiles::writeFile(path,
        "; von Hand\r\n[meta tag it]\r\nkw0 = M\xfc"
        "ller \r\n"
        "Description=\"  Stra\xdf"
        "e  \"\r\nkw0=zweiter\r\nREFRESH=http://www.x.example/\r\n"));
    Window window(path);

    window.load();
    // Surrounding spaces are trimmed and the first kw0 wins over "zweiter".
    QCOMPARE(window.text("Text1(0)")->text(), QStringLiteral("Müller"));
    // The quotes are removed but the spaces inside them are kept.
    QCOMPARE(window.description()->toPlainText(), QStringLiteral("  Straße  "));
    // A non-empty REFRESH ticks the refresh switch and enables its field.
    QVERIFY(window.box("Check3(2)")->isChecked());
    QCOMPARE(window.text("Text4(2)")->text(), QStringLiteral("http://www.x.example/"));
    QVERIFY(window.text("Text4(2)")->isEnabled());
}

void TestSettingsFile::loadMissingFile()
{
    QTemporaryDir folder;
    Window window(folder.filePath(QStringLiteral("gibtsnicht.met")));
    window.text("Text1(0)")->setText(QStringLiteral("bleibt"));
    window.description()->setPlainText(QStringLiteral("auch"));

    window.load();
    QCOMPARE(window.text("Text1(0)")->text(), QStringLiteral("bleibt"));
    QCOMPARE(window.description()->toPlainText(), QStringLiteral("auch"));
    // Exactly one warning, titled with the caption and naming the missing file; the fields keep
    // what the user typed.
    QCOMPARE(window.fake.warned.size(), 1);
    QCOMPARE(window.fake.warned.first().title, caption);
    QVERIFY(window.fake.warned.first().text.contains(QStringLiteral("gibtsnicht.met")));
}

void TestSettingsFile::failedSave_data()
{
    QTest::addColumn<QString>("target");
    // In the first row a directory already has the target's name; in the second row the parent
    // folder does not exist.
    QTest::newRow("folder standing at the path") << "alt.met";
    QTest::newRow("missing folder") << "fehlt/neu.met";
}

// Root may write anywhere; a folder in the way, or a missing one, stops it all the same.
void TestSettingsFile::failedSave()
{
    QFETCH(QString, target);
    QTemporaryDir folder;
    // Made in both rows, so the final listing also shows the failed save left no file and created
    // no folder.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("alt.met")));
    Window window(folder.filePath(target));
    window.save();

    QCOMPARE(window.fake.warned.size(), 1);
    QCOMPARE(window.fake.warned.first().title, caption);
    // The warning names the file, "alt.met" or "neu.met", not the whole path.
    QVERIFY(window.fake.warned.first().text.contains(QFileInfo(target).fileName()));
    // A failed save must not also report success.
    QVERIFY(window.fake.informed.isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList({"alt.met"}));
}

VELTRIX_GUI_TEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
