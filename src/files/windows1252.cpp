#include "files/windows1252.h"

#include <array>
#include <cstring>

namespace {

// The characters of the bytes 0x80 to 0x9F; every other byte is the Latin-1 character of the
// same number. The undefined bytes keep their control characters.
constexpr char16_t unitsFrom0x80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// ASCII's SUB, what converters write for a character the code page lacks.
constexpr char substitute = 0x1A;

char16_t unitOfByte(uchar byte)
{
    return byte >= 0x80 && byte < 0xA0 ? unitsFrom0x80[byte - 0x80] : char16_t(byte);
}

// The code page's byte for each UTF-16 code unit, 0 for the units it cannot hold (and for NUL,
// which it holds as 0); looking a byte up is what makes long pages quick to write.
const std::array<char, 0x10000> &byteOfUnit()
{
    static const std::array<char, 0x10000> table = [] {
        std::array<char, 0x10000> bytes {};
        for (int byte = 0; byte < 256; ++byte)
            bytes[unitOfByte(uchar(byte))] = char(byte);
        return bytes;
    }();
    return table;
}

bool startsPair(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

} // namespace

namespace Windows1252 {

bool canEncode(QChar ch)
{
    return ch.unicode() == 0 || byteOfUnit()[ch.unicode()] != 0;
}

bool canEncode(const QString &text)
{
    for (const QChar ch : text) {
        if (!canEncode(ch))
            return false;
    }
    return true;
}

QByteArray encode(const QString &text)
{
    const std::array<char, 0x10000> &bytes = byteOfUnit();
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (canEncode(ch)) {
            result.append(bytes[ch.unicode()]);
            continue;
        }
        if (startsPair(text, i))
            ++i;
        result.append(substitute);
    }
    return result;
}

void appendWithCharRefs(QByteArray &out, QStringView text)
{
    const std::array<char, 0x10000> &bytes = byteOfUnit();
    qsizetype used = out.size();
    out.resize(used + text.size());
    char *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char byte = bytes[ch.unicode()];
        if (byte != 0 || ch.unicode() == 0) {
            to[used++] = byte;
            continue;
        }
        char32_t codePoint = ch.unicode();
        if (startsPair(text, i)) {
            codePoint = QChar::surrogateToUcs4(ch, text[i + 1]);
            ++i;
        }
        const QByteArray ref = "&#x" + QByteArray::number(quint32(codePoint), 16).toUpper() + ';';
        // A reference is longer than the one or two units it stands for.
        out.resize(out.size() + ref.size());
        to = out.data();
        memcpy(to + used, ref.constData(), size_t(ref.size()));
        used += ref.size();
    }
    out.resize(used);
}

QString decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(unitOfByte(uchar(bytes.at(i))));
    return text;
}

} // namespace Windows1252
