/*
 * Tests the page-file functions: building the path of index.html inside a folder, turning code and
 * a title into the byte skeleton of a page, and appending that skeleton to a file. Each slot named
 * with the _data suffix fills a table that QtTest feeds row by row, through QFETCH, to the slot of
 * the same name without the suffix. The skeleton tests compare exact bytes, so line breaks and
 * single-byte characters are pinned down one case at a time. The failing-write tests check the
 * returned error text, and they also check that the files and folders on disk are left as they
 * were before the call.
 */
#include "files/pagefile.h"
#include "testfiles.h"

#include <QtTest>

using namespace TestFiles;

class TestPageFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void path_data();
    void path();
    void skeleton_data();
    void skeleton();
    void appendOnceAndTwice();
    void unwritable_data();
    void unwritable();
    void shortWrite_data();
    void shortWrite();
    void diskFull();
};

namespace {

// The skeleton around code "<meta a>" and title "Start", as the file must hold it.
const QByteArray goldenPage = QByteArrayLiteral("<html>\r\n"
                                                "<meta a>\r\n"
                                                "<head>\r\n"
                                                "<title>Start</title>\r\n"
                                                "</head>\r\n"
                                                "<body>\r\n"
                                                "</body>\r\n"
                                                "</html>\r\n"
                                                " \r\n"
                                                " \r\n");

// Builds the same skeleton as goldenPage around any code and title, so rows can state only what
// differs. codeLines must already end in its own CR LF, because nothing is added after it before
// the line "<head>".
QByteArray page(const QByteArray &codeLines, const QByteArray &title)
{
    return "<html>\r\n" + codeLines + "<head>\r\n<title>" + title
        + "</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n \r\n \r\n";
}

} // namespace

void TestPageFile::path_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    // For a root folder the name is joined without a doubled separator, and a trailing separator
    // on any folder is absorbed the same way.
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/index.html");
    QTest::newRow("folder") << QStringLiteral("/opt/veltrix")
                            << QStringLiteral("/opt/veltrix/index.html");
    QTest::newRow("folder with separator")
        << QStringLiteral("/opt/veltrix/") << QStringLiteral("/opt/veltrix/index.html");
    QTest::newRow("drive root") << QStringLiteral("C:/") << QStringLiteral("C:/index.html");
}

void TestPageFile::path()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);

    // A trailing separator on the folder must not show up twice in the path: "/opt/veltrix/" and
    // "/opt/veltrix" give the same result.
    QCOMPARE(pageFilePath(folder), expected);
}

void TestPageFile::skeleton_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("one line") << QStringLiteral("<meta a>") << QStringLiteral("Start")
                              << goldenPage;
    // Every kind of break in the code, whether CR LF, a lone LF or a lone CR, counts as one break
    // and is written as CR LF.
    QTest::newRow("CR LF inside the code")
        << QStringLiteral("<a>\r\n<b>") << QStringLiteral("T") << page("<a>\r\n<b>\r\n", "T");
    QTest::newRow("LF inside the code")
        << QStringLiteral("<a>\n<b>") << QStringLiteral("T") << page("<a>\r\n<b>\r\n", "T");
    QTest::newRow("CR inside the code")
        << QStringLiteral("<a>\r<b>") << QStringLiteral("T") << page("<a>\r\n<b>\r\n", "T");
    // Worked case: "a\r\n\nb\rc\n" holds four breaks, so it splits into the lines a, empty, b, c
    // and a final empty one. Each line is written with CR LF, which gives
    // "a\r\n\r\nb\r\nc\r\n\r\n".
    QTest::newRow("mixed breaks and an empty line") << QStringLiteral(
        "a\r\n\nb\rc\n") << QStringLiteral("T") << page("a\r\n\r\nb\r\nc\r\n\r\n", "T");
    // Only CR followed by LF is one break. LF followed by CR is read as two breaks, so an empty
    // line appears between a and b.
    QTest::newRow("LF then CR inside the code is two breaks")
        << QStringLiteral("a\n\rb") << QStringLiteral("T") << page("a\r\n\r\nb\r\n", "T");
    // A break at the end of the code is one like any other, whichever kind it is: the line
    // "<head>" follows on a line of its own, so an empty line comes before it.
    QTest::newRow("code ending in CR LF")
        << QStringLiteral("<a>\r\n") << QStringLiteral("T") << page("<a>\r\n\r\n", "T");
    QTest::newRow("code ending in LF")
        << QStringLiteral("<a>\n") << QStringLiteral("T") << page("<a>\r\n\r\n", "T");
    QTest::newRow("code ending in CR")
        << QStringLiteral("<a>\r") << QStringLiteral("T") << page("<a>\r\n\r\n", "T");
    QTest::newRow("code ending in CR twice")
        << QStringLiteral("<a>\r\r") << QStringLiteral("T") << page("<a>\r\n\r\n\r\n", "T");
    QTest::newRow("code beginning with LF")
        << QStringLiteral("\n<a>") << QStringLiteral("T") << page("\r\n<a>\r\n", "T");
    // The title gets its breaks converted just like the code, but no CR LF is added after it,
    // because "</title>" follows on the same line.
    QTest::newRow("title beginning with LF")
        << QStringLiteral("<a>") << QStringLiteral("\nT") << page("<a>\r\n", "\r\nT");
    QTest::newRow("breaks in the title") << QStringLiteral("<a>") << QStringLiteral("A\rB\nC\r")
                                         << page("<a>\r\n", "A\r\nB\r\nC\r\n");
    QTest::newRow("CR LF, LF CR and CR CR in the title") << QStringLiteral(
        "<a>") << QStringLiteral("A\r\nB\n\rC\r\rD") << page("<a>\r\n", "A\r\nB\r\n\r\nC\r\n\r\nD");
    QTest::newRow("empty code gives an empty line 2")
        << QString() << QStringLiteral("T") << page("\r\n", "T");
    // Characters that exist in the single-byte code page are written as one byte each, not as
    // UTF-8.
    QTest::newRow("umlauts and euro as single bytes")
        << QStringLiteral("<meta content=\"Fuß\">") << QStringLiteral("Bäume 5 €")
        << page("<meta content=\"Fu\xDF\">\r\n", "B\xE4ume 5 \x80");
    // Characters outside the code page become hexadecimal character references of the whole code
    // point. The emoji becomes one reference "&#x1F600;", not two references for a surrogate pair.
    QTest::newRow("characters outside the code page as references")
        << QStringLiteral("<meta content=\"中文\">") << QStringLiteral("😀")
        << page("<meta content=\"&#x4E2D;&#x6587;\">\r\n", "&#x1F600;");
}

