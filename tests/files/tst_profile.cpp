#include "files/profile.h"
#include "testfiles.h"

#include <QtTest>

using namespace TestFiles;

class TestProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readWindowsFiles_data();
    void readWindowsFiles();
    void storedForm_data();
    void storedForm();
    void writeKeepsOtherLines_data();
    void writeKeepsOtherLines();
    void writeNewFile();
    void readMissing_data();
    void readMissing();
    void longValues_data();
    void longValues();
    void unusableNames_data();
    void unusableNames();
    void namesListed();
};

namespace {

using OptionalText = std::optional<QString>;

const QString section = QStringLiteral("META Tag IT");

} // namespace

Q_DECLARE_METATYPE(OptionalText)

// Files as the Windows profile functions write them, or as people edit them by hand.
void TestProfile::readWindowsFiles_data()
{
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
    row("odd case of section and key", "[meta TAG it]\r\nkw0=x\r\n", "KW0", text("x"));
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
    row("header ends at the first ]", "[META Tag IT] ] ; Rest\r\nKW0=x\r\n", "KW0", text("x"));
    row("comment lines", "; [META Tag IT]\r\n[META Tag IT]\r\n ;KW0=alt\r\nKW0=neu\r\n", "KW0",
        text("neu"));
    row("comment only", "[META Tag IT]\r\n  ; KW0=x\r\n", "KW0", std::nullopt);
    row("first of two keys counts", "[META Tag IT]\r\nkw0=erst\r\nKW0=zweit\r\n", "KW0",
        text("erst"));
    row("first of two sections counts",
        "[META Tag IT]\r\nKW0=erst\r\n[Andere]\r\nKW1=x\r\n[meta tag it]\r\nKW0=zweit\r\nKW1=y\r\n",
        "KW1", std::nullopt);
    row("keys before any section do not count", "KW0=frei\r\n[META Tag IT]\r\n", "KW0",
        std::nullopt);
    row("other section", "[Andere]\r\nKW0=x\r\n", "KW0", std::nullopt);
    row("header without ] names the rest of the line", "[META Tag IT   \r\nKW0=v\r\n", "KW0",
        text("v"));
    row("header without ] ends the section before",
        "[META Tag IT]\r\nKW0=a\r\n[Andere\r\nKW1=b\r\n", "KW1", std::nullopt);
    row("double quotes taken off", "[META Tag IT]\r\nKW0=  \"  a b  \"  \r\n", "KW0",
        text("  a b  "));
    row("single quotes taken off", "[META Tag IT]\r\nKW0='x'\r\n", "KW0", text("x"));
    row("only one pair of quotes taken off", "[META Tag IT]\r\nKW0=\"\"x\"\"\r\n", "KW0",
        text("\"x\""));
    row("unmatched quotes stay", "[META Tag IT]\r\nKW0=\"x'\r\n", "KW0", text("\"x'"));
    row("a lone quote stays", "[META Tag IT]\r\nKW0=\"\r\n", "KW0", text("\""));
    row("= and ; inside the value", "[META Tag IT]\r\nKW0=a=b; c\r\n", "KW0", text("a=b; c"));
    row("empty value", "[META Tag IT]\r\nKW0=\r\n", "KW0", text(""));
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
    row("no mark, looks like UTF-8 umlauts", "[META Tag IT]\r\nKW0=Fu\xC3\x9F \xC3\xA4\r\n", "KW0",
        text("FuÃŸ Ã¤"));
    row("no mark, broken UTF-8", "[META Tag IT]\r\nKW0=\xC3\x28 \xE4\r\n", "KW0", text("Ã( ä"));
    // What Windows writes into a file that held only the UTF-8 mark.
    row("UTF-8 mark, then Windows-1252",
        "\xEF\xBB\xBF\r\n[META Tag IT]\r\nKW0=Gr\xF6\xDF"
        "e\r\n",
        "KW0", text("Größe"));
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

    QCOMPARE(ProfileDocument::fromBytes(file).value(section, key), expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fixture.met"));
    QVERIFY(writeFile(path, file));
    QCOMPARE(Module1::ReadIni(path, section, key), expected.value_or(QString()));
}

// How a value stands in the file, and that it comes back as it was.
void TestProfile::storedForm_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("file");

    const auto row = [](const char *name, const QString &value, const QByteArray &stored) {
        QTest::newRow(name) << value << "[A]\r\nk=" + stored + "\r\n";
    };
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    row("plain, as Windows writes it", text("Fuß, 5 €"), "Fu\xDF, 5 \x80");
    row("looks like UTF-8, as Windows writes it", text("Ã¤"), "\xC3\xA4");
    row("outer blanks quoted", text(" a\t"), "\" a\t\"");
    row("outer vertical tabs quoted", text("\vvt\v"), "\"\x0Bvt\x0B\"");
    row("inner vertical tab stays plain", text("a\vb"),
        "a\x0B"
        "b");
    row("outer double quotes quoted again", text("\"a\""), "\"\"a\"\"");
    row("outer single quotes quoted", text("'a'"), "\"'a'\"");
    row("inner quotes stay plain", text("a \"b\" c"), "a \"b\" c");
    row("backslashes stay plain", text("C:\\neu\\"), "C:\\neu\\");
    row("code point notation stays plain", text("\\u{41}"), "\\u{41}");
    row("line breaks escaped", text("a\r\nb\nc\rd\\"), "\\:a\\r\\nb\\nc\\rd\\\\");
    row("marker escaped", text("\\:x"), "\\:\\\\:x");
    row("escaped text quoted for a trailing blank", text("a\n "), "\"\\:a\\n \"");
    row("blank before the marker", text(" \\:x"), "\" \\:x\"");
    row("outside the code page escaped", text("中 ä"), "\\:\\u{4E2D} \xE4");
    row("emoji as one code point", text("😀"), "\\:\\u{1F600}");
    row("two-byte characters outside the code page", text("Ā Ω"), "\\:\\u{100} \\u{3A9}");
    // Windows keeps the five unassigned bytes of the code page as the same code points.
    row("gap in the code page as its byte", QString(QChar(0x81)), "\x81");
    row("last of the first plane", QString(QChar(0xFFFD)), "\\:\\u{FFFD}");
    row("highest planes", QString::fromUcs4(U"\U000E0001\U000F0000\U0010FFFD"),
        "\\:\\u{E0001}\\u{F0000}\\u{10FFFD}");
    row("backslash beside a code point", text("\\中"), "\\:\\\\\\u{4E2D}");
    row("code point notation in an escaped value", text("\\u{41}\n"), "\\:\\\\u{41}\\n");
    row("lone surrogate", QChar(0xD800) + text("x"), "\\:\\u{D800}x");
    row("surrogates the wrong way round", QString(QChar(0xDE00)) + QChar(0xD83D),
        "\\:\\u{DE00}\\u{D83D}");
}

