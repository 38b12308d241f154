#include "files/profile.h"

#include "files/fileaccess.h"
#include "files/windows1252.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>

namespace {

const QByteArray utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QString escapeMarker = QStringLiteral("\\:");

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

bool isQuote(QChar ch)
{
    return ch == u'"' || ch == u'\'';
}

// Only blanks and tabs: the profile rules trim nothing else.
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

bool isAscii(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (uchar(byte) >= 0x80)
            return false;
    }
    return true;
}

bool isValidUtf8(const QByteArray &bytes)
{
    // Any invalid sequence turns into U+FFFD, whose bytes differ from what stood there.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

bool readsAsUtf8(const QByteArray &bytes)
{
    return bytes.startsWith(utf8Bom) || (!isAscii(bytes) && isValidUtf8(bytes));
}

QString escaped(const QString &value)
{
    QString result = escapeMarker;
    result.reserve(value.size() + 8);
    for (const QChar ch : value) {
        if (ch == u'\\')
            result += QStringLiteral("\\\\");
        else if (ch == u'\r')
            result += QStringLiteral("\\r");
        else if (ch == u'\n')
            result += QStringLiteral("\\n");
        else
            result += ch;
    }
    return result;
}

QString unescaped(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (ch == u'\\' && (next == u'\\' || next == u'r' || next == u'n')) {
            result += next == u'r' ? u'\r' : next == u'n' ? u'\n' : u'\\';
            ++i;
        } else {
            result += ch;
        }
    }
    return result;
}

// The text after '=' for a value; see the header for the representation.
QString storedValue(const QString &value)
{
    const bool breaksLines = value.contains(u'\r') || value.contains(u'\n');
    QString text = breaksLines || value.startsWith(escapeMarker) ? escaped(value) : value;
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
        const qsizetype close = text.indexOf(u']');
        // Without ']' the line is neither a section nor a key: a key named "[…" could turn
        // into a header once a value with ']' is written behind it.
        if (close < 0)
            return {};
        return {ParsedLine::Section, trimmed(text.mid(1, close - 1)), {}};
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

void appendUnique(QStringList &names, QStringView name)
{
    for (const QString &known : names) {
        if (sameName(known, name))
            return;
    }
    names.append(name.toString());
}

} // namespace

ProfileDocument ProfileDocument::fromBytes(const QByteArray &bytes)
{
    QString text;
    if (readsAsUtf8(bytes)) {
        QStringDecoder utf8(QStringConverter::Utf8); // drops one leading BOM, no more
        text = utf8.decode(bytes);
    } else {
        text = Windows1252::decode(bytes);
    }

    ProfileDocument document;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        const qsizetype endingSize
            = ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
        document.m_lines.append({text.mid(start, i - start), text.mid(i, endingSize)});
        i += endingSize - 1;
        start = i + 1;
    }
    if (start < text.size())
        document.m_lines.append({text.mid(start), QString()});
    return document;
}

QByteArray ProfileDocument::toBytes() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + line.ending;
    if (Windows1252::canEncode(text)) {
        QByteArray bytes = Windows1252::encode(text);
        if (!readsAsUtf8(bytes))
            return bytes;
    }
    // Reading drops one BOM, so text that begins with U+FEFF needs one in front of it.
    const QByteArray bom = text.startsWith(QChar(0xFEFF)) ? utf8Bom : QByteArray();
    return bom + text.toUtf8();
}

ProfileDocument::Range ProfileDocument::sectionRange(const QString &section) const
{
    Range range;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parse(m_lines.at(i).text);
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
        const ParsedLine parsed = parse(m_lines.at(i).text);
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
    return readValue(parse(m_lines.at(index).text).value);
}

void ProfileDocument::insertLine(qsizetype index, const QString &text)
{
    // The line before may be the file's last one, without an ending of its own.
    if (index > 0 && m_lines[index - 1].ending.isEmpty())
        m_lines[index - 1].ending = QStringLiteral("\r\n");
    m_lines.insert(index, {text, QStringLiteral("\r\n")});
}

void ProfileDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    if (!isValidSectionName(section) || !isValidKeyName(key))
        return;
    const Range range = sectionRange(section);
    if (range.header < 0) {
        insertLine(m_lines.size(), u'[' + section + u']');
        insertLine(m_lines.size(), key + u'=' + storedValue(value));
        return;
    }
    const qsizetype index = keyLine(range, key);
    if (index >= 0) {
        // The name stays as the file spells it; only the value changes.
        const QString name = parse(m_lines.at(index).text).name.toString();
        m_lines[index].text = name + u'=' + storedValue(value);
        return;
    }
    qsizetype after = range.header;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (parse(m_lines.at(i).text).kind == ParsedLine::Key)
            after = i;
    }
    insertLine(after + 1, key + u'=' + storedValue(value));
}

QStringList ProfileDocument::sectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        const ParsedLine parsed = parse(line.text);
        if (parsed.kind == ParsedLine::Section)
            appendUnique(names, parsed.name);
    }
    return names;
}

QStringList ProfileDocument::keyNames(const QString &section) const
{
    QStringList names;
    const Range range = sectionRange(section);
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        const ParsedLine parsed = parse(m_lines.at(i).text);
        if (parsed.kind == ParsedLine::Key)
            appendUnique(names, parsed.name);
    }
    return names;
}

bool ProfileDocument::isValidSectionName(const QString &name)
{
    return trimmed(name).size() == name.size() && !name.contains(u'\r') && !name.contains(u'\n')
        && !name.contains(u']');
}

bool ProfileDocument::isValidKeyName(const QString &name)
{
    return !name.isEmpty() && trimmed(name).size() == name.size() && !name.contains(u'\r')
        && !name.contains(u'\n') && !name.contains(u'=') && !name.startsWith(u'[')
        && !name.startsWith(u';');
}

namespace Module1 {

bool WriteIni(const QString &path, const QString &section, const QString &key, const QString &value,
    QString *error)
{
    if (!ProfileDocument::isValidSectionName(section) || !ProfileDocument::isValidKeyName(key)) {
        if (error) {
            *error = FileAccess::sentence(FileAccess::Action::Write, path,
                QStringLiteral("der Abschnitt „%1“ oder der Schlüssel „%2“ keinen gültigen "
                               "Namen hat")
                    .arg(section, key));
        }
        return false;
    }
    ProfileDocument document;
    if (QFileInfo(path).isFile()) {
        const std::optional<QByteArray> bytes = FileAccess::readWholeFile(path, error);
        if (!bytes)
            return false;
        document = ProfileDocument::fromBytes(*bytes);
    }
    document.setValue(section, key, value);
    return FileAccess::replaceWholeFile(path, document.toBytes(), error);
}

QString ReadIni(const QString &path, const QString &section, const QString &key)
{
    const std::optional<QByteArray> bytes = FileAccess::readWholeFile(path, nullptr);
    if (!bytes)
        return QString();
    return ProfileDocument::fromBytes(*bytes).value(section, key).value_or(QString());
}

} // namespace Module1
