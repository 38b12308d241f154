#include "guitestmain.h"
#include "ui/form1.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// The window with the keyboard alone: opening the web sites, switching pages and seeing where
// the focus is. Keys go to the window as a person's keys do, to whatever has the focus.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void openByKey_data();
    void openByKey();
    void pageKeys_data();
    void pageKeys();
    void focusAfterPageKey();
    void focusMark_data();
    void focusMark();
    void everyFocusStopShowsIt_data();
    void everyFocusStopShowsIt();
};

namespace {

const QString maker = QStringLiteral("http://www.quendrak.example");
const QString partner = QStringLiteral("http://www.linkfalter.example");

void press(Form1 &form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

// Presses Tab until the named control has the focus; false when it never gets it.
bool tabTo(Form1 &form, const QString &name)
{
    for (int step = 0; step < 60 && focusName() != name; ++step)
        press(form, Qt::Key_Tab);
    return focusName() == name;
}

QTabWidget *stripOf(Form1 &form)
{
    return child<QTabWidget>(&form, QStringLiteral("TabStrip1"));
}

int visiblePanel(Form1 &form)
{
    int shown = -1;
    for (int page = 0; page < 4; ++page) {
        if (child(&form, QStringLiteral("tabn(%1)").arg(page))->isVisible())
            shown = shown == -1 ? page : -2; // -2: more than one
    }
    return shown;
}

// The part of a control that the window shows, in the window.
QRect shownRect(Form1 &form, QWidget *w)
{
    if (auto *strip = qobject_cast<QTabWidget *>(w))
        w = strip->tabBar(); // the strip takes the focus with its tabs
    return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()).intersected(form.rect());
}

int differingPixels(const QImage &a, const QImage &b, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

} // namespace

void TestKeyboard::initTestCase()
{
    // A steady text cursor: the pictures of a focused text box do not depend on the moment.
    QApplication::setCursorFlashTime(0);
}

void TestKeyboard::openByKey_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("opened"); // empty: nothing opens

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("banner, Return") << "Picture1" << int(Qt::Key_Return) << none << maker;
    QTest::newRow("banner, Space") << "Picture1" << int(Qt::Key_Space) << none << maker;
    QTest::newRow("banner, keypad Enter") << "Picture1" << int(Qt::Key_Enter) << keypad << maker;
    QTest::newRow("maker's logo, Return") << "Picture4" << int(Qt::Key_Return) << none << maker;
    QTest::newRow("maker's logo, Enter") << "Picture4" << int(Qt::Key_Enter) << none << maker;
    QTest::newRow("maker's logo, keypad Enter")
        << "Picture4" << int(Qt::Key_Enter) << keypad << maker;
    QTest::newRow("maker's logo, Space") << "Picture4" << int(Qt::Key_Space) << none << maker;
    QTest::newRow("partner's logo, Return") << "Picture2" << int(Qt::Key_Return) << none << partner;
    QTest::newRow("partner's logo, keypad Enter")
        << "Picture2" << int(Qt::Key_Enter) << keypad << partner;
    QTest::newRow("partner's logo, Space") << "Picture2" << int(Qt::Key_Space) << none << partner;
    QTest::newRow("partner's logo, another key")
        << "Picture2" << int(Qt::Key_A) << none << QString();
    QTest::newRow("page panel, Return") << "tabn(0)" << int(Qt::Key_Return) << none << QString();
}

// Return, Enter (the keypad's too) and Space on the focused banner or logo open what a click
// opens, once.
void TestKeyboard::openByKey()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, opened);

    WindowUnderTest window;
    QVERIFY(window.showActive());
    QVERIFY(tabTo(window.form, target));

    press(window.form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QStringList urls;
    for (const QUrl &url : std::as_const(window.fake.opened))
        urls << url.toString();
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList(opened));
    QCOMPARE(focusName(), target);
}

void TestKeyboard::pageKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    const int down = Qt::Key_PageDown;
    const int up = Qt::Key_PageUp;
    // clang-format off
    QTest::newRow("Ctrl+Tab on the tab strip")               << "TabStrip1" << 0 << tab     << ctrl      << 1;
    QTest::newRow("Ctrl+Tab in a keyword box")               << "Text1(0)"  << 0 << tab     << ctrl      << 1;
    QTest::newRow("Ctrl+Shift+Tab in a keyword box")         << "Text1(3)"  << 0 << backtab << ctrlShift << 3;
    QTest::newRow("Ctrl+Shift+Tab reported as Tab")          << "Text1(3)"  << 0 << tab     << ctrlShift << 3;
    QTest::newRow("Ctrl+PgUp on the keywords panel")         << "tabn(0)"   << 0 << up      << ctrl      << 3;
    QTest::newRow("Ctrl+Tab in the description")             << "Text2"     << 1 << tab     << ctrl      << 2;
    QTest::newRow("Ctrl+PgDown in the description")          << "Text2"     << 1 << down    << ctrl      << 2;
    QTest::newRow("Ctrl+PgUp in the description")            << "Text2"     << 1 << up      << ctrl      << 0;
    QTest::newRow("Ctrl+PgDown on a switch")                 << "Check3(1)" << 2 << down    << ctrl      << 3;
    QTest::newRow("Ctrl+Shift+Tab on a switch")              << "Check100(5)" << 2 << backtab << ctrlShift << 1;
    QTest::newRow("Ctrl+Tab in the output, round the end")   << "Text3"     << 3 << tab     << ctrl      << 0;
    QTest::newRow("Ctrl+PgDown in the output")               << "Text3"     << 3 << down    << ctrl      << 0;
    QTest::newRow("Ctrl+PgUp in the page title")             << "txtname"   << 3 << up      << ctrl      << 2;
    QTest::newRow("Ctrl+PgDown on the copy button")          << "Command5"  << 3 << down    << ctrl      << 0;
    QTest::newRow("Ctrl+Tab on the banner")                  << "Picture1"  << 0 << tab     << ctrl      << 1;
    QTest::newRow("Ctrl+PgUp on a logo")                     << "Picture2"  << 2 << up      << ctrl      << 1;
    // clang-format on
}

