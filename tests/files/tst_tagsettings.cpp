/*
 * Tests that TagSettings saves and loads its tag file: a save writes one "[META Tag IT]" section
 * in Windows-1252 with CR LF line ends, and a load must give back every field unchanged.
 * Round-trip rows put hostile values in every field and check that none spills into a key of its
 * own. Golden rows pin the exact bytes, and storedForm rows pin how a value is quoted or escaped.
 * Load rows cover hand-edited files, and failure rows check the error text and that a failed save
 * leaves the folder as it was. Each test works in its own QTemporaryDir, so no row sees another's
 * files.
 */
#include "files/tagsettings.h"
#include "testfiles.h"

#include <QtTest>

using namespace TestFiles;

// Lets TagSettings serve as a data column, through QTest::addColumn<TagSettings> and QFETCH, in
// goldenSave_data and load_data.
Q_DECLARE_METATYPE(TagSettings)

class TestTagSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void goldenSave_data();
    void goldenSave();
    void storedForm_data();
    void storedForm();
    void load_data();
    void load();
    void saveReplacesOldFile_data();
    void saveReplacesOldFile();
    void loadFailure_data();
    void loadFailure();
    void failedSave_data();
    void failedSave();
};

namespace {

// One line a field, so a failed comparison shows which field differs.
QString describe(const TagSettings &settings)
{
    // An optional field prints as its value in angle brackets or as "absent", so an empty string
    // and an unset value never compare equal.
    const auto option = [](const std::optional<QString> &value) {
        return value ? u'<' + *value + u'>' : QStringLiteral("absent");
    };
    QStringList lines;
    // Every keyword slot is listed, empty ones included, so a value that moved to another slot
    // shows up.
    for (int i = 0; i < TagSettings::keywordCount; ++i)
        lines << QStringLiteral("KW%1 <%2>").arg(i).arg(settings.keywords[i]);
    lines << QStringLiteral("Extra KW <%1>").arg(settings.furtherKeywords)
          << QStringLiteral("Description <%1>").arg(settings.description)
          << QStringLiteral("AUTHOR ") + option(settings.author)
          << QStringLiteral("GENERATOR ") + option(settings.generator)
          << QStringLiteral("RATING ")
            + (settings.rating ? QString::number(*settings.rating) : QStringLiteral("absent"))
          << QStringLiteral("NOCACHE %1").arg(settings.noCache)
          << QStringLiteral("REFRESH ") + option(settings.redirectTarget);
    return lines.join(u'\n');
}

// The keys of the saved file in their order; it must be the one section, a key a line, every
// line ending in CR LF and holding no other line break.
QStringList savedKeys(const QString &path)
{
    const QByteArray file = contents(path);
    // Splitting at LF leaves each line's CR in place; a file ending in CR LF leaves an empty last
    // element, which the next check removes along with the header.
    QList<QByteArray> lines = file.split('\n');
    // An empty file splits into one empty element, which fails the header check; a file holding
    // only the header gives an empty key list.
    if (lines.takeFirst() != "[META Tag IT]\r" || lines.takeLast() != "")
        return {QStringLiteral("<not one section>")};
    QStringList keys;
    for (const QByteArray &line : lines) {
        // indexOf finds the first CR, so a CR anywhere before the last byte gives "<line broken>",
        // as a value written across two lines would.
        if (line.indexOf('\r') != line.size() - 1)
            return {QStringLiteral("<line broken>")};
        // The key is everything before the first '='; with no '=' at all, left(-1) keeps the whole
        // line.
        keys << QString::fromLatin1(line.left(line.indexOf('=')));
    }
    return keys;
}

// The key order every save must produce: KW0 up to the last keyword slot, then "Extra KW" and
// "Description", which are always written, then the given option keys in order. For example,
// keys({"AUTHOR"}) ends in "Extra KW", "Description", "AUTHOR".
QStringList keys(std::initializer_list<const char *> optionKeys)
{
    QStringList result;
    for (int i = 0; i < TagSettings::keywordCount; ++i)
        result << QStringLiteral("KW%1").arg(i);
    result << QStringLiteral("Extra KW") << QStringLiteral("Description");
    for (const char *key : optionKeys)
        result << QString::fromUtf8(key);
    return result;
}

// Only text that Windows-1252 can hold, with empty slots between the keywords, so empty keywords
// must still be written. No option is set, so the file has no option keys.
TagSettings plainSettings()
{
    TagSettings settings;
    settings.keywords[0] = QStringLiteral("Bäume");
    settings.keywords[3] = QStringLiteral("Preis 5 €");
    settings.furtherKeywords = QStringLiteral("Wald, Wiese");
    settings.description = QStringLiteral("Eine Seite über Bäume");
    return settings;
}

// The bytes the Windows profile functions write for plainSettings(), nothing ticked.
const QByteArray plainFile = "[META Tag IT]\r\n"
                             "KW0=B\xE4ume\r\n"
                             "KW1=\r\nKW2=\r\n"
                             "KW3=Preis 5 \x80\r\n"
                             "KW4=\r\nKW5=\r\nKW6=\r\nKW7=\r\nKW8=\r\nKW9=\r\nKW10=\r\nKW11=\r\n"
                             "KW12=\r\nKW13=\r\nKW14=\r\n"
                             "Extra KW=Wald, Wiese\r\n"
                             "Description=Eine Seite \xFC"
                             "ber B\xE4ume\r\n";

} // namespace

