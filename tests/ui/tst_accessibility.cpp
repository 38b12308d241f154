#include "guitestmain.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// What a screen reader learns about the window through Qt's accessibility interfaces.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void mainWindow();
    void labels_data();
    void labels();
    void everyLabelInTheTable();
    void spokenNames_data();
    void spokenNames();
    void everySpokenNameInTheTable();
    void separators_data();
    void separators();
    void noUnnamedFrames();
    void pageContentUnderItsPage_data();
    void pageContentUnderItsPage();
};

namespace {

QAccessibleInterface *accessibleOf(QWidget *form, const QString &name)
{
    return QAccessible::queryAccessibleInterface(child(form, name));
}

// Every interface below root, root included.
void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &all)
{
    all << root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface *child = root->child(i))
            collect(child, all);
    }
}

const QString maker = QStringLiteral("http://www.quendrak.example");
const QString partner = QStringLiteral("http://www.linkfalter.example");

// Every label of the window: the links (their name, whether they take the focus and what they
// open), then the plain captions.
const struct
{
    const char *row;
    const char *label;
    const char *name;
    bool takesFocus;
    const QString &opened;
} links[] = {
    {"maker's address", "Label28", "http://www.quendrak.example", false, maker},
    {"partner's address", "Label13", "http://www.linkfalter.example", false, partner},
    {"banner", "Picture1", "Banner: Webseite von Quendrak öffnen", true, maker},
    {"maker's logo", "Picture4", "Logo von Quendrak: Webseite öffnen", true, maker},
    {"partner's logo", "Picture2", "Logo von Linkfalter: Webseite öffnen", true, partner},
};
const char *const captions[] = {"Label12", "Label2", "Label4", "Label5", "Label11", "Label1",
    "Label9", "Label10", "Label6", "Label7", "Label3(1)", "Label8"};

// The names the window gives the controls that have no caption of their own, or whose caption
// does not say what they hold: our own words, so correct German even where a caption beside
// them is not. The keyword boxes are named "Schlüsselwort 1" to "Schlüsselwort 15".
const struct
{
    const char *control;
    const char *name;
} spoken[] = {
    {"TabStrip1", "Seiten"},
    {"tabn(0)", "Seite Schlüsselworte"},
    {"tabn(1)", "Seite Beschreibung"},
    {"tabn(2)", "Seite Verschiedene Angaben"},
    {"tabn(3)", "Seite HTML-Code-Ausgabe"},
    {"Text1(15)", "Weitere Schlüsselwörter"},
    {"Text2", "Beschreibung"},
    {"Text4(0)", "Autor"},
    {"Text4(1)", "Generator"},
    {"Combo1", "Einstufung"},
    {"Text4(2)", "Weiterleitung: Zieladresse"},
    {"Text4(3)", "Herausgeber (Ihr Unternehmen)"},
    {"Text4(4)", "Copyright-Vermerk"},
    {"Text4(5)", "Thema Ihres Internetangebots"},
    {"Text4(6)", "Seitentyp"},
    {"Text4(7)", "Zielgruppe"},
    {"txtname", "Titel der Internetseite"},
    {"Text3", "HTML-Code-Ausgabe"},
};
constexpr int keywordBoxes = 15;

QString spokenName(const QString &control)
{
    for (const auto &entry : spoken) {
        if (control == QLatin1String(entry.control))
            return QString::fromUtf8(entry.name);
    }
    return QStringLiteral("<not in the table: %1>").arg(control);
}

} // namespace

void TestAccessibility::initTestCase()
{
    // As with a screen reader running: the window is asked about its controls while it builds
    // them, and Qt keeps the first answer.
    QAccessible::setActive(true);
}

void TestAccessibility::mainWindow()
{
    WindowUnderTest window;
    QVERIFY(window.show());

    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&window.form);
    QVERIFY(top);
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name),
        QStringLiteral("Quendrak - Veltrix - Exklusivversion für Linkfalter"));
    QVERIFY(top->parent());
    QCOMPARE(top->parent()->role(), QAccessible::Application);
    QVERIFY(top->parent()->indexOfChild(top) >= 0);
}

void TestAccessibility::labels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name"); // what a screen reader reads; a caption reads its text
    QTest::addColumn<bool>("takesFocus");
    QTest::addColumn<QString>("opened"); // empty for a plain caption, which opens nothing

    for (const auto &link : links) {
        QTest::newRow(link.row) << QString::fromLatin1(link.label) << QString::fromUtf8(link.name)
                                << link.takesFocus << link.opened;
    }
    for (const char *caption : captions) {
        QTest::addRow("caption %s", caption)
            << QString::fromLatin1(caption) << QString() << false << QString();
    }
}

