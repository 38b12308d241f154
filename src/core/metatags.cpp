#include "core/metatags.h"

#include <QStringList>

namespace {

// A double quote typed into a value would end the quoted attribute early; everything else,
// entities the user typed on purpose included, stays as typed.
QString attributeValue(const QString &text)
{
    // Qt's replace searches character by character; most values hold no quote at all, and the
    // vectorised search tells so at once.
    if (!text.contains(QLatin1Char('"')))
        return text;
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return escaped;
}

QString namedTag(const QString &name, const QString &value)
{
    return QLatin1String("<meta name=\"") + name + QLatin1String("\" content=\"")
        + attributeValue(value) + QLatin1String("\">");
}

void addNamedTag(QStringList &lines, const char *name, const std::optional<QString> &value)
{
    if (value)
        lines << namedTag(QLatin1String(name), *value);
}

// Every filled single box followed by ", ", then the further keywords unchanged, so a
// list without further keywords keeps its trailing separator.
QString keywordList(const MetaTagInput &input)
{
    QString list;
    for (const QString &keyword : input.keywords) {
        if (!keyword.isEmpty())
            list += keyword + QLatin1String(", ");
    }
    return list + input.furtherKeywords;
}

} // namespace

QString composeMetaTags(const MetaTagInput &input)
{
    QStringList lines;
    lines << namedTag(QStringLiteral("keywords"), keywordList(input));
    lines << namedTag(QStringLiteral("description"), input.description);
    addNamedTag(lines, "author", input.author);
    addNamedTag(lines, "generator", input.generator);
    addNamedTag(lines, "rating", input.rating);
    if (input.robots)
        lines << namedTag(QStringLiteral("robots"), QStringLiteral("index,follow"));
    addNamedTag(lines, "publisher", input.publisher);
    addNamedTag(lines, "copyright", input.copyright);
    addNamedTag(lines, "page-topic", input.pageTopic);
    addNamedTag(lines, "page-type", input.pageType);
    addNamedTag(lines, "audience", input.audience);
    if (input.noCache)
        lines << QStringLiteral("<meta http-equiv=pragma content=no-cache>");
    if (input.redirectTarget) {
        lines << QLatin1String("<meta http-equiv=refresh content=\"5; url=")
                + attributeValue(*input.redirectTarget) + QLatin1String("\">");
    }
    if (input.german)
        lines << QStringLiteral("<meta http-equiv=language content=\"de\">");
    if (input.contentType) {
        lines << QStringLiteral(
            "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">");
    }
    return lines.join(QLatin1String("\r\n"));
}