// Hostile values in every kind of field; nothing may be lost and no key may appear.
void TestTagSettings::roundTrip_data()
{
    QTest::addColumn<QString>("value");

    // A long value of mixed text: umlauts, euro sign, a Chinese character, quotes, '=', ';',
    // brackets and a literal backslash-n, all in the BMP.
    QString long5000;
    while (long5000.size() < 5000)
        long5000 += QStringLiteral("Schlüsselwort €, 中, \"x\"=;[y]\\n ");
    // Cut to exactly 5000 UTF-16 units; the repeated chunk holds no surrogate pair, so the cut
    // never splits one.
    long5000.truncate(5000);

    const auto row = [](const char *name, const QString &value) { QTest::newRow(name) << value; };
    // Each kind of line break alone and in pairs, since a raw break in a stored value would start
    // a new line that the loader reads as a key.
    row("line break", QStringLiteral("Zeile 1\r\nZeile 2"));
    row("LF alone", QStringLiteral("Zeile 1\nZeile 2\n"));
    row("CR alone", QStringLiteral("Zeile 1\rZeile 2"));
    // The second line looks like an option key; it would surface in roundTrip's key list if the
    // break were not escaped.
    row("AUTHOR=x on a second line", QStringLiteral("Beschreibung\r\nAUTHOR=x"));
    row("GENERATOR=x after LF", QStringLiteral("Beschreibung\nGENERATOR=x"));
    // A second section header plus a KW0 line, which would override the real KW0 if the breaks
    // reached the file.
    row("section header on a second line",
        QStringLiteral("a\r\n[META Tag IT]\r\nKW0=gekapert\r\n[Andere]"));
    // Outer blanks, tabs and vertical tabs must survive, although the loader trims blanks around
    // values (see the " kw3 = drei" row in load_data).
    row("outer blanks", QStringLiteral("  zwei Blanks  "));
    row("outer tabs", QStringLiteral("\twert\t"));
    row("outer vertical tabs", QStringLiteral("\vwert\v"));
    row("only blanks", QStringLiteral("   "));
    // Quote rows, since the loader strips a pair of outer double quotes (REFRESH="" loads as
    // absent in load_data).
    row("outer double quotes", QStringLiteral("\"zitiert\""));
    row("outer single quotes", QStringLiteral("'zitiert'"));
    row("two pairs of quotes", QStringLiteral("\"\"x\"\""));
    row("quote at one end", QStringLiteral("\"halb"));
    // Characters with meaning in profile syntax: '=' separates key from value, ';' can open a
    // comment, brackets a section.
    row("equals signs", QStringLiteral("a=b=c"));
    row("semicolon first", QStringLiteral("; kein Kommentar"));
    row("brackets", QStringLiteral("[x]"));
    // Backslash is the escape character inside escaped values, so plain backslashes, including the
    // text "\n", must come back as typed.
    row("backslashes", QStringLiteral("C:\\Pfad\\n\\r\\\\"));
    row("backslashes and a break", QStringLiteral("C:\\n\r\n\\"));
    // "\:" opens an escaped value in the stored form, so a value that itself begins with it must
    // not be read back as escaped.
    row("begins with the marker", QStringLiteral("\\:kein Escape"));
    row("marker and a break", QStringLiteral("\\:a\nb"));
    row("umlauts", QStringLiteral("Grüße aus Köln ÄÖÜß"));
    row("euro", QStringLiteral("Preis 5 €"));
    row("chinese", QStringLiteral("中文关键词"));
    row("outside the BMP", QStringLiteral("😀"));
    row("code point notation", QStringLiteral("\\u{4E2D} \\u{}"));
    row("code point notation and chinese", QStringLiteral("\\u{4E2D} 中"));
    // Two characters that fit the code page and are stored as their own bytes; the loader must not
    // reinterpret them as UTF-8.
    row("looks like UTF-8 in Windows-1252", QStringLiteral("Ã¤"));
    row("5000 characters", long5000);
}