// Links announce themselves as links and open their address through their one press action,
// which the keys of the ones that take the focus do too; the address labels stay out of the
// focus order, so no key presses them and they offer no focus. A caption that opens nothing is
// plain text, with nothing to press. Every action offered does what it says.
void TestAccessibility::labels()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(bool, takesFocus);
    QFETCH(QString, opened);

    WindowUnderTest window;
    QVERIFY(window.showActive());
    QAccessibleInterface *accessible = accessibleOf(&window.form, label);
    if (name.isEmpty())
        name = child<QLabel>(&window.form, label)->text();

    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(bool(accessible->state().focusable), takesFocus);
    QCOMPARE(child(&window.form, label)->focusPolicy() != Qt::NoFocus, takesFocus);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    const QStringList actionNames = actions ? actions->actionNames() : QStringList();
    if (opened.isEmpty()) {
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(actionNames, QStringList());
        return;
    }

    QCOMPARE(accessible->role(), QAccessible::Link);
    const QString press = QAccessibleActionInterface::pressAction();
    const QString setFocus = QAccessibleActionInterface::setFocusAction();
    QCOMPARE(actionNames, takesFocus ? QStringList({press, setFocus}) : QStringList(press));
    QCOMPARE(actions->keyBindingsForAction(press),
        takesFocus ? QStringList({"Return", "Space"}) : QStringList());
    QVERIFY(window.fake.opened.isEmpty());
    actions->doAction(press);
    QCOMPARE(window.fake.opened.size(), 1);
    QCOMPARE(window.fake.opened.first().toString(), opened);
    if (takesFocus) {
        actions->doAction(setFocus);
        QCOMPARE(focusName(), label);
        QCOMPARE(window.fake.opened.size(), 1);
    }
}

// The table above holds every label of the window.
void TestAccessibility::everyLabelInTheTable()
{
    WindowUnderTest window;
    QStringList inWindow;
    for (const QLabel *label : window.form.findChildren<QLabel *>())
        inWindow << label->objectName();
    QStringList inTable;
    for (const auto &link : links)
        inTable << QString::fromLatin1(link.label);
    for (const char *caption : captions)
        inTable << QString::fromLatin1(caption);
    inWindow.sort();
    inTable.sort();
    QCOMPARE(inWindow, inTable);
}

void TestAccessibility::spokenNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    for (int i = 0; i < keywordBoxes; ++i) {
        QTest::addRow("Text1(%d)", i)
            << QStringLiteral("Text1(%1)").arg(i) << QStringLiteral("Schlüsselwort %1").arg(i + 1);
    }
    for (const auto &entry : spoken) {
        QTest::newRow(entry.control)
            << QString::fromLatin1(entry.control) << QString::fromUtf8(entry.name);
    }
}

// What a screen reader speaks for each control named by the window.
void TestAccessibility::spokenNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);

    WindowUnderTest window;
    QVERIFY(window.show());
    QAccessibleInterface *accessible = accessibleOf(&window.form, control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// The two tables above hold every name the window gives a control of its own.
void TestAccessibility::everySpokenNameInTheTable()
{
    WindowUnderTest window;
    QStringList named;
    for (const QWidget *w : window.form.findChildren<QWidget *>()) {
        // Qt's own parts (the tab bar, which speaks the strip's name, and its scroll buttons)
        // and the strip's pages, which are named by their tabs, are not in the tables.
        const QString control = w->objectName();
        if (!w->accessibleName().isEmpty() && !control.isEmpty()
            && !control.startsWith(QLatin1String("qt_")) && !qobject_cast<QTabBar *>(w->parent()))
            named << control;
    }
    QStringList inTables;
    for (int i = 0; i < keywordBoxes; ++i)
        inTables << QStringLiteral("Text1(%1)").arg(i);
    for (const auto &entry : spoken)
        inTables << QString::fromLatin1(entry.control);
    for (const auto &link : links) {
        if (link.takesFocus) // the pictures; an address speaks its text
            inTables << QString::fromLatin1(link.label);
    }
    named.sort();
    inTables.sort();
    QCOMPARE(named, inTables);
}

void TestAccessibility::separators_data()
{
    QTest::addColumn<QString>("line");
    for (const char *line : {"Line1", "Line2", "Line3", "Line4"})
        QTest::newRow(line) << QString::fromLatin1(line);
}

void TestAccessibility::separators()
{
    QFETCH(QString, line);
    WindowUnderTest window;
    QAccessibleInterface *rule = accessibleOf(&window.form, line);
    QVERIFY(rule);
    QCOMPARE(rule->role(), QAccessible::Separator);
}

// Nothing in the window is announced as a frame: a rule is a separator, not an unnamed frame.
void TestAccessibility::noUnnamedFrames()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    QList<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(&window.form), all);
    QStringList separators;
    for (QAccessibleInterface *a : all) {
        // Tab buttons and list entries have no object of their own.
        const QString name = a->object() ? a->object()->objectName() : a->text(QAccessible::Name);
        QVERIFY2(a->role() != QAccessible::Border, qPrintable(name));
        if (a->role() == QAccessible::Separator)
            separators << name;
    }
    separators.sort();
    QCOMPARE(separators, QStringList({"Line1", "Line2", "Line3", "Line4"}));
}

