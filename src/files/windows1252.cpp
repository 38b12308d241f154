#include "files/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <bitset>

namespace {

constexpr const char *codecName = "windows-1252";

// Which UTF-16 code units the code page can hold, taken from the converter itself by decoding
// all 256 bytes, so no table of our own can drift from what the converter does.
const std::bitset<0x10000> &encodableUnits()
{
    static const std::bitset<0x10000> units = [] {
        std::bitset<0x10000> set;
        QByteArray allBytes(256, '\0');
        for (int byte = 0; byte < 256; ++byte)
            allBytes[byte] = char(byte);
        for (const QChar ch : Windows1252::decode(allBytes))
            set.set(ch.unicode());
        return set;
    }();
    return units;
}

bool fits(QChar ch)
{
    return encodableUnits().test(ch.unicode());
}

} // namespace

namespace Windows1252 {

bool canEncode(const QString &text)
{
    for (const QChar ch : text) {
        if (!fits(ch))
            return false;
    }
    return true;
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(codecName);
    return encoder.encode(text);
}

QByteArray encodeWithCharRefs(const QString &text)
{
    QByteArray result;
    result.reserve(text.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            result += encode(text.mid(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (fits(ch))
            continue;
        flushRun(i);
        char32_t codePoint = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(ch, text.at(i + 1));
            ++i;
        }
        result += "&#x" + QByteArray::number(quint32(codePoint), 16).toUpper() + ';';
        runStart = i + 1;
    }
    flushRun(text.size());
    return result;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(codecName);
    return decoder.decode(bytes);
}

} // namespace Windows1252