// Puts the value into every text field and every option except the generator; KW14 gets a trailing
// "!" so the last slot differs from the first.
void TestTagSettings::roundTrip()
{
    QFETCH(QString, value);

    TagSettings saved;
    saved.keywords[0] = value;
    saved.keywords[14] = value + QStringLiteral("!");
    saved.furtherKeywords = value;
    saved.description = value;
    saved.author = value;
    // The generator stays absent, so a GENERATOR key in the saved file could only come from a
    // value's text on a line of its own.
    saved.rating = 2;
    saved.noCache = true;
    saved.redirectTarget = value;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("feindlich.met"));
    QString error;
    QVERIFY2(saved.saveToFile(path, &error), qPrintable(error));

    const std::optional<TagSettings> loaded = TagSettings::loadFromFile(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(describe(*loaded), describe(saved));
    // savedKeys also reports any broken line, so this catches a raw CR or LF written into the
    // file.
    QCOMPARE(savedKeys(path), keys({"AUTHOR", "RATING", "NOCACHE", "REFRESH"}));
}

// Plain values give exactly the bytes of the Windows profile functions.
void TestTagSettings::goldenSave_data()
{
    QTest::addColumn<TagSettings>("settings");
    QTest::addColumn<QByteArray>("file");

    // Every row starts with plainFile, since plainSettings() sets only the text fields.
    const QByteArray &common = plainFile;

    QTest::newRow("nothing ticked") << plainSettings() << common;
    {
        TagSettings settings = plainSettings();
        settings.author = QStringLiteral("Jörg");
        settings.generator = QStringLiteral("Quendrak - Veltrix");
        settings.rating = 3;
        settings.noCache = true;
        settings.redirectTarget = QStringLiteral("https://example.org/");
        // Set options follow Description in the order AUTHOR, GENERATOR, RATING, NOCACHE, REFRESH,
        // and noCache is written as "Y".
        QTest::newRow("everything ticked") << settings
                                           << common
                + "AUTHOR=J\xF6rg\r\nGENERATOR=Quendrak - Veltrix\r\nRATING=3\r\n"
                  "NOCACHE=Y\r\nREFRESH=https://example.org/\r\n";
    }
    {
        TagSettings settings = plainSettings();
        // A rating of -1 is still written, and a redirect target holding an empty string gives an
        // empty REFRESH line, while the unset author and generator give no line.
        settings.rating = -1;
        settings.redirectTarget = QString();
        QTest::newRow("no rating selected, empty refresh")
            << settings << common + "RATING=-1\r\nREFRESH=\r\n";
    }
}

void TestTagSettings::goldenSave()
{
    QFETCH(TagSettings, settings);
    QFETCH(QByteArray, file);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.met"));
    QString error;
    QVERIFY2(settings.saveToFile(path, &error), qPrintable(error));
    // The whole file is compared byte for byte, including the CR LF after the last line.
    QCOMPARE(contents(path), file);
}

