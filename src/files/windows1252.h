#pragma once

#include <QByteArray>
#include <QString>

// The German Windows code page, from a table of our own: the same on every platform and free of
// any converter library (Qt has legacy code pages only where it is built with ICU). The five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
// characters of the same number, as in the usual converters, so every byte sequence decodes and
// encodes back unchanged.
namespace Windows1252 {

// True when the character, or every character of the text, has a byte of its own in the code
// page.
bool canEncode(QChar ch);
bool canEncode(const QString &text);

// The bytes of text for which canEncode() holds; each other character (a surrogate pair counts
// as one) comes out as the substitute byte 0x1A, so use appendWithCharRefs() when the text may
// hold them.
QByteArray encode(const QString &text);

// Appends the bytes of text to out like encode(), but each character the code page cannot hold
// becomes an HTML numeric character reference of its code point ("中" gives "&#x4E2D;", a
// surrogate pair one reference).
void appendWithCharRefs(QByteArray &out, QStringView text);

QString decode(const QByteArray &bytes);

} // namespace Windows1252
