#include "files/profile.h"
#include "files/tagsettings.h"
#include "testfiles.h"

#include <QtTest>

using namespace TestFiles;

Q_DECLARE_METATYPE(TagSettings)

class TestTagSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void goldenSave_data();
    void goldenSave();
    void awkwardBesideUmlauts_data();
    void awkwardBesideUmlauts();
    void load_data();
    void load();
    void saveReplacesOldFile();
    void loadFailure_data();
    void loadFailure();
    void failedSave_data();
    void failedSave();
};

namespace {

const QString section = QStringLiteral("META Tag IT");

// One line a field, so a failed comparison shows which field differs.
QString describe(const TagSettings &settings)
{
    const auto option = [](const std::optional<QString> &value) {
        return value ? u'<' + *value + u'>' : QStringLiteral("absent");
    };
    QStringList lines;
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

QStringList savedKeys(const QString &path)
{
    return ProfileDocument::fromBytes(contents(path)).keyNames(section);
}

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

TagSettings plainSettings()
{
    TagSettings settings;
    settings.keywords[0] = QStringLiteral("Bäume");
    settings.keywords[3] = QStringLiteral("Preis 5 €");
    settings.furtherKeywords = QStringLiteral("Wald, Wiese");
    settings.description = QStringLiteral("Eine Seite über Bäume");
    return settings;
}

} // namespace

// Hostile values in every kind of field; nothing may be lost and no key may appear.
void TestTagSettings::roundTrip_data()
{
    QTest::addColumn<QString>("value");

    QString long5000;
    while (long5000.size() < 5000)
        long5000 += QStringLiteral("Schlüsselwort €, 中, \"x\"=;[y]\\n ");
    long5000.truncate(5000);

    const auto row = [](const char *name, const QString &value) { QTest::newRow(name) << value; };
    row("line break", QStringLiteral("Zeile 1\r\nZeile 2"));
    row("LF alone", QStringLiteral("Zeile 1\nZeile 2\n"));
    row("CR alone", QStringLiteral("Zeile 1\rZeile 2"));
    row("AUTHOR=x on a second line", QStringLiteral("Beschreibung\r\nAUTHOR=x"));
    row("GENERATOR=x after LF", QStringLiteral("Beschreibung\nGENERATOR=x"));
    row("section header on a second line",
        QStringLiteral("a\r\n[META Tag IT]\r\nKW0=gekapert\r\n[Andere]"));
    row("outer blanks", QStringLiteral("  zwei Blanks  "));
    row("outer tabs", QStringLiteral("\twert\t"));
    row("outer vertical tabs", QStringLiteral("\vwert\v"));
    row("only blanks", QStringLiteral("   "));
    row("outer double quotes", QStringLiteral("\"zitiert\""));
    row("outer single quotes", QStringLiteral("'zitiert'"));
    row("two pairs of quotes", QStringLiteral("\"\"x\"\""));
    row("quote at one end", QStringLiteral("\"halb"));
    row("equals signs", QStringLiteral("a=b=c"));
    row("semicolon first", QStringLiteral("; kein Kommentar"));
    row("brackets", QStringLiteral("[x]"));
    row("backslashes", QStringLiteral("C:\\Pfad\\n\\r\\\\"));
    row("backslashes and a break", QStringLiteral("C:\\n\r\n\\"));
    row("begins with the marker", QStringLiteral("\\:kein Escape"));
    row("marker and a break", QStringLiteral("\\:a\nb"));
    row("umlauts", QStringLiteral("Grüße aus Köln ÄÖÜß"));
    row("euro", QStringLiteral("Preis 5 €"));
    row("chinese", QStringLiteral("中文关键词"));
    row("outside the BMP", QStringLiteral("😀"));
    row("code point notation", QStringLiteral("\\u{4E2D} \\u{}"));
    row("code point notation and chinese", QStringLiteral("\\u{4E2D} 中"));
    row("looks like UTF-8 in Windows-1252", QStringLiteral("Ã¤"));
    row("5000 characters", long5000);
}

void TestTagSettings::roundTrip()
{
    QFETCH(QString, value);

    TagSettings saved;
    saved.keywords[0] = value;
    saved.keywords[14] = value + QStringLiteral("!");
    saved.furtherKeywords = value;
    saved.description = value;
    saved.author = value;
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
    QCOMPARE(savedKeys(path), keys({"AUTHOR", "RATING", "NOCACHE", "REFRESH"}));
}

// Plain values give exactly the bytes of the Windows profile functions.
void TestTagSettings::goldenSave_data()
{
    QTest::addColumn<TagSettings>("settings");
    QTest::addColumn<QByteArray>("file");

    const QByteArray common = "[META Tag IT]\r\n"
                              "KW0=B\xE4ume\r\n"
                              "KW1=\r\nKW2=\r\n"
                              "KW3=Preis 5 \x80\r\n"
                              "KW4=\r\nKW5=\r\nKW6=\r\nKW7=\r\nKW8=\r\nKW9=\r\nKW10=\r\nKW11=\r\n"
                              "KW12=\r\nKW13=\r\nKW14=\r\n"
                              "Extra KW=Wald, Wiese\r\n"
                              "Description=Eine Seite \xFC"
                              "ber B\xE4ume\r\n";

    QTest::newRow("nothing ticked") << plainSettings() << common;
    {
        TagSettings settings = plainSettings();
        settings.author = QStringLiteral("Jörg");
        settings.generator = QStringLiteral("Quendrak - Veltrix");
        settings.rating = 3;
        settings.noCache = true;
        settings.redirectTarget = QStringLiteral("https://example.org/");
        QTest::newRow("everything ticked") << settings
                                           << common
                + "AUTHOR=J\xF6rg\r\nGENERATOR=Quendrak - Veltrix\r\nRATING=3\r\n"
                  "NOCACHE=Y\r\nREFRESH=https://example.org/\r\n";
    }
    {
        TagSettings settings = plainSettings();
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
    QCOMPARE(contents(path), file);
}

// Values that need more than Windows-1252 gives, saved beside plain umlauts: the file stays
// Windows-1252 throughout, every plain line is the line Windows writes, and all comes back.
void TestTagSettings::awkwardBesideUmlauts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("stored");

    const auto row = [](const char *name, const char *value, const QByteArray &stored) {
        QTest::newRow(name) << QString::fromUtf8(value) << stored;
    };
    row("plain umlauts", "Grüße",
        "Gr\xFC\xDF"
        "e");
    row("chinese keyword", "中文", "\\:\\u{4E2D}\\u{6587}");
    row("chinese beside umlauts", "Größe 中",
        "\\:Gr\xF6\xDF"
        "e \\u{4E2D}");
    row("emoji", "Spaß 😀", "\\:Spa\xDF \\u{1F600}");
    row("emoji with outer blanks", " 😀 ", "\"\\: \\u{1F600} \"");
    row("outer vertical tabs", "\vÄpfel\v", "\"\x0B\xC4pfel\x0B\"");
    row("looks like UTF-8", "Ã¤", "\xC3\xA4");
    row("chinese and a second line", "中\r\nAUTHOR=x", "\\:\\u{4E2D}\\r\\nAUTHOR=x");
    row("marker and chinese", "\\:中", "\\:\\\\:\\u{4E2D}");
}

void TestTagSettings::awkwardBesideUmlauts()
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