// How a value stands in the saved file, beside plain umlauts: the file stays Windows-1252
// throughout, every plain value is written as Windows writes it, and all comes back.
void TestTagSettings::storedForm_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("stored");

    // The rows below fix the rules: a value the code page holds, with no break and no leading
    // marker, is written plain. Outer blanks or outer quotes put it in double quotes. A break, a
    // leading marker or a character outside the code page gives the escaped form.
    const auto row = [](const char *name, const QString &value, const QByteArray &stored) {
        QTest::newRow(name) << value << stored;
    };
    // Builds the QString from a UTF-8 literal, matching how the source file is encoded.
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    row("plain, as Windows writes it", text("Grüße, 5 €"),
        "Gr\xFC\xDF"
        "e, 5 \x80");
    row("looks like UTF-8, as Windows writes it", text("Ã¤"), "\xC3\xA4");
    row("outer blanks quoted", text(" a\t"), "\" a\t\"");
    // The vertical tab counts as an outer blank, so the value is quoted.
    row("outer vertical tabs quoted", text("\vÄpfel\v"), "\"\x0B\xC4pfel\x0B\"");
    // Only outer blanks matter; an inner vertical tab is written as it is.
    row("inner vertical tab stays plain", text("a\vb"),
        "a\x0B"
        "b");
    // A value already in double quotes gets one more pair, so stripping the outer pair on load
    // gives back the original.
    row("outer double quotes quoted again", text("\"a\""), "\"\"a\"\"");
    row("outer single quotes quoted", text("'a'"), "\"'a'\"");
    row("inner quotes stay plain", text("a \"b\" c"), "a \"b\" c");
    row("backslashes stay plain", text("C:\\neu\\"), "C:\\neu\\");
    row("code point notation stays plain", text("\\u{41}"), "\\u{41}");
    // The escaped form: "\:" first, then CR as \r, LF as \n and each backslash doubled. "a\r\nb"
    // turns into \:a\r\nb.
    row("line breaks escaped", text("a\r\nb\nc\rd\\"), "\\:a\\r\\nb\\nc\\rd\\\\");
    row("chinese and a second line", text("中\r\nAUTHOR=x"), "\\:\\u{4E2D}\\r\\nAUTHOR=x");
    // A leading marker forces escaping, so its backslash is doubled and the loader does not take
    // it as the marker.
    row("marker escaped", text("\\:x"), "\\:\\\\:x");
    row("marker and chinese", text("\\:中"), "\\:\\\\:\\u{4E2D}");
    // Escaping comes first, then quoting, because the escaped text still ends in a blank.
    row("escaped text quoted for a trailing blank", text("a\n "), "\"\\:a\\n \"");
    // The marker is not at the start, so there is no escaping, only quoting for the leading blank.
    row("blank before the marker", text(" \\:x"), "\" \\:x\"");
    row("chinese", text("中文"), "\\:\\u{4E2D}\\u{6587}");
    row("chinese beside umlauts", text("Größe 中"),
        "\\:Gr\xF6\xDF"
        "e \\u{4E2D}");
    row("emoji as one code point", text("Spaß 😀"), "\\:Spa\xDF \\u{1F600}");
    row("emoji with outer blanks", text(" 😀 "), "\"\\: \\u{1F600} \"");
    row("two-byte characters outside the code page", text("Ā Ω"), "\\:\\u{100} \\u{3A9}");
    // Windows keeps the five unassigned bytes of the code page as the same code points.
    row("gap in the code page as its byte", QString(QChar(0x81)), "\x81");
    // U+FFFD is outside the code page and is escaped like any other such character.
    row("last of the first plane", QString(QChar(0xFFFD)), "\\:\\u{FFFD}");
    // Code points up to six hex digits, each built from a surrogate pair by fromUcs4.
    row("highest planes", QString::fromUcs4(U"\U000E0001\U000F0000\U0010FFFD"),
        "\\:\\u{E0001}\\u{F0000}\\u{10FFFD}");
    row("backslash beside a code point", text("\\中"), "\\:\\\\\\u{4E2D}");
    row("code point notation in an escaped value", text("\\u{41}\n"), "\\:\\\\u{41}\\n");
    // Lone or reversed surrogates are written one code point per unit, so text that is not valid
    // UTF-16 still comes back unchanged.
    row("lone surrogate", QChar(0xD800) + text("x"), "\\:\\u{D800}x");
    row("surrogates the wrong way round", QString(QChar(0xDE00)) + QChar(0xD83D),
        "\\:\\u{DE00}\\u{D83D}");
}

