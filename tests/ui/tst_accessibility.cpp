#include "fakedesktop.h"
#include "guitestmain.h"
#include "ui/form1.h"

#include <QtTest>
#include <QtWidgets>

// What a screen reader learns about the window through Qt's accessibility interfaces.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void mainWindow();
    void links_data();
    void links();
    void captionsAreText_data();
    void captionsAreText();
    void separators_data();
    void separators();
    void noUnnamedFrames();
    void pageContentUnderItsPage_data();
    void pageContentUnderItsPage();
    void pressingTheOutputTabComposes();
};

namespace {

QAccessibleInterface *accessibleOf(QWidget *form, const QString &name)
{
    auto *w = form->findChild<QWidget *>(name);
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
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

} // namespace

void TestAccessibility::initTestCase()
{
    // As with a screen reader running: the window is asked about its controls while it builds
    // them, and Qt keeps the first answer.
    QAccessible::setActive(true);
}

void TestAccessibility::mainWindow()
{
    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name),
        QStringLiteral("Quendrak - Veltrix - Exklusivversion für Linkfalter"));
    QVERIFY(window->parent());
    QCOMPARE(window->parent()->role(), QAccessible::Application);
    QVERIFY(window->parent()->indexOfChild(window) >= 0);
}

void TestAccessibility::links_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("takesFocus");
    QTest::addColumn<QString>("opened");

    const QString maker = QStringLiteral("http://www.quendrak.example");
    const QString partner = QStringLiteral("http://www.linkfalter.example");
    QTest::newRow("maker's address") << "Label28" << maker << false << maker;
    QTest::newRow("partner's address") << "Label13" << partner << false << partner;
    QTest::newRow("banner") << "Picture1"
                            << "Banner: Webseite von Quendrak öffnen" << true << maker;
    QTest::newRow("maker's logo") << "Picture4"
                                  << "Logo von Quendrak: Webseite öffnen" << true << maker;
    QTest::newRow("partner's logo") << "Picture2"
                                    << "Logo von Linkfalter: Webseite öffnen" << true << partner;
}

// Links announce themselves as links and open their address through their press action; the
// address labels stay out of the focus order.
void TestAccessibility::links()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(bool, takesFocus);
    QFETCH(QString, opened);

    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAccessibleInterface *link = accessibleOf(&form, target);
    QVERIFY(link);

    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), name);
    QCOMPARE(link->state().focusable, takesFocus);
    QCOMPARE(form.findChild<QWidget *>(target)->focusPolicy() != Qt::NoFocus, takesFocus);

    QAccessibleActionInterface *actions = link->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(fake.opened.isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(fake.opened.size(), 1);
    QCOMPARE(fake.opened.first().toString(), opened);
}

void TestAccessibility::captionsAreText_data()
{
    QTest::addColumn<QString>("label");
    for (const char *label : {"Label12", "Label2", "Label4", "Label5", "Label11", "Label1",
             "Label9", "Label10", "Label6", "Label7", "Label3(1)", "Label8"}) {
        QTest::newRow(label) << QString::fromLatin1(label);
    }
}

// A caption is read as its text; it is no link and offers nothing to press.
void TestAccessibility::captionsAreText()
{
    QFETCH(QString, label);
    FakeDesktop fake;
    Form1 form(fake.desktop());
    QAccessibleInterface *caption = accessibleOf(&form, label);
    QVERIFY(caption);

    QCOMPARE(caption->role(), QAccessible::StaticText);
    QCOMPARE(caption->text(QAccessible::Name), form.findChild<QLabel *>(label)->text());
    QVERIFY(!caption->text(QAccessible::Name).isEmpty());
    QAccessibleActionInterface *actions = caption->actionInterface();
    QVERIFY(
        !actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(!caption->state().focusable);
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
    FakeDesktop fake;
    Form1 form(fake.desktop());
    QAccessibleInterface *rule = accessibleOf(&form, line);
    QVERIFY(rule);
    QCOMPARE(rule->role(), QAccessible::Separator);
}

// Nothing in the window is announced as a frame: a rule is a separator, not an unnamed frame.
void TestAccessibility::noUnnamedFrames()
{
    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QList<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(&form), all);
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

    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *strip = form.findChild<QTabWidget *>(QStringLiteral("TabStrip1"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QAccessibleInterface *stripInterface = QAccessible::queryAccessibleInterface(strip);
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(strip->tabBar());
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QVERIFY(tabs->childCount() >= 4);
    const QString caption = tabs->child(tab)->text(QAccessible::Name);
    QCOMPARE(caption, strip->tabText(tab));

    QList<QAccessibleInterface *> chain;
    for (QAccessibleInterface *a = accessibleOf(&form, control); a && a != window;
         a = a->parent()) {
        QAccessibleInterface *parent = a->parent();
        QVERIFY2(parent, qPrintable(a->text(QAccessible::Name)));
        QVERIFY2(parent->indexOfChild(a) >= 0, qPrintable(a->text(QAccessible::Name)));
        QCOMPARE(parent->child(parent->indexOfChild(a))->object(), a->object());
        chain << a;
    }
    QVERIFY2(chain.size() >= 4 && chain.last()->parent() == window, "no way up to the window");
    QCOMPARE(chain.last()->object(), strip);
    QVERIFY(chain.contains(stripInterface));

    // The panel of the tab, a pane named as its page...
    const int panelAt = chain.indexOf(accessibleOf(&form, QStringLiteral("tabn(%1)").arg(tab)));
    QVERIFY2(panelAt > 0, "the control is not on its tab's panel");
    QAccessibleInterface *panel = chain.at(panelAt);
    QCOMPARE(panel->role(), QAccessible::Pane);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Seite ") + caption);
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

// A screen reader chooses a page through the tab's press action; for the output page that
// builds the code, as a click does.
void TestAccessibility::pressingTheOutputTabComposes()
{
    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *strip = form.findChild<QTabWidget *>(QStringLiteral("TabStrip1"));
    auto *output = form.findChild<QPlainTextEdit *>(QStringLiteral("Text3"));
    form.findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("Falter"));

    QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(strip->tabBar())->child(3);
    QCOMPARE(tab->role(), QAccessible::PageTab);
    QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("HTML Code Ausgabe"));
    QVERIFY(tab->actionInterface());
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(strip->currentIndex(), 3);
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("tabn(3)"))->isVisible());
    QVERIFY(output->toPlainText().startsWith(
        QStringLiteral("<meta name=\"keywords\" content=\"Falter, \">\n")));
}

VELTRIX_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
