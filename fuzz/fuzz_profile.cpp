// Fuzz target of the profile files: arbitrary bytes read as a settings file, and its values
// written back, with one arbitrary value among them, the way a load and a save carry them.
//
// Input layout: byte 0 picks the key that gets the new value, byte 1 says how many of the last
// bytes are that value (as UTF-8), the bytes in between are the file.
//
// Properties: any bytes read without harm (the sanitizers watch); the written file is one
// section, a line a key, each line ending in CR LF and holding no other break, in Windows-1252
// without a byte order mark; and every value written reads back as itself.

#include "files/profile.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "profile property broken: %s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

const QString section = QStringLiteral("META Tag IT");

// The keys of a settings file.
QStringList settingsKeys()
{
    QStringList keys;
    for (int i = 0; i < 15; ++i)
        keys << QStringLiteral("KW%1").arg(i);
    keys << QStringLiteral("Extra KW") << QStringLiteral("Description") << QStringLiteral("AUTHOR")
         << QStringLiteral("GENERATOR") << QStringLiteral("RATING") << QStringLiteral("NOCACHE")
         << QStringLiteral("REFRESH");
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t choice = data[0];
    const std::size_t valueSize = std::min<std::size_t>(data[1], size - 2);
    const QByteArray file(
        reinterpret_cast<const char *>(data + 2), qsizetype(size - 2 - valueSize));
    const QString value = QString::fromUtf8(
        reinterpret_cast<const char *>(data + size - valueSize), qsizetype(valueSize));

    static const QStringList keys = settingsKeys();
    const ProfileDocument read = ProfileDocument::fromBytes(file);
    QList<std::pair<QString, QString>> keysAndValues;
    for (const QString &key : keys)
        keysAndValues.append({key, read.value(section, key).value_or(QString())});
    keysAndValues[choice % keys.size()].second = value;

    const QByteArray written = newProfileFile(section, keysAndValues);
    if (written.startsWith("\xEF\xBB\xBF") || written.startsWith("\xFF\xFE"))
        fail("the file begins with a byte order mark", QString::fromLatin1(written.toHex()));
    const qsizetype lines = keys.size() + 1;
    if (!written.endsWith("\r\n") || written.count("\r\n") != lines || written.count('\r') != lines
        || written.count('\n') != lines)
        fail("a value broke its line", QString::fromLatin1(written.toHex()));

    const ProfileDocument reread = ProfileDocument::fromBytes(written);
    for (const auto &[key, expected] : keysAndValues) {
        if (reread.value(section, key) != expected)
            fail("a value did not come back", key + QStringLiteral(": ") + expected);
    }
    return 0;
}
