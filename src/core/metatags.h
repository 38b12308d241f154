#pragma once

#include <QString>
#include <array>
#include <optional>

// Everything the composer reads, as plain values. An optional field holds a value exactly
// when its switch is ticked; the four fixed lines only need their switch.
struct MetaTagInput
{
    static constexpr int keywordCount = 15;

    std::array<QString, keywordCount> keywords; // one keyword a box, empty boxes skipped
    QString furtherKeywords;                    // appended to the list unchanged
    QString description;

    std::optional<QString> author;
    std::optional<QString> generator;
    std::optional<QString> rating;
    bool robots = false;
    std::optional<QString> publisher;
    std::optional<QString> copyright;
    std::optional<QString> pageTopic;
    std::optional<QString> pageType;
    std::optional<QString> audience;
    bool noCache = false;
    std::optional<QString> redirectTarget;
    bool german = false;
    bool contentType = false;
};

// The META tags for the input, one tag a line, CR LF between lines and none after the last.
QString composeMetaTags(const MetaTagInput &input);
