/*
 * Tests the Windows1252 helpers: canEncode, encode and decode for text the code page holds,
 * appendWithCharRefs for text it lacks, encode's substitute for characters it cannot hold, all 256
 * bytes both ways, and agreement with Qt's own converter where that converter exists.
 */
#include "files/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void charRefs_data();
    void charRefs();
    void substitutes_data();
    void substitutes();
    void allBytesRoundTrip();
    void sameAsQtConverter_data();
    void sameAsQtConverter();
};

namespace {

// The name handed to QStringDecoder and QStringEncoder; without ICU, Qt returns invalid converters
// for it.
constexpr const char *codePageName = "windows-1252";

// Bytes 0 to 255 in order, so byte n sits at index n.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(char(byte));
    return bytes;
}

// The bytes appendWithCharRefs() adds for text behind what the page already holds.
QByteArray appendedWithCharRefs(const QString &text)
{
    const QByteArray before = "<p>";
    QByteArray page = before;
    Windows1252::appendWithCharRefs(page, text);
    // The "<p>" already on the page must remain; if it is gone, the result is marked so that every
    // comparison fails.
    return page.startsWith(before) ? page.mid(before.size()) : "<lost what was there> " + page;
}

} // namespace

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

// For text the code page holds, encode and appendWithCharRefs must give the same bytes, as no
// reference is needed, and decode must give the text back.
void TestWindows1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QVERIFY(Windows1252::canEncode(text));
    QCOMPARE(Windows1252::encode(text), bytes);
    QCOMPARE(appendedWithCharRefs(text), bytes);
    QCOMPARE(Windows1252::decode(bytes), text);
}

void TestWindows1252::charRefs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // References are hexadecimal, one per code point, with the character in the code page between
    // them kept as its byte.
    QTest::newRow("chinese") << QStringLiteral("中") << QByteArray("&#x4E2D;");
    QTest::newRow("between fitting characters")
        << QStringLiteral("ä中€文b") << QByteArray("\xE4&#x4E2D;\x80&#x6587;b");
    QTest::newRow("outside the BMP, one reference")
        << QStringLiteral("a😀b") << QByteArray("a&#x1F600;b");
    QTest::newRow("latin letter the page lacks") << QStringLiteral("Ā") << QByteArray("&#x100;");
    // The converter must not quietly fall back to the plain letter.
    QTest::newRow("fullwidth A is no A") << QStringLiteral("Ａ") << QByteArray("&#xFF21;");
}

// Every row holds a character outside the code page, so canEncode must be false.
void TestWindows1252::charRefs()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QVERIFY(!Windows1252::canEncode(text));
    QCOMPARE(appendedWithCharRefs(text), bytes);
}

void TestWindows1252::substitutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // encode writes one substitute byte per character it cannot hold: one for a whole surrogate
    // pair, and one for a lone surrogate, even at the end.
    QTest::newRow("chinese") << QStringLiteral("a中b")
                             << QByteArray("a\x1A"
                                           "b");
    QTest::newRow("pair is one character") << QStringLiteral("a😀b")
                                           << QByteArray("a\x1A"
                                                         "b");
    QTest::newRow("lone surrogate") << (QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b"))
                                    << QByteArray("a\x1A"
                                                  "b");
    QTest::newRow("lone surrogate at the end")
        << (QStringLiteral("a") + QChar(0xD83D)) << QByteArray("a\x1A");
}

void TestWindows1252::substitutes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QVERIFY(!Windows1252::canEncode(text));
    QCOMPARE(Windows1252::encode(text), bytes);
}

void TestWindows1252::allBytesRoundTrip()
{
    const QByteArray bytes = allBytes();
    const QString text = Windows1252::decode(bytes);
    // One character per byte, so no byte is dropped or merged.
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x81), QChar(0x81)); // undefined byte kept as its control character
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    // Every decoded character encodes back to its own byte, so appendWithCharRefs needs no
    // reference either.
    QVERIFY(Windows1252::canEncode(text));
    QCOMPARE(Windows1252::encode(text), bytes);
    QCOMPARE(appendedWithCharRefs(text), bytes);
}

// Our table against Qt's own converter, where Qt has one (built with ICU, as on Linux), so the two
// cannot drift apart: every byte both ways, and characters the code page lacks.
void TestWindows1252::sameAsQtConverter_data()
{
    QTest::addColumn<QString>("text");

    // Qt's decoder, where it has one; a decoder without a code page must not be used at all.
    QStringDecoder decoder(codePageName);
    // Without a Qt decoder the row holds an empty string; sameAsQtConverter skips in that case.
    QTest::newRow("all characters of the code page")
        << (decoder.isValid() ? QString(decoder.decode(allBytes())) : QString());
    QTest::newRow("characters it lacks")
        << (QStringLiteral("中Āa😀Ａ") + QChar(0xFFFD) + QChar(0xDC00) + QChar(0x2000));
    QTest::newRow("near the high bytes") << QStringLiteral("\u0080\u00A0\u2019\u20AD\u0153\u0154");
}

void TestWindows1252::sameAsQtConverter()
{
    QFETCH(QString, text);
    QStringDecoder decoder(codePageName);
    QStringEncoder encoder(codePageName);
    if (!decoder.isValid() || !encoder.isValid())
        QSKIP("This Qt has no converter for legacy code pages (built without ICU)");

    // A fresh decoder for each byte, so no state carries from one byte to the next.
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        QCOMPARE(Windows1252::decode(one), QStringDecoder(codePageName).decode(one));
    }
    // One character at a time, a surrogate pair together (Qt's encoder holds back a high
    // surrogate until its partner comes).
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Two units for a complete surrogate pair and one otherwise, so a lone surrogate goes
        // alone. "a😀b" is sent as 'a', the pair, then 'b'.
        const qsizetype units
            = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
        const QString one = text.mid(i, units);
        // Together with the loop's ++i, this steps past the low surrogate of a pair.
        i += units - 1;
        QCOMPARE(Windows1252::encode(one), QByteArray(QStringEncoder(codePageName).encode(one)));
    }
    // The whole text in one call must also match, catching any difference that only appears across
    // characters.
    QCOMPARE(Windows1252::encode(text), QByteArray(encoder.encode(text)));
}

QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