    QTest::newRow("empty section") << QByteArray("[META Tag IT]\r\n") << TagSettings();
    QTest::newRow("empty file") << QByteArray() << TagSettings();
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
        QTest::newRow("every key, as edited by hand")
            << QByteArray("[Andere]\nKW3=nein\n[ meta tag it ]\n kw3 = drei\nKW14=vierzehn\n"
                          "extra kw=mehr\nDESCRIPTION=Text\nauthor=J\xF6rg\nGenerator=Gen\n"
                          "rating= 4 \nnocache=ja\nrefresh=ziel.html\n")
            << expected;
    }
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
    QVERIFY(writeFile(path, file));

    QString error;
    const std::optional<TagSettings> loaded = TagSettings::loadFromFile(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(describe(*loaded), describe(expected));
}

// An option not ticked at save time must not survive from the file saved before.
void TestTagSettings::saveReplacesOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.met"));
    QVERIFY(writeFile(path, "[META Tag IT]\r\nAUTHOR=alt\r\nKW0=alt\r\n[Andere]\r\nx=1\r\n"));

    QString error;
    QVERIFY2(plainSettings().saveToFile(path, &error), qPrintable(error));
    QCOMPARE(savedKeys(path), keys({}));
    QCOMPARE(ProfileDocument::fromBytes(contents(path)).sectionNames(), QStringList({section}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("tags.met")}));
}

void TestTagSettings::loadFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");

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
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.met")));
    const QString path = dir.filePath(relativePath);

    QString error;
    QVERIFY(!TagSettings::loadFromFile(path, &error));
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
    QTest::newRow("disk full while writing, old file kept")
        << QStringLiteral("alt.met") << QStringLiteral("die Datei zu groß würde");
}

void TestTagSettings::failedSave()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    const bool needsLimit = reason.contains(QStringLiteral("zu groß"));
    if (needsLimit && !fileSizeLimits)
        QSKIP(VELTRIX_NO_FILE_SIZE_LIMIT);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldFile = "[META Tag IT]\r\nKW0=alt\r\n";
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ordner.met/inhalt")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("alt.met")), oldFile));
    const QString path = dir.filePath(relativePath);

    QString error;
    bool saved = true;
    {
        // Big enough for any old file here, too small for the new one.
        const FileSizeLimit limit(rlim_t(oldFile.size() + 10));
        QVERIFY(limit.isActive() || !needsLimit);
        saved = plainSettings().saveToFile(path, &error);
    }

    QVERIFY(!saved);
    QVERIFY2(isFileError(error, QStringLiteral("geschrieben"), path, reason), qPrintable(error));
    QCOMPARE(contents(dir.filePath(QStringLiteral("alt.met"))), oldFile);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ordner.met/inhalt"))).isDir());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({QStringLiteral("alt.met"), QStringLiteral("ordner.met")}));
}

QTEST_GUILESS_MAIN(TestTagSettings)
#include "tst_tagsettings.moc"
