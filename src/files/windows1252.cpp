#include "files/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstring>

namespace {

constexpr const char *codecName = "windows-1252";

// The code page's byte for each UTF-16 code unit, 0 for the units it cannot hold (and for NUL,
// which it holds as 0). Taken from the converter itself by decoding all 256 bytes, so no table
// of our own can drift from it; looking a byte up is what makes long pages quick to write.
const std::array<char, 0x10000> &byteOfUnit()
{
    static const std::array<char, 0x10000> table = [] {
        std::array<char, 0x10000> bytes {};
        QByteArray allBytes(256, '\0');
        for (int byte = 0; byte < 256; ++byte)
            allBytes[byte] = char(byte);
        const QString units = Windows1252::decode(allBytes);
        for (int byte = 0; byte < 256; ++byte)
            bytes[units.at(byte).unicode()] = char(byte);
        return bytes;
    }();
    return table;
}

bool fits(QChar ch)
{
    return ch.unicode() == 0 || byteOfUnit()[ch.unicode()] != 0;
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
    const std::array<char, 0x10000> &bytes = byteOfUnit();
    QByteArray result(text.size(), Qt::Uninitialized);
    char *out = result.data();
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char byte = bytes[ch.unicode()];
        if (byte != 0 || ch.unicode() == 0) {
            out[used++] = byte;
            continue;
        }
        char32_t codePoint = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(ch, text.at(i + 1));
            ++i;
        }
        const QByteArray ref = "&#x" + QByteArray::number(quint32(codePoint), 16).toUpper() + ';';
        // A reference is longer than the one or two units it stands for.
        result.resize(result.size() + ref.size());
        out = result.data();
        memcpy(out + used, ref.constData(), size_t(ref.size()));
        used += ref.size();
    }
    result.resize(used);
    return result;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(codecName);
    return decoder.decode(bytes);
}

} // namespace Windows1252
