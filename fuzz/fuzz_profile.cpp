// Fuzz target of the profile reader: arbitrary bytes as a profile file, one key changed, and
// the file written back must read as the same entries with only that key changed.
//
// Input layout: byte 0 picks the key to change, byte 1 says how many of the last bytes are
// the new value (as UTF-8), the bytes in between are the file.
//
// A second property: setting a value never turns a Windows-1252 file into UTF-16.

#include "files/profile.h"

#include <QList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Section
{
    QString name;
    QList<std::pair<QString, QString>> entries; // key and value, as the lookups return them
};
using Snapshot = QList<Section>;

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "profile property broken: %s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Everything a caller can see of the document through its lookups.
Snapshot snapshot(const ProfileDocument &document)
{
    Snapshot result;
    for (const QString &section : document.sectionNames()) {
        Section visible {section, {}};
        for (const QString &key : document.keyNames(section)) {
            const std::optional<QString> value = document.value(section, key);
            if (!value)
                fail("a listed key has no value", section + u'/' + key);
            visible.entries.append({key, *value});
        }
        result.append(visible);
    }
    return result;
}

// What the snapshot must become when key is set to value in section.
Snapshot withValue(
    Snapshot expected, const QString &section, const QString &key, const QString &value)
{
    for (Section &visible : expected) {
        if (!sameName(visible.name, section))
            continue;
        for (auto &entry : visible.entries) {
            if (sameName(entry.first, key)) {
                entry.second = value;
                return expected;
            }
        }
        visible.entries.append({key, value});
        return expected;
    }
    expected.append({section, {{key, value}}});
    return expected;
}

QString describe(const Snapshot &snapshot)
{
    QString text;
    for (const Section &section : snapshot) {
        text += u'[' + section.name + QStringLiteral("]\n");
        for (const auto &entry : section.entries)
            text += entry.first + QStringLiteral(" = <") + entry.second + QStringLiteral(">\n");
    }
    return text;
}

bool operator==(const Section &a, const Section &b)
{
    return a.name == b.name && a.entries == b.entries;
}

void expectSame(const Snapshot &actual, const Snapshot &expected, const char *what)
{
    if (!(actual == expected))
        fail(what,
            QStringLiteral("\nexpected:\n%1actual:\n%2").arg(describe(expected), describe(actual)));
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

    const ProfileDocument before = ProfileDocument::fromBytes(file);
    const Snapshot seen = snapshot(before);
    expectSame(snapshot(ProfileDocument::fromBytes(before.toBytes())), seen,
        "writing the file unchanged changed what it reads as");

    // An existing section and key when the choice asks for one, else our own names.
    QString section = QStringLiteral("META Tag IT");
    QString key = QStringLiteral("Description");
    if ((choice & 1) && !seen.isEmpty()) {
        const Section &picked = seen.at((choice >> 2) % seen.size());
        section = picked.name;
        if ((choice & 2) && !picked.entries.isEmpty())
            key = picked.entries.at((choice >> 5) % picked.entries.size()).first;
    }

    ProfileDocument after = before;
    after.setValue(section, key, value);
    const QByteArray written = after.toBytes();
    const ProfileDocument reread = ProfileDocument::fromBytes(written);

    if (reread.value(section, key) != value)
        fail("the value set did not come back", value);
    expectSame(
        snapshot(reread), withValue(seen, section, key, value), "setting one key changed another");
    if (reread.toBytes() != written)
        fail("the written file does not write back the same", QString::fromLatin1(written.toHex()));
    // Any value fits Windows-1252 once escaped: only text kept from the file may need UTF-16.
    const QByteArray utf16Mark = QByteArrayLiteral("\xFF\xFE");
    if (written.startsWith(utf16Mark) && !before.toBytes().startsWith(utf16Mark))
        fail("the value set turned the file into UTF-16", value);
    return 0;
}
