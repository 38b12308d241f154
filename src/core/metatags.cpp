#include "core/metatags.h"

#include <deque>
#include <vector>

namespace {

// The output is gathered as pieces, most of them views into the input, and copied once into a
// string of its final size: with every box full it runs to megabytes, and building it tag by
// tag would copy it several times over.
class Pieces
{
public:
    void add(QStringView text) { m_pieces.push_back(text); }

    // A double quote typed into a value would end the quoted attribute early; everything else,
    // entities the user typed on purpose included, stays as typed.
    void addValue(const QString &text)
    {
        // Qt's replace searches character by character; most values hold no quote at all, and
        // the vectorised search tells so at once.
        if (!text.contains(QLatin1Char('"'))) {
            add(text);
            return;
        }
        QString &escaped = m_escaped.emplace_back(text);
        escaped.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        add(escaped);
    }

    // Every line but the first begins with the line break.
    void startLine()
    {
        if (!m_pieces.empty())
            add(u"\r\n");
    }

    void addNamedTag(QStringView name, const QString &value)
    {
        startLine();
        add(u"<meta name=\"");
        add(name);
        add(u"\" content=\"");
        addValue(value);
        add(u"\">");
    }

    void addNamedTag(QStringView name, const std::optional<QString> &value)
    {
        if (value)
            addNamedTag(name, *value);
    }

    void addLine(QStringView line)
    {
        startLine();
        add(line);
    }

    QString joined() const
    {
        qsizetype size = 0;
        for (QStringView piece : m_pieces)
            size += piece.size();
        QString text;
        text.reserve(size);
        for (QStringView piece : m_pieces)
            text += piece;
        return text;
    }

private:
    std::vector<QStringView> m_pieces;
    std::deque<QString> m_escaped; // a deque keeps them in place as it grows
};

} // namespace

QString composeMetaTags(const MetaTagInput &input)
{
    Pieces tags;

    // Every filled single box followed by ", ", then the further keywords unchanged, so a list
    // without further keywords keeps its trailing separator.
    tags.startLine();
    tags.add(u"<meta name=\"keywords\" content=\"");
    for (const QString &keyword : input.keywords) {
        if (!keyword.isEmpty()) {
            tags.addValue(keyword);
            tags.add(u", ");
        }
    }
    tags.addValue(input.furtherKeywords);
    tags.add(u"\">");

    tags.addNamedTag(u"description", input.description);
    tags.addNamedTag(u"author", input.author);
    tags.addNamedTag(u"generator", input.generator);
    tags.addNamedTag(u"rating", input.rating);
    if (input.robots)
        tags.addLine(u"<meta name=\"robots\" content=\"index,follow\">");
    tags.addNamedTag(u"publisher", input.publisher);
    tags.addNamedTag(u"copyright", input.copyright);
    tags.addNamedTag(u"page-topic", input.pageTopic);
    tags.addNamedTag(u"page-type", input.pageType);
    tags.addNamedTag(u"audience", input.audience);
    if (input.noCache)
        tags.addLine(u"<meta http-equiv=pragma content=no-cache>");
    if (input.redirectTarget) {
        tags.addLine(u"<meta http-equiv=refresh content=\"5; url=");
        tags.addValue(*input.redirectTarget);
        tags.add(u"\">");
    }
    if (input.german)
        tags.addLine(u"<meta http-equiv=language content=\"de\">");
    if (input.contentType)
        tags.addLine(
            u"<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">");
    return tags.joined();
}
