/*
 * Loads and saves TagSettings as a profile file with the single section "META Tag IT". Loading
 * reads the whole file, parses it into a ProfileDocument and looks each key up in that section; a
 * missing key reads as empty text. Optional fields become nullopt when their text is empty. Saving
 * gathers the keys in a fixed order into a list, builds one new file with newProfileFile and hands
 * it to replaceWholeFile, which returns the result and sets *error on failure.
 */
#include "files/tagsettings.h"

#include "files/fileaccess.h"
#include "files/profile.h"

namespace {

QString section()
{
    return QStringLiteral("META Tag IT");
}

QString keywordKey(int index)
{
    return QStringLiteral("KW%1").arg(index);
}

// Optional sign and decimal digits that fit an int; anything else is no whole number.
std::optional<int> wholeNumber(const QString &text)
{
    // A sign alone, or empty text, leaves no digits: size equals digitsFrom, so nullopt.
    const qsizetype digitsFrom = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (text.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    // The digit check lets through numbers too large for an int, such as "99999999999"; toInt then
    // reports not ok, giving nullopt.
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

std::optional<TagSettings> TagSettings::loadFromFile(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = FileAccess::readWholeFile(path, error);
    if (!bytes)
        return std::nullopt;
    const ProfileDocument document = ProfileDocument::fromBytes(*bytes);
    const auto text
        = [&](const QString &key) { return document.value(section(), key).value_or(QString()); };
    // An "AUTHOR=" line with nothing after it loads the same as no line at all.
    const auto option = [&](const QString &key) -> std::optional<QString> {
        QString value = text(key);
        if (value.isEmpty())
            return std::nullopt;
        return value;
    };

    TagSettings settings;
    for (int i = 0; i < keywordCount; ++i)
        settings.keywords[i] = text(keywordKey(i));
    settings.furtherKeywords = text(QStringLiteral("Extra KW"));
    settings.description = text(QStringLiteral("Description"));
    settings.author = option(QStringLiteral("AUTHOR"));
    settings.generator = option(QStringLiteral("GENERATOR"));
    // A missing or empty RATING leaves rating nullopt, while "abc" or "+" loads as -1.
    if (const std::optional<QString> rating = option(QStringLiteral("RATING")))
        settings.rating = wholeNumber(*rating).value_or(-1);
    settings.noCache = option(QStringLiteral("NOCACHE")).has_value();
    settings.redirectTarget = option(QStringLiteral("REFRESH"));
    return settings;
}

bool TagSettings::saveToFile(const QString &path, QString *error) const
{
    QList<std::pair<QString, QString>> keysAndValues;
    const auto write = [&](const QString &key, const QString &value) {
        keysAndValues.append({key, value});
    };
    const auto writeOption = [&](const QString &key, const std::optional<QString> &value) {
        if (value)
            write(key, *value);
    };

    for (int i = 0; i < keywordCount; ++i)
        write(keywordKey(i), keywords[i]);
    write(QStringLiteral("Extra KW"), furtherKeywords);
    write(QStringLiteral("Description"), description);
    writeOption(QStringLiteral("AUTHOR"), author);
    writeOption(QStringLiteral("GENERATOR"), generator);
    // A rating of -1 is written as "-1" and loads back as -1.
    if (rating)
        write(QStringLiteral("RATING"), QString::number(*rating));
    if (noCache)
        write(QStringLiteral("NOCACHE"), QStringLiteral("Y"));
    writeOption(QStringLiteral("REFRESH"), redirectTarget);
    return FileAccess::replaceWholeFile(path, newProfileFile(section(), keysAndValues), error);
}
