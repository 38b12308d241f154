#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Profile files ("INI" files) read the way the Windows profile functions read them, and
// written so that those functions read back what we wrote:
// - lines end in CR LF, LF or CR alone; a line whose first non-blank character is ';' is a
//   comment; one whose first non-blank character is '[' starts a section, named by the text up
//   to the first ']', or by the rest of the line when it has no ']';
// - "key=value" lines; a line without '=' is a key with an empty value;
// - section and key names match without regard to case; blanks, tabs and vertical tabs around
//   names and values do not count; when a section or a key appears twice, the first one counts;
// - one outer pair of matching quotes (" or ') is taken off a value.
//
// Encodings. A file is Windows-1252 unless it begins with a byte order mark:
// - FF FE: UTF-16 LE, which Windows reads and writes as well;
// - EF BB BF: UTF-8 when the rest is valid UTF-8, otherwise Windows-1252 after the mark (that
//   is what Windows writes into a file that held only the mark).
// Nothing else is taken for UTF-8, since German Windows-1252 text can be valid UTF-8 as well.
// Files are written in Windows-1252 without a mark, so Windows reads every plain value as it
// was; the values are written so that every one fits that code page (below).
//
// Values are kept so that every text comes back exactly, yet a plain value is written as
// plainly as Windows writes it:
// - A value with outer blanks, tabs or vertical tabs, or with a matching outer pair of quotes,
//   is written inside one more pair of double quotes, which Windows also takes off again.
// - A value holding CR or LF would break into lines of its own, and a second line such as
//   "AUTHOR=x" would turn into a key; a character outside Windows-1252 has no byte there. Such
//   a value is written escaped: the marker "\:", then the text with '\' as "\\", CR as "\r",
//   LF as "\n", and each character outside Windows-1252 as "\u{" + its code point in
//   hexadecimal + "}" (one code point for a character beyond U+FFFF: an emoji is "\u{1F600}",
//   not two halves). So "中\r\nGröße" is written as the bytes of "\:\u{4E2D}\r\nGröße" in
//   Windows-1252. A value that itself begins with the marker is escaped as well, so it does not
//   lose its first two characters on the way back. The quoting above then applies to the
//   escaped text like to any other. Every other value, and every other line, stays plain.
// - Reading undoes this in order: trim, take off one pair of quotes, and when the rest begins
//   with the marker, undo the escaping (a backslash before anything else, and a "\u{" without
//   one to six hex digits up to 10FFFF and a '}', stays as it is). Windows reads an escaped
//   value as its escaped text; a value written there that begins with "\:" may read differently
//   here, the escaped form's one limit.

// A profile file as read, to look its values up.
class ProfileDocument
{
public:
    // Windows-1252, UTF-16 LE or UTF-8 as the byte order mark says (see above).
    static ProfileDocument fromBytes(const QByteArray &bytes);

    // The value as it was written, nullopt when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

private:
    struct Range
    {
        qsizetype header = -1; // index of the section's header line, -1 when missing
        qsizetype end = -1;    // index of the next header line, or the line count
    };

    Range sectionRange(const QString &section) const;
    qsizetype keyLine(const Range &range, const QString &key) const;

    QList<QString> m_lines; // without their endings
};

// A new profile file of one section, its keys in the given order, each line ending in CR LF, in
// Windows-1252. The names are the caller's own and read back as themselves: no CR, LF or ']' in
// the section, no '=' in a key, no blanks around either, no key starting with '[' or ';'.
QByteArray newProfileFile(
    const QString &section, const QList<std::pair<QString, QString>> &keysAndValues);
