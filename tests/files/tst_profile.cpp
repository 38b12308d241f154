/*
 * Tests how settings files in the Windows profile format are read and written.
 * ProfileDocument::fromBytes parses raw bytes, and value(section, key) returns the text for a key,
 * or nothing at all. Every parsing row is checked twice: once through that parser directly, and
 * once through TagSettings::loadFromFile on a copy of the bytes written to a temporary folder. The
 * rows pin down line ends, case, trimming, comments, duplicates, quotes, the escaped form and the
 * choice of text encoding. Further slots cover missing files, sections and keys, and long values
 * that are saved and then loaded again.
 */
#include "files/fileaccess.h"
#include "files/profile.h"
#include "files/tagsettings.h"
#include "testfiles.h"

#include <QtTest>

using namespace TestFiles;

class TestProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readWindowsFiles_data();
    void readWindowsFiles();
    void readMissing_data();
    void readMissing();
    void longValues_data();
    void longValues();
};

namespace {

using OptionalText = std::optional<QString>;

// The section name that every row's lookup uses.
const QString section = QStringLiteral("META Tag IT");

// The text a loaded settings file holds for one of the keys the rows below read.
QString loadedText(const TagSettings &settings, const QString &key)
{
    // Maps the keys that the rows use to fields of TagSettings. An unknown key yields a marker
    // text that no expected value equals, so a typo in a row fails visibly instead of passing
    // silently.
    if (key == QLatin1String("KW0"))
        return settings.keywords[0];
    if (key == QLatin1String("KW1"))
        return settings.keywords[1];
    if (key == QLatin1String("Description"))
        return settings.description;
    if (key == QLatin1String("AUTHOR"))
        return settings.author.value_or(QString());
    return QStringLiteral("<no such key in a settings file: %1>").arg(key);
}

} // namespace

// QtTest can only use a table column of std::optional<QString> after this registration with the
// meta-type system.
Q_DECLARE_METATYPE(OptionalText)