// The value goes into KW0 and Description while the other fields hold fixed umlaut text, so the
// file also shows that escaping one value leaves the others plain Windows-1252.
void TestTagSettings::storedForm()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, stored);

    TagSettings settings;
    settings.keywords[0] = value;
    settings.keywords[1] = QStringLiteral("Größe");
    settings.furtherKeywords = QStringLiteral("Straße, Äpfel, € 5");
    settings.description = value;
    settings.author = QStringLiteral("Jörg Müller");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.met"));
    QString error;
    QVERIFY2(settings.saveToFile(path, &error), qPrintable(error));
    QCOMPARE(contents(path),
        "[META Tag IT]\r\nKW0=" + stored
            + "\r\nKW1=Gr\xF6\xDF"
              "e\r\n"
              "KW2=\r\nKW3=\r\nKW4=\r\nKW5=\r\nKW6=\r\nKW7=\r\nKW8=\r\nKW9=\r\nKW10=\r\n"
              "KW11=\r\nKW12=\r\nKW13=\r\nKW14=\r\n"
              "Extra KW=Stra\xDF"
              "e, \xC4pfel, \x80 5\r\n"
              "Description="
            + stored + "\r\nAUTHOR=J\xF6rg M\xFCller\r\n");

    const std::optional<TagSettings> loaded = TagSettings::loadFromFile(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(describe(*loaded), describe(settings));
}

void TestTagSettings::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TagSettings>("expected");

    // A section without keys and a file without bytes both load as default settings.
    QTest::newRow("empty section") << QByteArray("[META Tag IT]\r\n") << TagSettings();
    QTest::newRow("empty file") << QByteArray() << TagSettings();
    // An empty option value loads as absent: REFRESH="" loses its quotes first, RATING= gives no
    // rating rather than -1, and NOCACHE= leaves noCache false.
    QTest::newRow("empty option values are absent") << QByteArray(
        "[META Tag IT]\r\nAUTHOR=\r\nGENERATOR=\r\nRATING=\r\nNOCACHE=\r\n"
        "REFRESH=\"\"\r\n") << TagSettings();
    {
        TagSettings expected;
        expected.keywords[3] = QStringLiteral("drei");
        expected.keywords[14] = QStringLiteral("vierzehn");
        expected.furtherKeywords = QStringLiteral("mehr");
        expected.description = QStringLiteral("Text");
        expected.author = QStringLiteral("Jörg");
        expected.generator = QStringLiteral("Gen");
        expected.rating = 4;
        expected.noCache = true;
        expected.redirectTarget = QStringLiteral("ziel.html");
        // A hand-edited file with LF line ends: a KW3 in another section is ignored, and the
        // section name and keys match regardless of case and surrounding blanks, with values
        // trimmed.
        QTest::newRow("every key, as edited by hand")
            << QByteArray("[Andere]\nKW3=nein\n[ meta tag it ]\n kw3 = drei\nKW14=vierzehn\n"
                          "extra kw=mehr\nDESCRIPTION=Text\nauthor=J\xF6rg\nGenerator=Gen\n"
                          "rating= 4 \nnocache=ja\nrefresh=ziel.html\n")
            << expected;
    }
    // Builds a file with a RATING line alone. The rows show that text other than a whole number
    // within int range loads as -1 rather than as absent, and that a leading plus sign is
    // accepted.
    const auto rating = [](const char *name, const char *value, int expected) {
        TagSettings settings;
        settings.rating = expected;
        QTest::newRow(name) << "[META Tag IT]\r\nRATING=" + QByteArray(value) + "\r\n" << settings;
    };
    rating("rating -1", "-1", -1);
    rating("rating 0", "0", 0);
    rating("rating with plus sign", "+2", 2);
    rating("rating not a number", "gut", -1);
    rating("rating with a fraction", "2.5", -1);
    rating("rating with a trailing letter", "2a", -1);
    rating("rating beyond int", "99999999999", -1);
    rating("rating only a sign", "-", -1);
    {
        TagSettings settings;
        settings.noCache = true;
        // Any non-empty NOCACHE value, even "N", sets noCache.
        QTest::newRow("nocache any text")
            << QByteArray("[META Tag IT]\r\nNOCACHE=N\r\n") << settings;
    }
}

