#pragma once

#include <QByteArray>
#include <QString>

// The German Windows code page, as Qt's ICU-backed converter knows it (the encoding of long
// page texts looks bytes up in a table read off that converter). The converter maps
// the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the control
// characters of the same number, so every byte sequence decodes and encodes back unchanged.
namespace Windows1252 {

// True when every character of the text has a byte of its own in the code page.
bool canEncode(const QString &text);

// The bytes of text for which canEncode() holds; other characters come out as the
// converter's substitution byte, so use encodeWithCharRefs() when the text may hold them.
QByteArray encode(const QString &text);

// Like encode(), but each character the code page cannot hold becomes an HTML numeric
// character reference of its code point ("中" gives "&#x4E2D;", a surrogate pair one reference).
QByteArray encodeWithCharRefs(const QString &text);

QString decode(const QByteArray &bytes);

} // namespace Windows1252