void TestPageFile::skeleton()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QByteArray, expected);

    // The comparison is against exact bytes, so an added BOM or a different break style would fail
    // every row.
    QCOMPARE(pageSkeleton(code, title), expected);
}

void TestPageFile::appendOnceAndTwice()
{
    // Each run gets its own empty folder, so the first append starts without any file at the path.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = pageFilePath(dir.path());

    WriteResult result = appendPage(path, QStringLiteral("<meta a>"), QStringLiteral("Start"));
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(contents(path), goldenPage);

    // A second append adds its skeleton after the first one and leaves the earlier bytes in place.
    result = appendPage(path, QStringLiteral("<meta a>"), QStringLiteral("Start"));
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(contents(path), goldenPage + goldenPage);
}

void TestPageFile::unwritable_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");

    // Each row names a path that cannot be opened for writing, and gives part of the reason that
    // the error text must contain.
    QTest::newRow("folder at the path")
        << QStringLiteral("index.html") << QStringLiteral("an ihrer Stelle ein Ordner steht");
    QTest::newRow("missing folder")
        << QStringLiteral("fehlt/index.html") << QStringLiteral("der Ordner");
    QTest::newRow("parent is a file")
        << QStringLiteral("datei/index.html") << QStringLiteral("eine Datei und kein Ordner ist");
}

void TestPageFile::unwritable()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Sets up three obstacles: "index.html" as a folder with content in it, "datei" as a plain
    // file, and "fehlt" left absent. Each row then points its path at one of them.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("index.html/inhalt")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("datei")), "alt"));
    const QString path = dir.filePath(relativePath);

    const WriteResult result = appendPage(path, QStringLiteral("<meta a>"), QStringLiteral("T"));

    QVERIFY(!result.ok);
    // The helper checks the message against the verb, the path and the reason phrase together.
    QVERIFY2(isFileError(result.error, QStringLiteral("geschrieben"), path, reason),
        qPrintable(result.error));
    // A failed append must leave every obstacle as it was: the folder and its content stay, the
    // file keeps its bytes, and the missing folder is not created.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("index.html/inhalt"))).isDir());
    QCOMPARE(contents(dir.filePath(QStringLiteral("datei"))), QByteArray("alt"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
}

void TestPageFile::shortWrite_data()
{
    QTest::addColumn<QByteArray>("oldContent");
    QTest::addColumn<bool>("fileExisted");

    // With an existing file, the test expects it to be cut back to its old bytes. Without one, the
    // file must be gone again after the failure.
    QTest::newRow("existing file cut back") << QByteArray("<html>\r\nalt\r\n") << true;
    QTest::newRow("new file removed again") << QByteArray() << false;
}

// A disk that fills up in the middle of the skeleton: the file must be as before the click.
void TestPageFile::shortWrite()
{
    // Covers a disk that fills up in the middle of the skeleton.
    QFETCH(QByteArray, oldContent);
    QFETCH(bool, fileExisted);
    // The test can only run where file size limits are available.
    if (!fileSizeLimits)
        QSKIP(VELTRIX_NO_FILE_SIZE_LIMIT);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = pageFilePath(dir.path());
    if (fileExisted)
        QVERIFY(writeFile(path, oldContent));

    WriteResult result;
    {
        // The limit allows just 20 bytes beyond the old content. The skeleton for "<meta a>" and
        // "Start" takes 89 bytes, so the write has to stop partway. The braces keep the limit
        // object alive for the append call alone.
        const FileSizeLimit limit(rlim_t(oldContent.size() + 20));
        QVERIFY(limit.isActive());
        result = appendPage(path, QStringLiteral("<meta a>"), QStringLiteral("Start"));
    }

    QVERIFY(!result.ok);
    QVERIFY2(isFileError(result.error, QStringLiteral("geschrieben"), path,
                 QStringLiteral("die Datei zu groß würde")),
        qPrintable(result.error));
    // The file must exist afterwards exactly when it existed before, so a file created by this
    // append counts as a failure if it is left behind.
    QCOMPARE(QFileInfo::exists(path), fileExisted);
    if (fileExisted)
        QCOMPARE(contents(path), oldContent);
}

void TestPageFile::diskFull()
{
    // Writes to /dev/full always fail for lack of space, which models a full disk without having
    // to fill a real one.
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("no /dev/full here");

    const WriteResult result
        = appendPage(QStringLiteral("/dev/full"), QStringLiteral("<meta a>"), QStringLiteral("T"));

    QVERIFY(!result.ok);
    // The whole message is compared here, so both the path quoting and the reason wording are
    // fixed.
    QCOMPARE(result.error,
        QStringLiteral("Die Datei „/dev/full“ konnte nicht geschrieben werden, "
                       "weil der Datenträger voll ist."));
}

QTEST_GUILESS_MAIN(TestPageFile)
#include "tst_pagefile.moc"
