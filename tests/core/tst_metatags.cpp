/*
 * Checks composeMetaTags against exact expected text with a data-driven test, in which each row
 * builds one MetaTagInput and the whole output must match. The rows fix that keywords and
 * description appear in every row, and in what fixed order the optional tags follow. They also fix
 * how keyword boxes and further keywords are joined with ", ", that only double quotes are
 * escaped, and that values are neither trimmed nor shortened.
 */
#include "core/metatags.h"

#include <QtTest>

// Registering the input type lets addColumn and QFETCH carry it as a column value.
Q_DECLARE_METATYPE(MetaTagInput)

class TestMetaTags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compose_data();
    void compose();
};

namespace {

// Only the generator is filled in, so the row built from this input expects exactly three tags.
MetaTagInput startingInput()
{
    MetaTagInput input;
    input.generator = QStringLiteral("Quendrak - Veltrix");
    return input;
}

// The expected tags are joined with CR LF and no trailing break, which is the line ending
// composeMetaTags has to produce.
QString lines(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *line : list)
        result << QString::fromUtf8(line);
    return result.join(QStringLiteral("\r\n"));
}

} // namespace

void TestMetaTags::compose_data()
{
    QTest::addColumn<MetaTagInput>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("starting inputs") << startingInput()
                                     << lines({"<meta name=\"keywords\" content=\"\">",
                                            "<meta name=\"description\" content=\"\">",
                                            "<meta name=\"generator\" content=\"Quendrak - "
                                            "Veltrix\">"});

    // A default input leaves the generator empty, and then no generator tag appears at all, unlike
    // in the row above.
    QTest::newRow("all empty, nothing ticked") << MetaTagInput()
                                               << lines({"<meta name=\"keywords\" content=\"\">",
                                                      "<meta name=\"description\" content=\"\">"});
    {
        MetaTagInput input;
        // A separator follows every filled box, so "web, seite, " keeps its last one when no
        // further keywords come after it.
        input.keywords[2] = QStringLiteral("web");
        input.keywords[9] = QStringLiteral("seite");
        QTest::newRow("boxes 2 and 9 keep the trailing separator")
            << input
            << lines({"<meta name=\"keywords\" content=\"web, seite, \">",
                   "<meta name=\"description\" content=\"\">"});
    }
    {
        MetaTagInput input;
        input.keywords[0] = QStringLiteral("a");
        input.keywords[3] = QStringLiteral("b");
        // The further keywords follow the boxes and are copied exactly as they stand.
        input.furtherKeywords = QStringLiteral("c, d");
        QTest::newRow("single boxes then further keywords")
            << input
            << lines({"<meta name=\"keywords\" content=\"a, b, c, d\">",
                   "<meta name=\"description\" content=\"\">"});
    }
    {
        MetaTagInput input;
        // With no box filled, nothing comes before the further keywords.
        input.furtherKeywords = QStringLiteral("nur, hier");
        QTest::newRow("further keywords alone have no leading separator")
            << input
            << lines({"<meta name=\"keywords\" content=\"nur, hier\">",
                   "<meta name=\"description\" content=\"\">"});
    }
    {
        MetaTagInput input;
        // Blanks are not trimmed, so this box counts as filled and brings its separator.
        input.keywords[4] = QStringLiteral("   ");
        QTest::newRow("a box of blanks counts as filled")
            << input
            << lines({"<meta name=\"keywords\" content=\"   , \">",
                   "<meta name=\"description\" content=\"\">"});
    }
    {
        MetaTagInput input;
        input.keywords[0] = QStringLiteral("k");
        // Each optional tag appears once, after keywords and description, in the order listed
        // below. Robots, no-cache, German and content-type each produce fixed content, and the
        // redirect target is prefixed with "5; url=".
        input.description = QStringLiteral("Beschreibung");
        input.author = QStringLiteral("Autorin");
        input.generator = QStringLiteral("Gen");
        input.rating = QStringLiteral("general");
        input.robots = true;
        input.publisher = QStringLiteral("Verlag");
        input.copyright = QStringLiteral("(c) 2026");
        input.pageTopic = QStringLiteral("Thema");
        input.pageType = QStringLiteral("Typ");
        input.audience = QStringLiteral("alle");
        input.noCache = true;
        input.redirectTarget = QStringLiteral("http://www.example.org/");
        input.german = true;
        input.contentType = true;
        QTest::newRow("all thirteen options, in fixed order")
            << input
            << lines({
                   "<meta name=\"keywords\" content=\"k, \">",
                   "<meta name=\"description\" content=\"Beschreibung\">",
                   "<meta name=\"author\" content=\"Autorin\">",
                   "<meta name=\"generator\" content=\"Gen\">",
                   "<meta name=\"rating\" content=\"general\">",
                   "<meta name=\"robots\" content=\"index,follow\">",
                   "<meta name=\"publisher\" content=\"Verlag\">",
                   "<meta name=\"copyright\" content=\"(c) 2026\">",
                   "<meta name=\"page-topic\" content=\"Thema\">",
                   "<meta name=\"page-type\" content=\"Typ\">",
                   "<meta name=\"audience\" content=\"alle\">",
                   "<meta http-equiv=pragma content=no-cache>",
                   "<meta http-equiv=refresh content=\"5; url=http://www.example.org/\">",
                   "<meta http-equiv=language content=\"de\">",
                   "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">",
               });
    }
    {
        MetaTagInput input;
        // Setting the rating to an empty value, unlike leaving it at its default, still produces a
        // rating tag, here with empty content.
        input.rating = QString();
        QTest::newRow("rating ticked with nothing selected")
            << input
            << lines({"<meta name=\"keywords\" content=\"\">",
                   "<meta name=\"description\" content=\"\">",
                   "<meta name=\"rating\" content=\"\">"});
    }
    {
        MetaTagInput input;
        // Only the double quote becomes &quot;. The ampersand, angle brackets and apostrophes pass
        // through unchanged, in the redirect address as well.
        input.keywords[1] = QStringLiteral("19\" Rack");
        input.furtherKeywords = QStringLiteral("\"x\"");
        input.description = QStringLiteral("Er sagte \"Hallo\" & <b>'tsch&uuml;s'</b>");
        input.author = QStringLiteral("\"");
        input.redirectTarget = QStringLiteral("http://www.example.org/?q=\"a\"");
        QTest::newRow("double quotes escaped, nothing else")
            << input
            << lines({"<meta name=\"keywords\" content=\"19&quot; Rack, &quot;x&quot;\">",
                   "<meta name=\"description\" content=\"Er sagte &quot;Hallo&quot; & "
                   "<b>'tsch&uuml;s'</b>\">",
                   "<meta name=\"author\" content=\"&quot;\">",
                   "<meta http-equiv=refresh content=\"5; "
                   "url=http://www.example.org/?q=&quot;a&quot;\">"});
    }
    {
        MetaTagInput input;
        // Line breaks and spaces inside the description are kept verbatim, so the tag spans
        // several lines.
        input.description = QStringLiteral("Zeile eins\r\n  Zeile zwei\nZeile drei ");
        QTest::newRow("description of several lines stays inside its value")
            << input
            << lines({"<meta name=\"keywords\" content=\"\">",
                   "<meta name=\"description\" content=\"Zeile eins\r\n  Zeile "
                   "zwei\nZeile drei \">"});
    }
    {
        MetaTagInput input;
        // The 1500 characters must come through uncut, which is why the expected text is built
        // from the input itself.
        input.furtherKeywords = QString(1500, QLatin1Char('w'));
        QTest::newRow("no length limit on keywords")
            << input
            << QStringLiteral("<meta name=\"keywords\" content=\"") + input.furtherKeywords
                + QStringLiteral("\">\r\n<meta name=\"description\" content=\"\">");
    }
}

void TestMetaTags::compose()
{
    QFETCH(MetaTagInput, input);
    QFETCH(QString, expected);

    // The whole composed text is compared, so any extra, missing or reordered tag fails the row.
    QCOMPARE(composeMetaTags(input), expected);
}

// The test runs without an application object, since composing the tags needs none.
QTEST_APPLESS_MAIN(TestMetaTags)
#include "tst_metatags.moc"
