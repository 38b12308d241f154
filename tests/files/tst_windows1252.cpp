#include "files/windows1252.h"

#include <QtTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void charRefs_data();
    void charRefs();
    void allBytesRoundTrip();
};

void TestWindows1252::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << QStringLiteral("Web <meta>") << QByteArray("Web <meta>");
    QTest::newRow("umlauts") << QStringLiteral("äöüÄÖÜß")
                             << QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
    QTest::newRow("euro") << QStringLiteral("5 €") << QByteArray("5 \x80");
    QTest::newRow("typographic marks")
        << QStringLiteral("„Zitat“ … – ‰") << QByteArray("\x84Zitat\x93 \x85 \x96 \x89");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestWindows1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QVERIFY(Windows1252::canEncode(text));
    QCOMPARE(Windows1252::encode(text), bytes);
    QCOMPARE(Windows1252::encodeWithCharRefs(text), bytes);
    QCOMPARE(Windows1252::decode(bytes), text);
}

void TestWindows1252::charRefs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("chinese") << QStringLiteral("中") << QByteArray("&#x4E2D;");
    QTest::newRow("between fitting characters")
        << QStringLiteral("ä中€文b") << QByteArray("\xE4&#x4E2D;\x80&#x6587;b");
    QTest::newRow("outside the BMP, one reference")
        << QStringLiteral("a😀b") << QByteArray("a&#x1F600;b");
    QTest::newRow("latin letter the page lacks") << QStringLiteral("Ā") << QByteArray("&#x100;");
    // The converter must not quietly fall back to the plain letter.
    QTest::newRow("fullwidth A is no A") << QStringLiteral("Ａ") << QByteArray("&#xFF21;");
}

void TestWindows1252::charRefs()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QVERIFY(!Windows1252::canEncode(text));
    QCOMPARE(Windows1252::encodeWithCharRefs(text), bytes);
}

void TestWindows1252::allBytesRoundTrip()
{
    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes.append(char(byte));

    const QString text = Windows1252::decode(allBytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x81), QChar(0x81)); // undefined byte kept as its control character
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QVERIFY(Windows1252::canEncode(text));
    QCOMPARE(Windows1252::encode(text), allBytes);
    QCOMPARE(Windows1252::encodeWithCharRefs(text), allBytes);
}

QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
