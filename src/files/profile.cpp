#include "files/profile.h"

#include "files/windows1252.h"

#include <QStringDecoder>
#include <QStringView>

namespace {

const QByteArray utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray utf16LeBom = QByteArrayLiteral("\xFF\xFE");
const QString escapeMarker = QStringLiteral("\\:");

// What Windows skips around names and values: blank, tab and vertical tab.
bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\v';
}

bool isQuote(QChar ch)
{
    return ch == u'"' || ch == u'\'';
}

// Only blanks, tabs and vertical tabs: the profile rules trim nothing else.
QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool hasOuterQuotes(QStringView text)
{
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

// Each pair of bytes one code unit, as they stand; a lone last byte is damage, shown as such.
QString utf16LeText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size() / 2 + 1);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uchar(bytes.at(i)) | uchar(bytes.at(i + 1)) << 8));
    if (bytes.size() % 2 != 0)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

// Only a byte order mark chooses the encoding; nothing is guessed from the text.
QString fileText(const QByteArray &bytes)
{
    if (bytes.startsWith(utf16LeBom))
        return utf16LeText(QByteArrayView(bytes).sliced(utf16LeBom.size()));
    if (!bytes.startsWith(utf8Bom))
        return Windows1252::decode(bytes);
    const QByteArray rest = bytes.mid(utf8Bom.size());
    // Stateless, so that a sequence cut off at the end counts as an error too; a second mark
    // is text of the file, not dropped.
    QStringDecoder utf8(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(rest);
    // Not UTF-8 after all: what Windows writes behind a mark that stood alone in the file.
    return utf8.hasError() ? Windows1252::decode(rest) : text;
}

bool needsEscaping(const QString &value)
{
    return value.contains(u'\r') || value.contains(u'\n') || value.startsWith(escapeMarker)
        || !Windows1252::canEncode(value);
}

QString codePointEscape(char32_t codePoint)
{
    return QStringLiteral("\\u{") + QString::number(quint32(codePoint), 16).toUpper() + u'}';
}

QString escaped(const QString &value)
{
    QString result = escapeMarker;
    result.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        if (ch == u'\\') {
            result += QStringLiteral("\\\\");
        } else if (ch == u'\r') {
            result += QStringLiteral("\\r");
        } else if (ch == u'\n') {
            result += QStringLiteral("\\n");
        } else if (ch.isHighSurrogate() && i + 1 < value.size()
            && value.at(i + 1).isLowSurrogate()) {
            result += codePointEscape(QChar::surrogateToUcs4(ch, value.at(i + 1)));
            ++i;
        } else if (!Windows1252::canEncode(ch)) {
            // Also a lone surrogate, by its own number, so that it too comes back.
            result += codePointEscape(ch.unicode());
        } else {
            result += ch;
        }
    }
    return result;
}

int hexDigit(QChar ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch.unicode() - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch.unicode() - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch.unicode() - u'a' + 10;
    return -1;
}

// The length of the "\u{HEX}" at the start of text, 0 when there is none; *codePoint its value.
qsizetype codePointEscapeSize(QStringView text, char32_t *codePoint)
{
    const QStringView opening = u"\\u{";
    if (!text.startsWith(opening))
        return 0;
    const qsizetype digitsFrom = opening.size();
    char32_t value = 0;
    qsizetype i = digitsFrom;
    for (; i < text.size() && i < digitsFrom + 6; ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            break;
        value = value * 16 + char32_t(digit);
    }
    if (i == digitsFrom || i >= text.size() || text.at(i) != u'}' || value > 0x10FFFF)
        return 0;
    *codePoint = value;
    return i + 1;
}

QString unescaped(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        char32_t codePoint = 0;
        if (ch == u'\\' && (next == u'\\' || next == u'r' || next == u'n')) {
            result += next == u'r' ? u'\r' : next == u'n' ? u'\n' : u'\\';
            ++i;
        } else if (const qsizetype size = codePointEscapeSize(text.mid(i), &codePoint)) {
            if (QChar::requiresSurrogates(codePoint)) {
                result += QChar(QChar::highSurrogate(codePoint));
                result += QChar(QChar::lowSurrogate(codePoint));
            } else {
                result += QChar(char16_t(codePoint));
            }
            i += size - 1;
        } else {
            result += ch;
        }
    }
    return result;
}

// The text after '=' for a value; see the header for the representation.
QString storedValue(const QString &value)
{
    QString text = needsEscaping(value) ? escaped(value) : value;
    if (!text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()) || hasOuterQuotes(text)))
        text = u'"' + text + u'"';
    return text;
}

QString readValue(QStringView stored)
{
    QStringView text = trimmed(stored);
    if (hasOuterQuotes(text))
        text = text.mid(1, text.size() - 2);
    if (text.startsWith(escapeMarker))
        return unescaped(text.mid(escapeMarker.size()));
    return text.toString();
}

// What one line of a profile file is.
struct ParsedLine
{
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QStringView name;
    QStringView value; // the text after '=', untrimmed; empty for a line without '='
};

ParsedLine parse(QStringView line)
{
    const QStringView text = trimmed(line);
    if (text.isEmpty() || text.front() == u';')
        return {};
    if (text.front() == u'[') {
        // Without ']' the rest of the line names the section, as on Windows.
        const qsizetype close = text.indexOf(u']');
        const QStringView name = close < 0 ? text.mid(1) : text.mid(1, close - 1);
        return {ParsedLine::Section, trimmed(name), {}};
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return {ParsedLine::Key, text, {}};
    const QStringView name = trimmed(text.left(equals));
    if (name.isEmpty())
        return {};
    return {ParsedLine::Key, name, text.mid(equals + 1)};
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ProfileDocument ProfileDocument::fromBytes(const QByteArray &bytes)
{
    const QString text = fileText(bytes);
    ProfileDocument document;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        document.m_lines.append(text.mid(start, i - start));
        if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        document.m_lines.append(text.mid(start));
    return document;
}

ProfileDocument::Range ProfileDocument::sectionRange(const QString &section) const
{
    Range range;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parse(m_lines.at(i));
        if (parsed.kind != ParsedLine::Section)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(parsed.name, section))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = m_lines.size();
    return range;
}

qsizetype ProfileDocument::keyLine(const Range &range, const QString &key) const
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const ParsedLine parsed = parse(m_lines.at(i));
        if (parsed.kind == ParsedLine::Key && sameName(parsed.name, key))
            return i;
    }
    return -1;
}

std::optional<QString> ProfileDocument::value(const QString &section, const QString &key) const
{
    const Range range = sectionRange(section);
    if (range.header < 0)
        return std::nullopt;
    const qsizetype index = keyLine(range, key);
    if (index < 0)
        return std::nullopt;
    return readValue(parse(m_lines.at(index)).value);
}

QByteArray newProfileFile(
    const QString &section, const QList<std::pair<QString, QString>> &keysAndValues)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = u'[' + section + u']' + crlf;
    for (const auto &[key, value] : keysAndValues)
        text += key + u'=' + storedValue(value) + crlf;
    return Windows1252::encode(text);
}