// Files as the Windows profile functions write them, or as people edit them by hand.
void TestProfile::readWindowsFiles_data()
{
    // Covers files as the Windows profile functions write them, or as people edit them by hand.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<OptionalText>("expected");

    const auto row = [](const char *name, const QByteArray &file, const char *key,
                         const OptionalText &expected) {
        QTest::newRow(name) << file << QString::fromUtf8(key) << expected;
    };
    const auto text = [](const char *utf8) { return OptionalText(QString::fromUtf8(utf8)); };

    row("windows-1252 bytes", "[META Tag IT]\r\nKW0=H\xE4user f\xFCr 5 \x80\r\n", "KW0",
        text("Häuser für 5 €"));
    row("LF line ends", "[META Tag IT]\nKW0=a\nKW1=b\n", "KW1", text("b"));
    row("CR line ends", "[META Tag IT]\rKW0=a\rKW1=b\r", "KW1", text("b"));
    row("no break after the last line", "[META Tag IT]\r\nKW1=b", "KW1", text("b"));
    // Section and key names are matched without regard to case.
    row("odd case of section and key", "[meta TAG it]\r\nkw0=x\r\n", "KW0", text("x"));
    // Blanks, tabs and vertical tabs are trimmed around names and values, but the ones inside a
    // value stay.
    row("blanks and tabs around = and value", "[META Tag IT]\r\n \tKW0 \t=\t  wert  a \t\r\n",
        "KW0", text("wert  a"));
    row("vertical tabs around the value", "[META Tag IT]\r\nKW0=\x0Bvalue\x0B\r\n", "KW0",
        text("value"));
    row("vertical tabs around names", "\x0B[\x0BMETA Tag IT\x0B]\r\n\x0BKW0\x0B=x\r\n", "KW0",
        text("x"));
    row("vertical tab inside the value stays",
        "[META Tag IT]\r\nKW0=a\x0B"
        "b\r\n",
        "KW0", text("a\vb"));
    row("blanks inside the brackets", "[ \tMETA Tag IT  ]\r\nKW0=x\r\n", "KW0", text("x"));
    // A header ends at its first "]", and whatever follows that bracket on the line is ignored.
    row("header ends at the first ]", "[META Tag IT] ] ; Rest\r\nKW0=x\r\n", "KW0", text("x"));
    row("comment lines", "; [META Tag IT]\r\n[META Tag IT]\r\n ;KW0=alt\r\nKW0=neu\r\n", "KW0",
        text("neu"));
    row("comment only", "[META Tag IT]\r\n  ; KW0=x\r\n", "KW0", std::nullopt);
    // Within a section the first occurrence of a key wins. A section name that appears again is
    // not searched either, so KW1, which exists only in the second copy of the section, counts as
    // missing.
    row("first of two keys counts", "[META Tag IT]\r\nkw0=erst\r\nKW0=zweit\r\n", "KW0",
        text("erst"));
    row("first of two sections counts",
        "[META Tag IT]\r\nKW0=erst\r\n[Andere]\r\nKW1=x\r\n[meta tag it]\r\nKW0=zweit\r\nKW1=y\r\n",
        "KW1", std::nullopt);
    row("keys before any section do not count", "KW0=frei\r\n[META Tag IT]\r\n", "KW0",
        std::nullopt);
    row("other section", "[Andere]\r\nKW0=x\r\n", "KW0", std::nullopt);
    // A header without "]" takes the rest of its line, trimmed, as the name. It also closes the
    // section before it, so KW1 below "[Andere" no longer belongs to the searched section.
    row("header without ] names the rest of the line", "[META Tag IT   \r\nKW0=v\r\n", "KW0",
        text("v"));
    row("header without ] ends the section before",
        "[META Tag IT]\r\nKW0=a\r\n[Andere\r\nKW1=b\r\n", "KW1", std::nullopt);
    // After trimming, one matching pair of outer quotes is removed, and the blanks inside the
    // quotes are kept.
    row("double quotes taken off", "[META Tag IT]\r\nKW0=  \"  a b  \"  \r\n", "KW0",
        text("  a b  "));
    row("single quotes taken off", "[META Tag IT]\r\nKW0='x'\r\n", "KW0", text("x"));
    row("only one pair of quotes taken off", "[META Tag IT]\r\nKW0=\"\"x\"\"\r\n", "KW0",
        text("\"x\""));
    row("unmatched quotes stay", "[META Tag IT]\r\nKW0=\"x'\r\n", "KW0", text("\"x'"));
    row("a lone quote stays", "[META Tag IT]\r\nKW0=\"\r\n", "KW0", text("\""));
    row("= and ; inside the value", "[META Tag IT]\r\nKW0=a=b; c\r\n", "KW0", text("a=b; c"));
    row("empty value", "[META Tag IT]\r\nKW0=\r\n", "KW0", text(""));
    // A key without "=" is present with an empty value, which is different from a key that is
    // missing.
    row("key without =", "[META Tag IT]\r\nKW0\r\n", "KW0", text(""));
    row("escaped value", "[META Tag IT]\r\nKW0=\\:Zeile 1\\r\\nZeile 2\\\\Ende\\x\r\n", "KW0",
        text("Zeile 1\r\nZeile 2\\Ende\\x"));
    row("backslashes without the marker stay", "[META Tag IT]\r\nKW0=C:\\neu\\r\r\n", "KW0",
        text("C:\\neu\\r"));
    row("code points in an escaped value",
        "[META Tag IT]\r\nKW0=\\:\\u{4E2D}\\u{1f600}\\u{E4}\\u{0041}\r\n", "KW0", text("中😀äA"));
    row("malformed code points stay",
        "[META Tag IT]\r\nKW0=\\:\\u{}\\u{110000}\\u{1234567}\\u{4E2D\\u4E2D\\u{x}\r\n", "KW0",
        text("\\u{}\\u{110000}\\u{1234567}\\u{4E2D\\u4E2D\\u{x}"));
    row("code points without the marker stay", "[META Tag IT]\r\nKW0=\\u{4E2D}\r\n", "KW0",
        text("\\u{4E2D}"));
    row("code points of the highest planes, any case",
        "[META Tag IT]\r\nKW0=\\:\\u{10FFFD}\\u{10ffff}\\u{e0001}\\u{F0000}\r\n", "KW0",
        OptionalText(QString::fromUcs4(U"\U0010FFFD\U0010FFFF\U000E0001\U000F0000")));
    // A value that someone wrote with the marker in front is read as escaped text: "\n" in it
    // becomes a line break, the escaped form's one documented limit.
    row("marker written elsewhere", "[META Tag IT]\r\nKW0=\\:C:\\neu\\u{41}\r\n", "KW0",
        text("C:\neuA"));

    // Without a byte order mark a file is Windows-1252, even where it is valid UTF-8 too.
    row("no mark, valid UTF-8 all the same", "[META Tag IT]\r\nDescription=Viel Spa\xDF\x85\r\n",
        "Description", text("Viel Spaß…"));
    // Without a mark, UTF-8 sequences are read as two Windows-1252 characters each, so "\xC3\x9F"
    // becomes "ÃŸ".
    row("no mark, looks like UTF-8 umlauts", "[META Tag IT]\r\nKW0=Fu\xC3\x9F \xC3\xA4\r\n", "KW0",
        text("FuÃŸ Ã¤"));
    row("no mark, broken UTF-8", "[META Tag IT]\r\nKW0=\xC3\x28 \xE4\r\n", "KW0", text("Ã( ä"));
    // What Windows writes into a file that held only the UTF-8 mark.
    row("UTF-8 mark, then Windows-1252",
        "\xEF\xBB\xBF\r\n[META Tag IT]\r\nKW0=Gr\xF6\xDF"
        "e\r\n",
        "KW0", text("Größe"));
    // A UTF-8 sequence cut off at the end does not decode as UTF-8, so this row expects the
    // Windows-1252 reading of the lone byte.
    row("UTF-8 mark, then UTF-8 cut off at the end", "\xEF\xBB\xBF\r\n[META Tag IT]\r\nKW0=\xC3",
        "KW0", text("Ã"));
    row("UTF-8 mark, then UTF-8",
        "\xEF\xBB\xBF\r\n[META Tag IT]\r\nKW0=Gr\xC3\xB6\xC3\x9F"
        "e \xE4\xB8\xAD\r\n",
        "KW0", text("Größe 中"));
    row("UTF-8 mark glued to the first header", "\xEF\xBB\xBF[META Tag IT]\r\nKW0=\xE4\xB8\xAD\r\n",
        "KW0", text("中"));
    row("UTF-8 mark glued to the first header, then Windows-1252",
        "\xEF\xBB\xBF[META Tag IT]\r\nKW0=Gr\xF6\xDF"
        "e\r\n",
        "KW0", text("Größe"));
    // One UTF-16 LE file serves two rows, one for a keyword and one for the author, which is read
    // through its optional field.
    const QByteArray utf16
        = utf16LeFile(QStringLiteral("[META Tag IT]\r\nKW0=Größe\r\nAUTHOR=Jörg\r\n"));
    row("UTF-16 LE keyword", utf16, "KW0", text("Größe"));
    row("UTF-16 LE author", utf16, "AUTHOR", text("Jörg"));
    row("UTF-16 LE beyond Windows-1252",
        utf16LeFile(QStringLiteral("[META Tag IT]\r\nKW0=中😀\r\n")), "KW0", text("中😀"));
}