void TestAccessibility::pageContentUnderItsPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::newRow("first keyword") << 0 << "Text1(0)";
    QTest::newRow("further keywords") << 0 << "Text1(15)";
    QTest::newRow("keywords rule") << 0 << "Line1";
    QTest::newRow("description") << 1 << "Text2";
    QTest::newRow("author switch") << 2 << "Check1(0)";
    QTest::newRow("rating list") << 2 << "Combo1";
    QTest::newRow("audience field") << 2 << "Text4(7)";
    QTest::newRow("output") << 3 << "Text3";
    QTest::newRow("page title, top of the output page") << 3 << "txtname";
    QTest::newRow("copy button") << 3 << "Command5";
}

// Going up from a control leads through its page panel to the strip's page named as its tab,
// and every step down from the window finds the control again.
void TestAccessibility::pageContentUnderItsPage()
{
    QFETCH(int, tab);
    QFETCH(QString, control);

    WindowUnderTest window;
    QVERIFY(window.show());
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&window.form);
    QAccessibleInterface *stripInterface = QAccessible::queryAccessibleInterface(strip);
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(strip->tabBar());
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QVERIFY(tabs->childCount() >= 4);
    const QString caption = tabs->child(tab)->text(QAccessible::Name);
    QCOMPARE(caption, strip->tabText(tab));

    QList<QAccessibleInterface *> chain;
    for (QAccessibleInterface *a = accessibleOf(&window.form, control); a && a != top;
         a = a->parent()) {
        QAccessibleInterface *parent = a->parent();
        QVERIFY2(parent, qPrintable(a->text(QAccessible::Name)));
        QVERIFY2(parent->indexOfChild(a) >= 0, qPrintable(a->text(QAccessible::Name)));
        QCOMPARE(parent->child(parent->indexOfChild(a))->object(), a->object());
        chain << a;
    }
    QVERIFY2(chain.size() >= 4 && chain.last()->parent() == top, "no way up to the window");
    QCOMPARE(chain.last()->object(), strip);
    QVERIFY(chain.contains(stripInterface));

    // The panel of the tab, a pane named as its page...
    const int panelAt
        = chain.indexOf(accessibleOf(&window.form, QStringLiteral("tabn(%1)").arg(tab)));
    QVERIFY2(panelAt > 0, "the control is not on its tab's panel");
    QAccessibleInterface *panel = chain.at(panelAt);
    QCOMPARE(panel->role(), QAccessible::Pane);
    QCOMPARE(panel->text(QAccessible::Name), spokenName(QStringLiteral("tabn(%1)").arg(tab)));
    // ...on the strip's page that the tab brings to the front, named as the tab.
    QAccessibleInterface *page = panel->parent();
    QCOMPARE(page->object(), strip->widget(tab));
    QCOMPARE(page->text(QAccessible::Name), caption);
    QCOMPARE(page->parent()->indexOfChild(page), tab);
    QCOMPARE(page->parent()->role(), QAccessible::LayeredPane);

    // The page in front is the one a screen reader finds visible.
    for (int shown = 0; shown < strip->count(); ++shown) {
        strip->setCurrentIndex(shown);
        QCOMPARE(bool(page->state().invisible), shown != tab);
        QCOMPARE(bool(panel->state().invisible), shown != tab);
    }
}

VELTRIX_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
