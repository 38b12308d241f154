#include "core/metatags.h"

#include <QStringBuilder>
#include <QStringList>

namespace {

// A double quote typed into a value would end the quoted attribute early; everything else,
// entities the user typed on purpose included, stays as typed.
QString escapeDoubleQuotes(QString value)
{
    // Most values hold no quote: the vectorised search says so at once, where replace would
    // look at one character at a time.
    if (value.contains(QLatin1Char('"')))
        value.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return value;
}

QString namedTag(QStringView name, const QString &value)
{
    return u"<meta name=\"" % name % u"\" content=\"" % escapeDoubleQuotes(value) % u"\">";
}

void addNamedTag(QStringList &lines, QStringView name, const std::optional<QString> &value)
{
    if (value)
        lines << namedTag(name, *value);
}

} // namespace

QString composeMetaTags(const MetaTagInput &input)
{
    // Every filled single box followed by ", ", then the further keywords unchanged, so a list
    // without further keywords keeps its trailing separator.
    QString keywords;
    for (const QString &keyword : input.keywords) {
        if (!keyword.isEmpty())
            keywords += keyword % u", ";
    }
    keywords += input.furtherKeywords;

    QStringList lines;
    lines << namedTag(u"keywords", keywords);
    lines << namedTag(u"description", input.description);
    addNamedTag(lines, u"author", input.author);
    addNamedTag(lines, u"generator", input.generator);
    addNamedTag(lines, u"rating", input.rating);
    if (input.robots)
        lines << QStringLiteral("<meta name=\"robots\" content=\"index,follow\">");
    addNamedTag(lines, u"publisher", input.publisher);
    addNamedTag(lines, u"copyright", input.copyright);
    addNamedTag(lines, u"page-topic", input.pageTopic);
    addNamedTag(lines, u"page-type", input.pageType);
    addNamedTag(lines, u"audience", input.audience);
    if (input.noCache)
        lines << QStringLiteral("<meta http-equiv=pragma content=no-cache>");
    if (input.redirectTarget)
        lines << u"<meta http-equiv=refresh content=\"5; url="
                % escapeDoubleQuotes(*input.redirectTarget) % u"\">";
    if (input.german)
        lines << QStringLiteral("<meta http-equiv=language content=\"de\">");
    if (input.contentType)
        lines << QStringLiteral(
            "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">");
    return lines.join(QStringLiteral("\r\n"));
}