void TestProfile::storedForm()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, file);

    ProfileDocument document;
    document.setValue(QStringLiteral("A"), QStringLiteral("k"), value);
    QCOMPARE(document.toBytes(), file);
    QCOMPARE(ProfileDocument::fromBytes(file).value(QStringLiteral("A"), QStringLiteral("k")),
        OptionalText(value));
}

void TestProfile::writeKeepsOtherLines_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const auto row = [](const char *name, const QByteArray &before, const char *sectionName,
                         const char *key, const char *value, const QByteArray &after) {
        QTest::newRow(name) << before << QString::fromUtf8(sectionName) << QString::fromUtf8(key)
                            << QString::fromUtf8(value) << after;
    };

    row("update in a mixed file",
        "; Notiz \xE4\r\n[META Tag IT]\r\nKW0 = alt \nKW1=Fu\xDF\r\n\r\n[Andere]\rx= 1 ",
        "META Tag IT", "KW0", "neu",
        "; Notiz \xE4\r\n[META Tag IT]\r\nKW0=neu\nKW1=Fu\xDF\r\n\r\n[Andere]\rx= 1 ");
    row("name keeps its spelling", "[meta tag it]\r\nkw0=alt\r\n", "META Tag IT", "KW0", "neu",
        "[meta tag it]\r\nkw0=neu\r\n");
    row("missing key after the section's last key", "[A]\r\nk=1\r\n; zu B\r\n\r\n[B]\r\nm=2\r\n",
        "A", "n", "3", "[A]\r\nk=1\r\nn=3\r\n; zu B\r\n\r\n[B]\r\nm=2\r\n");
    row("missing key in a section without keys", "[A]\r\n; leer\r\n[B]", "A", "k", "1",
        "[A]\r\nk=1\r\n; leer\r\n[B]");
    row("missing section at the end", "[A]\r\nk=1\r\n", "B", "x", "y",
        "[A]\r\nk=1\r\n[B]\r\nx=y\r\n");
    row("last line without a break", "[A]\r\nk=1", "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n");
    row("first of two sections", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "A", "k", "9",
        "[A]\r\nx=1\r\nk=9\r\n[a]\r\nk=2\r\n");
    row("first of two keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "9", "[A]\r\nk=9\r\nK=2\r\n");
    row("a value outside the code page leaves the others plain", "[A]\r\nk=Fu\xDF\r\n", "A", "z",
        "中", "[A]\r\nk=Fu\xDF\r\nz=\\:\\u{4E2D}\r\n");
    row("UTF-8 file written in Windows-1252", "\xEF\xBB\xBF[A]\r\nk=Fu\xC3\x9F\r\n", "A", "n", "1",
        "[A]\r\nk=Fu\xDF\r\nn=1\r\n");
    row("Windows-1252 after the UTF-8 mark keeps its umlauts",
        "\xEF\xBB\xBF\r\n[META Tag IT]\r\nKW0=Gr\xF6\xDF"
        "e\r\n",
        "META Tag IT", "KW1", "x",
        "\r\n[META Tag IT]\r\nKW0=Gr\xF6\xDF"
        "e\r\nKW1=x\r\n");
    row("UTF-16 file written in Windows-1252", utf16LeFile(QStringLiteral("[A]\r\nk=Größe\r\n")),
        "A", "n", "1",
        "[A]\r\nk=Gr\xF6\xDF"
        "e\r\nn=1\r\n");
    row("a section name outside the code page keeps UTF-16",
        utf16LeFile(QStringLiteral("[中]\r\nk=1\r\n")), "中", "k", "2",
        utf16LeFile(QStringLiteral("[中]\r\nk=2\r\n")));
    // In Windows-1252 the text would begin with EF BB BF and lose "ï»¿" to the next reading.
    row("text that starts like a mark is kept in UTF-16",
        "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\nk=\xE4\r\n", "A", "n", "1",
        utf16LeFile(QStringLiteral("ï»¿[A]\r\nk=ä\r\n[A]\r\nn=1\r\n")));
    row("a comment outside the code page turns UTF-8 into UTF-16",
        "\xEF\xBB\xBF; \xE4\xB8\xAD\r\n[A]\r\nk=1\r\n", "A", "k", "中",
        utf16LeFile(QStringLiteral("; 中\r\n[A]\r\nk=\\:\\u{4E2D}\r\n")));
}

