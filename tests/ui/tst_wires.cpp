#include "driving.h"
#include "guitestmain.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

using namespace Driving;

// Each input of the window reaches its own place in the tags: no two switches or fields
// swapped, no length limit that the keyword boxes should not have.
class TestWires : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchAddsItsLine_data();
    void switchAddsItsLine();
    void everyLineInItsPlace();
    void longKeywordComesBackWhole_data();
    void longKeywordComesBackWhole();
    void keywordsAsTyped_data();
    void keywordsAsTyped();
};

namespace {

// The tags of the starting inputs.
const QStringList startingLines = {
    QStringLiteral("<meta name=\"keywords\" content=\"\">"),
    QStringLiteral("<meta name=\"description\" content=\"\">"),
    QStringLiteral("<meta name=\"generator\" content=\"Quendrak - Veltrix\">"),
};

// What the copy button puts on the clipboard.
QString copiedCode(QWidget *form)
{
    QApplication::clipboard()->clear();
    QTest::mouseClick(child(form, QStringLiteral("Command5")), Qt::LeftButton);
    return QApplication::clipboard()->text();
}

// A switch of the settings page, the field it frees and what is typed there, the line it adds
// and where that line stands among the starting lines. The table keeps the order the lines
// stand in the tags.
struct Switch
{
    const char *row;
    const char *box;
    const char *field; // empty for a switch without a field
    const char *typed;
    const char *line;
    int position;
};

const Switch switches[] = {
    {"author", "Check1(0)", "Text4(0)", "Anna Muster",
        "<meta name=\"author\" content=\"Anna Muster\">", 2},
    {"rating", "Check3(0)", "Combo1", "mature", "<meta name=\"rating\" content=\"mature\">", 3},
    {"robots", "Check3(7)", "", "", "<meta name=\"robots\" content=\"index,follow\">", 3},
    {"publisher", "Check100(5)", "Text4(3)", "Verlag Nord",
        "<meta name=\"publisher\" content=\"Verlag Nord\">", 3},
    {"copyright", "Check200(6)", "Text4(4)", "(c) 2026 Nord",
        "<meta name=\"copyright\" content=\"(c) 2026 Nord\">", 3},
    {"page topic", "Check300(0)", "Text4(5)", "Gartenbau",
        "<meta name=\"page-topic\" content=\"Gartenbau\">", 3},
    {"page type", "Check400(1)", "Text4(6)", "Ratgeber",
        "<meta name=\"page-type\" content=\"Ratgeber\">", 3},
    {"audience", "Check500(2)", "Text4(7)", "Hobbygärtner",
        "<meta name=\"audience\" content=\"Hobbygärtner\">", 3},
    {"no cache", "Check3(1)", "", "", "<meta http-equiv=pragma content=no-cache>", 3},
    {"redirect", "Check3(2)", "Text4(2)", "beispiel.de",
        "<meta http-equiv=refresh content=\"5; url=http://www.beispiel.de\">", 3},
    {"language", "Check3(3)", "", "", "<meta http-equiv=language content=\"de\">", 3},
    {"content type", "Check3(4)", "", "",
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">", 3},
};

// Ticks the switch with the mouse and types into the field it frees.
void tickAndFill(
    QWidget *form, const QString &switchName, const QString &fieldName, const QString &typed)
{
    auto *box = child<QCheckBox>(form, switchName);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    if (fieldName.isEmpty())
        return;
    QWidget *field = child(form, fieldName);
    field->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->end(false); // the redirect field starts with "http://www."
    typeText(field, typed);
}

} // namespace

void TestWires::switchAddsItsLine_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("fieldName"); // empty for a switch without a field
    QTest::addColumn<QString>("typed");     // typed into the field after the tick
    QTest::addColumn<QString>("line");      // the line the tick adds
    QTest::addColumn<int>("position");      // where it stands among the lines

    for (const Switch &s : switches) {
        QTest::newRow(s.row) << QString::fromUtf8(s.box) << QString::fromUtf8(s.field)
                             << QString::fromUtf8(s.typed) << QString::fromUtf8(s.line)
                             << s.position;
    }
}

// Ticking a switch and filling its field, as a person does, adds exactly its own line.
void TestWires::switchAddsItsLine()
{
    QFETCH(QString, switchName);
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(int, position);

    WindowUnderTest window;
    QVERIFY(window.show());
    chooseTab(&window.form, 2);
    tickAndFill(&window.form, switchName, fieldName, typed);
    QVERIFY(child<QCheckBox>(&window.form, switchName)->isChecked());
    if (!fieldName.isEmpty())
        QVERIFY(child(&window.form, fieldName)->isEnabled());
    chooseTab(&window.form, 3);

    QStringList expected = startingLines;
    expected.insert(position, line);
    QCOMPARE(copiedCode(&window.form), expected.join(QStringLiteral("\r\n")));
}