// The page keys switch pages wherever the focus is, and exactly one page shows.
void TestKeyboard::pageKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);

    WindowUnderTest window;
    QVERIFY(window.showActive());
    stripOf(window.form)->setCurrentIndex(from);
    QWidget *start = child(&window.form, focus);
    QVERIFY(start);
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), focus);

    press(window.form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(stripOf(window.form)->currentIndex(), to);
    QCOMPARE(visiblePanel(window.form), to);
}

// After a page key, focus that was on the pages goes to the strip, so that Tab leads into the
// new page; focus elsewhere stays where it is.
void TestKeyboard::focusAfterPageKey()
{
    WindowUnderTest window;
    QVERIFY(window.showActive());

    QVERIFY(tabTo(window.form, QStringLiteral("Text1(4)")));
    press(window.form, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusName(), QStringLiteral("TabStrip1"));
    press(window.form, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("tabn(1)"));
    press(window.form, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Text2"));

    QVERIFY(tabTo(window.form, QStringLiteral("Picture4")));
    press(window.form, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(stripOf(window.form)->currentIndex(), 2);
    QCOMPARE(focusName(), QStringLiteral("Picture4"));
}

void TestKeyboard::focusMark_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    for (int page = 0; page < 4; ++page) {
        const QString panel = QStringLiteral("tabn(%1)").arg(page);
        QTest::newRow(qPrintable(panel)) << page << panel;
    }
    QTest::newRow("banner") << 0 << "Picture1";
    QTest::newRow("maker's logo") << 0 << "Picture4";
    QTest::newRow("partner's logo") << 0 << "Picture2";
}

// The panels, the banner and the logos draw their own face; with the focus they show a mark
// along all four edges of what the window shows of them.
void TestKeyboard::focusMark()
{
    QFETCH(int, tab);
    QFETCH(QString, control);

    WindowUnderTest window;
    QVERIFY(window.showActive());
    stripOf(window.form)->setCurrentIndex(tab);
    QCOMPARE(focusName(), QStringLiteral("TabStrip1"));
    const QImage before = window.form.grab().toImage();

    QVERIFY(tabTo(window.form, control));
    const QImage after = window.form.grab().toImage();
    const QRect r = shownRect(window.form, child(&window.form, control));
    const int band = 3;
    const struct
    {
        const char *edge;
        QRect area;
        int length;
    } edges[] = {
        {"top", QRect(r.left(), r.top(), r.width(), band), r.width()},
        {"bottom", QRect(r.left(), r.bottom() - band + 1, r.width(), band), r.width()},
        {"left", QRect(r.left(), r.top(), band, r.height()), r.height()},
        {"right", QRect(r.right() - band + 1, r.top(), band, r.height()), r.height()},
    };
    for (const auto &e : edges) {
        // A dotted line changes at least every other pixel along the edge.
        const int changed = differingPixels(before, after, e.area);
        QVERIFY2(changed >= e.length / 3,
            qPrintable(QStringLiteral("%1 edge: %2 of %3 pixels changed")
                           .arg(QLatin1String(e.edge))
                           .arg(changed)
                           .arg(e.length)));
    }

    // The mark goes with the focus.
    press(window.form, Qt::Key_Tab);
    QVERIFY(focusName() != control);
    const QImage left = window.form.grab().toImage();
    for (const auto &e : edges)
        QVERIFY2(differingPixels(before, left, e.area) == 0, e.edge);
}

void TestKeyboard::everyFocusStopShowsIt_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("keywords page") << 0;
    QTest::newRow("description page") << 1;
    QTest::newRow("settings page") << 2;
    QTest::newRow("output page") << 3;
}

// Every Tab press changes the picture of the control that receives the focus.
void TestKeyboard::everyFocusStopShowsIt()
{
    QFETCH(int, tab);

    WindowUnderTest window;
    QVERIFY(window.showActive());
    stripOf(window.form)->setCurrentIndex(tab);
    QCOMPARE(focusName(), QStringLiteral("TabStrip1"));

    QImage before = window.form.grab().toImage();
    QStringList visited;
    do {
        press(window.form, Qt::Key_Tab);
        const QImage after = window.form.grab().toImage();
        QWidget *w = child(&window.form, focusName());
        QVERIFY2(w, qPrintable(focusName()));
        QVERIFY2(differingPixels(before, after, shownRect(window.form, w)) > 0,
            qPrintable(focusName() + QStringLiteral(" shows no focus")));
        visited << focusName();
        before = after;
    } while (focusName() != QLatin1String("TabStrip1") && visited.size() < 60);
    QCOMPARE(visited.last(), QStringLiteral("TabStrip1"));
    QVERIFY(visited.contains(QStringLiteral("tabn(%1)").arg(tab)));
}

VELTRIX_GUI_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
