#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Profile files ("INI" files) read the way the Windows profile functions read them, and
// written so that those functions read back what we wrote:
// - lines end in CR LF, LF or CR alone; a line whose first non-blank character is ';' is a
//   comment; "[name]" starts a section, the name ending at the first ']';
// - "key=value" lines; a line without '=' is a key with an empty value;
// - section and key names match without regard to case; blanks and tabs around names and
//   values do not count; when a section or a key appears twice, the first one counts;
// - one outer pair of matching quotes (" or ') is taken off a value.
//
// Values are kept so that every text comes back exactly, yet a plain value is written as
// plainly as Windows writes it:
// - A value with outer blanks or tabs, or with a matching outer pair of quotes, is written
//   inside one more pair of double quotes, which Windows also takes off again.
// - A value holding CR or LF would break into lines of its own, and a second line such as
//   "AUTHOR=x" would turn into a key. Such a value is written escaped: the marker "\:", then
//   the text with '\' as "\\", CR as "\r" and LF as "\n". A value that itself begins with the
//   marker is escaped as well, so it does not lose its first two characters on the way back.
//   The quoting above then applies to the escaped text like to any other.
// - Reading undoes this in order: trim, take off one pair of quotes, and when the rest begins
//   with the marker, undo the escaping (a backslash before any other character stays as it is).
//   Files without line breaks in their values stay readable by Windows; only a value written
//   there that begins with "\:" would read differently here.
// - The file is Windows-1252 when all its text fits, otherwise UTF-8 without BOM. On reading,
//   a BOM or bytes that are valid UTF-8 and not plain ASCII mean UTF-8, anything else is
//   Windows-1252. Since a few Windows-1252 texts are valid UTF-8 as well ("Ã¤" is C3 A4, "ä" in
//   UTF-8), such a text is written in UTF-8 too, so it cannot come back changed.
// - Text that is not valid UTF-16 (a lone surrogate) cannot be stored.

// The lines of one profile file, kept as they are, so that changing one key leaves every other
// line as it was, byte for byte in a Windows-1252 file.
class ProfileDocument
{
public:
    // UTF-8 when it has a BOM or is valid UTF-8 that is not plain ASCII, else Windows-1252.
    static ProfileDocument fromBytes(const QByteArray &bytes);
    // Windows-1252 when every character fits (and cannot be mistaken for UTF-8), otherwise
    // UTF-8 without BOM. Lines keep their own endings; lines added here end in CR LF.
    QByteArray toBytes() const;

    // The value as it was given to setValue(), nullopt when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the key's line in place, or adds it at the end of its section (after the
    // section's last key), or adds the section at the end of the file. Does nothing for names
    // that a profile file cannot hold (see the two checks below).
    void setValue(const QString &section, const QString &key, const QString &value);

    // The sections, each once in its first spelling, in file order.
    QStringList sectionNames() const;
    // The keys of the section that counts, each once in its first spelling, in file order.
    QStringList keyNames(const QString &section) const;

    // A section name reads back as itself: no CR, LF or ']', no outer blanks or tabs.
    static bool isValidSectionName(const QString &name);
    // A key name reads back as itself: not empty, no CR, LF or '=', no outer blanks or tabs,
    // not starting with '[' or ';'.
    static bool isValidKeyName(const QString &name);

private:
    struct Line
    {
        QString text;
        QString ending; // "\r\n", "\n", "\r", or empty for a last line without one
    };
    struct Range
    {
        qsizetype header = -1; // index of the section's header line, -1 when missing
        qsizetype end = -1;    // index of the next header line, or the line count
    };

    Range sectionRange(const QString &section) const;
    qsizetype keyLine(const Range &range, const QString &key) const;
    void insertLine(qsizetype index, const QString &text);

    QList<Line> m_lines;
};

// The profile helpers of the program, on top of ProfileDocument.
namespace Module1 {

// Sets key=value in [section] of the file, creating the file and the section when missing
// and keeping every other line as it was. The file is replaced in one step, so on failure it
// stays as it was; then false, and *error (may be null) is a German sentence for the user.
bool WriteIni(const QString &path, const QString &section, const QString &key, const QString &value,
    QString *error = nullptr);

// The whole value of key in [section]; empty when the file, the section or the key is missing.
QString ReadIni(const QString &path, const QString &section, const QString &key);

} // namespace Module1