// Every switch ticked and every field filled, the last switch first: each line stands in its
// place, whatever the order of the ticks.
void TestWires::everyLineInItsPlace()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    const auto fill = [&window](const char *name, const QString &text) {
        QWidget *box = child(&window.form, QLatin1String(name));
        box->setFocus();
        typeText(box, text);
    };
    fill("Text1(0)", QStringLiteral("Garten"));
    fill("Text1(15)", QStringLiteral("Beete, Rasen"));
    chooseTab(&window.form, 1);
    fill("Text2", QStringLiteral("Tipps für den Garten"));
    chooseTab(&window.form, 2);
    for (auto s = std::rbegin(switches); s != std::rend(switches); ++s) {
        tickAndFill(&window.form, QString::fromUtf8(s->box), QString::fromUtf8(s->field),
            QString::fromUtf8(s->typed));
    }
    chooseTab(&window.form, 3);

    QStringList expected = startingLines;
    expected[0] = QStringLiteral("<meta name=\"keywords\" content=\"Garten, Beete, Rasen\">");
    expected[1] = QStringLiteral("<meta name=\"description\" content=\"Tipps für den Garten\">");
    // Each line where it stands alone, after the lines of the switches before it in the table.
    int added = 0;
    for (const Switch &s : switches)
        expected.insert(s.position + added++, QString::fromUtf8(s.line));
    QCOMPARE(copiedCode(&window.form).split(QStringLiteral("\r\n")), expected);
}

void TestWires::longKeywordComesBackWhole_data()
{
    QTest::addColumn<int>("box");
    for (int i = 0; i <= 15; ++i)
        QTest::addRow("Text1(%d)", i) << i;
}

// The keyword boxes have no length limit: 40 000 characters, more than a text box takes by
// default, come back whole.
void TestWires::longKeywordComesBackWhole()
{
    QFETCH(int, box);
    QString keyword;
    for (int i = 0; keyword.size() < 40000; ++i)
        keyword += QStringLiteral("Wort%1 ").arg(i);
    keyword.truncate(40000);

    WindowUnderTest window;
    QVERIFY(window.show());
    QWidget *field = child(&window.form, QStringLiteral("Text1(%1)").arg(box));
    field->setFocus();
    pasteText(field, keyword);
    chooseTab(&window.form, 3);

    const QString separator = box < 15 ? QStringLiteral(", ") : QString();
    QStringList expected = startingLines;
    expected[0]
        = QStringLiteral("<meta name=\"keywords\" content=\"%1%2\">").arg(keyword, separator);
    QCOMPARE(copiedCode(&window.form), expected.join(QStringLiteral("\r\n")));
}

void TestWires::keywordsAsTyped_data()
{
    QTest::addColumn<QStringList>("typed"); // into the keyword boxes, from the first on
    QTest::addColumn<QString>("keywords");  // the keywords tag's content

    QTest::newRow("blanks alone") << QStringList {"   "} << "   , ";
    QTest::newRow("one blank") << QStringList {" "} << " , ";
    QTest::newRow("blanks between keywords")
        << QStringList {"Garten", "", "  ", "Rasen"} << "Garten,   , Rasen, ";
    QTest::newRow("blanks in the last box") << QStringList {"Beet", "", "", "", "", "", "", "", "",
        "", "", "", "", "", " "} << "Beet,  , ";

    const QStringList words = {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben",
        "acht", "neun", "zehn", "elf", "zwölf", "dreizehn", "vierzehn"};
    QTest::newRow("every box in its place")
        << words + QStringList {"Beet, Rasen"}
        << words.join(QStringLiteral(", ")) + QStringLiteral(", Beet, Rasen");
    QStringList further(15);
    further << QStringLiteral("  Beet ,  Rasen  ");
    QTest::newRow("further keywords with their blanks") << further << "  Beet ,  Rasen  ";
}

// Each box's keyword stands in the box's place, and the further keywords follow exactly as
// typed, as the copied code shows. A box holding nothing but blanks is a keyword like any
// other; an empty one is left out.
void TestWires::keywordsAsTyped()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, keywords);

    WindowUnderTest window;
    QVERIFY(window.show());
    for (int i = 0; i < typed.size(); ++i) {
        QWidget *box = child(&window.form, QStringLiteral("Text1(%1)").arg(i));
        box->setFocus();
        typeText(box, typed.at(i));
    }
    chooseTab(&window.form, 3);

    QStringList expected = startingLines;
    expected[0] = QStringLiteral("<meta name=\"keywords\" content=\"%1\">").arg(keywords);
    QCOMPARE(copiedCode(&window.form), expected.join(QStringLiteral("\r\n")));
}

VELTRIX_GUI_TEST_MAIN(TestWires)
#include "tst_wires.moc"