void TestProfile::writeKeepsOtherLines()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("alt.met"));
    QVERIFY(writeFile(path, before));

    QString error;
    QVERIFY2(Module1::WriteIni(path, section, key, value, &error), qPrintable(error));
    QCOMPARE(contents(path), after);
    QCOMPARE(Module1::ReadIni(path, section, key), value);
}

void TestProfile::writeNewFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("neu.met"));

    QVERIFY(Module1::WriteIni(path, section, QStringLiteral("KW0"), QStringLiteral("Bäume")));
    QVERIFY(Module1::WriteIni(path, section, QStringLiteral("KW1"), QString()));
    QCOMPARE(contents(path), QByteArray("[META Tag IT]\r\nKW0=B\xE4ume\r\nKW1=\r\n"));
}

void TestProfile::readMissing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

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
    QVERIFY(writeFile(dir.filePath(QStringLiteral("da.met")),
        "[META Tag IT]\r\nKW0=x\r\n[Fehlt nicht]\r\nKW9=y\r\n"));

    QCOMPARE(Module1::ReadIni(dir.filePath(fileName), section, key), QString());
}

void TestProfile::longValues_data()
{
    QTest::addColumn<int>("length");

    QTest::newRow("254") << 254;
    QTest::newRow("255") << 255;
    QTest::newRow("300") << 300;
    QTest::newRow("1000") << 1000;
}

void TestProfile::longValues()
{
    QFETCH(int, length);

    QString value;
    for (int i = 0; value.size() < length; ++i)
        value += QString::number(i % 10);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lang.met"));
    QVERIFY(Module1::WriteIni(path, section, QStringLiteral("Extra KW"), value));
    QCOMPARE(Module1::ReadIni(path, section, QStringLiteral("Extra KW")), value);
}

void TestProfile::unusableNames_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("= in the key") << section << QStringLiteral("a=b");
    QTest::newRow("empty key") << section << QString();
    QTest::newRow("key like a comment") << section << QStringLiteral(";k");
    QTest::newRow("key like a header") << section << QStringLiteral("[k]");
    QTest::newRow("blank around the key") << section << QStringLiteral(" k");
    QTest::newRow("line break in the key") << section << QStringLiteral("k\nAUTHOR");
    QTest::newRow("] in the section") << QStringLiteral("a]b") << QStringLiteral("k");
    QTest::newRow("line break in the section") << QStringLiteral("a\r\n[b") << QStringLiteral("k");
}

// Such names could not be read back as themselves, so nothing is written.
void TestProfile::unusableNames()
{
    QFETCH(QString, section);
    QFETCH(QString, key);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("namen.met"));

    QString error;
    QVERIFY(!Module1::WriteIni(path, section, key, QStringLiteral("v"), &error));
    QVERIFY2(isFileError(error, QStringLiteral("geschrieben"), path,
                 QStringLiteral("keinen gültigen Namen hat")),
        qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));

    ProfileDocument document;
    document.setValue(section, key, QStringLiteral("v"));
    QCOMPARE(document.toBytes(), QByteArray());
}

void TestProfile::namesListed()
{
    const ProfileDocument document = ProfileDocument::fromBytes(
        "k=0\r\n[A]\r\nx=1\r\n;y=2\r\nX=3\r\nz\r\n[B]\r\nw=4\r\n[a]\r\nv=5\r\n");

    QCOMPARE(document.sectionNames(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(document.keyNames(QStringLiteral("a")),
        QStringList({QStringLiteral("x"), QStringLiteral("z")}));
    QCOMPARE(document.keyNames(QStringLiteral("C")), QStringList());
}

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
