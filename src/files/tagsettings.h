#pragma once

#include <QString>
#include <array>
#include <optional>

// The tag settings file (.met): a profile file with the one section "META Tag IT" that keeps
// the keywords, the description and four of the options. An optional field is present on
// saving exactly when its switch is ticked, and present after loading exactly when the file
// holds a non-empty value for it.
struct TagSettings
{
    static constexpr int keywordCount = 15;

    std::array<QString, keywordCount> keywords; // "KW0" .. "KW14"
    QString furtherKeywords;                    // "Extra KW"
    QString description;                        // "Description"
    std::optional<QString> author;              // "AUTHOR"
    std::optional<QString> generator;           // "GENERATOR"
    // "RATING": the position in the rating list, -1 for no selection. A value that is not a
    // whole number loads as -1; whether the list has that position is for the caller to check.
    std::optional<int> rating;
    bool noCache = false; // "NOCACHE", written as "Y"; any non-empty value loads as true
    std::optional<QString> redirectTarget; // "REFRESH"

    // nullopt and *error (may be null, a German sentence naming the file and the reason) when
    // the file is missing or cannot be read; the caller then leaves everything as it was.
    static std::optional<TagSettings> loadFromFile(const QString &path, QString *error);

    // Writes the keys in the order above, the options only when present. The new file is
    // written beside the old one and replaces it in one step: on failure the old file stays
    // byte for byte, and *error (may be null) is a German sentence naming the file and reason.
    bool saveToFile(const QString &path, QString *error) const;
};