void TestTagSettings::load()
{
    QFETCH(QByteArray, file);
    QFETCH(TagSettings, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.met"));
    // writeFile puts the raw bytes in place, so the load sees them exactly as the row gives them.
    QVERIFY(writeFile(path, file));

    QString error;
    const std::optional<TagSettings> loaded = TagSettings::loadFromFile(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(describe(*loaded), describe(expected));
}

void TestTagSettings::saveReplacesOldFile_data()
{
    QTest::addColumn<QByteArray>("oldFile");

    // Old files carrying option keys and extra sections, in UTF-16 and in UTF-8 behind a byte
    // order mark, all of which a save must replace.
    QTest::newRow("options and a section of the old file")
        << QByteArray("[META Tag IT]\r\nAUTHOR=alt\r\nKW0=alt\r\n[Andere]\r\nx=1\r\n");
    QTest::newRow("old file in UTF-16")
        << utf16LeFile(QStringLiteral("[中]\r\nk=1\r\n[META Tag IT]\r\nKW0=Größe\r\n"));
    QTest::newRow("old file in UTF-8 behind its mark")
        << QByteArray("\xEF\xBB\xBF[META Tag IT]\r\nKW0=Fu\xC3\x9F\r\nREFRESH=x\r\n");
}

// Nothing of the file saved before survives, not an option left unticked since, not another
// section, not its encoding: the new file is the one Windows writes for the inputs alone.
void TestTagSettings::saveReplacesOldFile()
{
    QFETCH(QByteArray, oldFile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.met"));
    QVERIFY(writeFile(path, oldFile));

    QString error;
    QVERIFY2(plainSettings().saveToFile(path, &error), qPrintable(error));
    QCOMPARE(contents(path), plainFile);
    // The folder must hold only the target afterwards, with no temporary or backup file left
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("tags.met")}));
}

void TestTagSettings::loadFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");

    // The reason column holds the part of the German error message that names the cause.
    QTest::newRow("missing file") << QStringLiteral("fehlt.met")
                                  << QStringLiteral("sie nicht existiert");
    QTest::newRow("missing folder")
        << QStringLiteral("fehlt/tags.met") << QStringLiteral("der Ordner");
    QTest::newRow("folder at the path")
        << QStringLiteral("ordner.met") << QStringLiteral("an ihrer Stelle ein Ordner steht");
}

void TestTagSettings::loadFailure()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is made for every row but only stands at the path in the third.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.met")));
    const QString path = dir.filePath(relativePath);

    QString error;
    QVERIFY(!TagSettings::loadFromFile(path, &error));
    // The error must name the reading verb, the path and the reason, as isFileError checks.
    QVERIFY2(isFileError(error, QStringLiteral("gelesen"), path, reason), qPrintable(error));
}

void TestTagSettings::failedSave_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder at the target")
        << QStringLiteral("ordner.met") << QStringLiteral("an ihrer Stelle ein Ordner steht");
    QTest::newRow("missing folder")
        << QStringLiteral("fehlt/tags.met") << QStringLiteral("der Ordner");
    // The disk-full row is the only one that needs a file size limit.
    QTest::newRow("disk full while writing, old file kept")
        << QStringLiteral("alt.met") << QStringLiteral("die Datei zu groß würde");
}

void TestTagSettings::failedSave()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    // The row is recognised by its reason text; where fileSizeLimits is false the row is skipped
    // instead of failing.
    const bool needsLimit = reason.contains(QStringLiteral("zu groß"));
    if (needsLimit && !fileSizeLimits)
        QSKIP(VELTRIX_NO_FILE_SIZE_LIMIT);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldFile = "[META Tag IT]\r\nKW0=alt\r\n";
    // A folder with content stands at one target, so the checks below can show that a failed save
    // left it intact.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ordner.met/inhalt")));
    // The 24-byte old file that the disk-full row tries to overwrite; with a limit of 24 + 10 = 34
    // bytes, plainFile cannot fit.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("alt.met")), oldFile));
    const QString path = dir.filePath(relativePath);

    QString error;
    bool saved = true;
    {
        // Big enough for any old file here, too small for the new one.
        const FileSizeLimit limit(rlim_t(oldFile.size() + 10));
        // The limit must take effect for the disk-full row; the other rows run whether or not it
        // is active.
        QVERIFY(limit.isActive() || !needsLimit);
        // The limit lasts only for this block, so it is lifted before the checks below.
        saved = plainSettings().saveToFile(path, &error);
    }

    QVERIFY(!saved);
    QVERIFY2(isFileError(error, QStringLiteral("geschrieben"), path, reason), qPrintable(error));
    // A failed save must keep the old file byte for byte, leave the folder and its content, and
    // not create the missing folder.
    QCOMPARE(contents(dir.filePath(QStringLiteral("alt.met"))), oldFile);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ordner.met/inhalt"))).isDir());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
    // Hidden entries are listed too, so a leftover temporary file from the failed save would show
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({QStringLiteral("alt.met"), QStringLiteral("ordner.met")}));
}

QTEST_GUILESS_MAIN(TestTagSettings)
#include "tst_tagsettings.moc"