void TestProfile::readWindowsFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(OptionalText, expected);

    // A missing value must stay empty here, not turn into an empty string.
    QCOMPARE(ProfileDocument::fromBytes(file).value(section, key), expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fixture.met"));
    QVERIFY(writeFile(path, file));
    QString error;
    const std::optional<TagSettings> loaded = TagSettings::loadFromFile(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    // A loaded TagSettings has no notion of a missing value for these keys, so an expected nothing
    // is compared as the empty string.
    QCOMPARE(loadedText(*loaded, key), expected.value_or(QString()));
}

void TestProfile::readMissing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    // Each row looks for a value that cannot be found: the file is missing, the path is a folder,
    // or the section or key is absent.
    QTest::newRow("missing file") << QStringLiteral("fehlt.met") << section
                                  << QStringLiteral("KW0");
    QTest::newRow("folder at the path")
        << QStringLiteral("ordner") << section << QStringLiteral("KW0");
    QTest::newRow("missing section")
        << QStringLiteral("da.met") << QStringLiteral("Fehlt") << QStringLiteral("KW0");
    QTest::newRow("missing key") << QStringLiteral("da.met") << section << QStringLiteral("KW9");
}

void TestProfile::readMissing()
{
    QFETCH(QString, fileName);
    QFETCH(QString, section);
    QFETCH(QString, key);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
    // The other section holds KW9 and has a name that only begins with "Fehlt". This way neither
    // lookup can succeed through a near match of the section name.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("da.met")),
        "[META Tag IT]\r\nKW0=x\r\n[Fehlt nicht]\r\nKW9=y\r\n"));

    // Read as the settings file is read: no bytes, or no value in them.
    const std::optional<QByteArray> bytes
        = FileAccess::readWholeFile(dir.filePath(fileName), nullptr);
    // An unreadable path gives no bytes at all, and these are parsed as an empty document. Every
    // row must therefore end with nothing, not with an empty string.
    QCOMPARE(ProfileDocument::fromBytes(bytes.value_or(QByteArray())).value(section, key),
        OptionalText());
}

void TestProfile::longValues_data()
{
    QTest::addColumn<int>("length");

    // Lengths just below, at and beyond 255 characters, to check that a value survives saving and
    // loading whole.
    QTest::newRow("254") << 254;
    QTest::newRow("255") << 255;
    QTest::newRow("300") << 300;
    QTest::newRow("1000") << 1000;
}

void TestProfile::longValues()
{
    QFETCH(int, length);

    QString value;
    // Adds one digit per step, so the value is exactly length characters long, for example
    // "0123456789" repeated and cut off at the required length.
    for (int i = 0; value.size() < length; ++i)
        value += QString::number(i % 10);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lang.met"));
    TagSettings saved;
    saved.furtherKeywords = value; // "Extra KW"
    QString error;
    QVERIFY2(saved.saveToFile(path, &error), qPrintable(error));
    const std::optional<TagSettings> loaded = TagSettings::loadFromFile(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    // The loaded text must equal the saved one character for character, with nothing cut off or
    // wrapped.
    QCOMPARE(loaded->furtherKeywords, value);
}

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
