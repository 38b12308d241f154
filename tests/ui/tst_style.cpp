#include "guitestmain.h"
#include "ui/look.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// The whole window draws in one style, Fusion, whatever style the desktop prefers, with the two
// sizes its fixed layout needs. The test runs as on a desktop whose own style is not Fusion
// (see the end).
class TestStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fusionWhateverTheDesktop();
    void lowCheckBoxShowsItsWholeBox();
    void tabsOfTheLayoutsHeight_data();
    void tabsOfTheLayoutsHeight();
};

namespace {

bool dark(QRgb pixel, QColor page)
{
    return luminance(QColor(pixel)) < luminance(page) * 0.6;
}

// The longest run of dark pixels along a row (or a column) of the image, within limit pixels of
// its start.
int longestRun(const QImage &image, int line, bool alongRow, int limit, QColor page)
{
    int run = 0, longest = 0;
    const int length = std::min(limit, alongRow ? image.width() : image.height());
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = alongRow ? image.pixel(i, line) : image.pixel(line, i);
        run = dark(pixel, page) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// Under a desktop style that is not Fusion, the application draws with Fusion, and every
// control of the window with the application's style.
void TestStyle::fusionWhateverTheDesktop()
{
    QCOMPARE(qgetenv("QT_STYLE_OVERRIDE"), QByteArray("windows"));
    QStyle *style = QApplication::style();
    QStyle *base = style;
    if (auto *proxy = qobject_cast<QProxyStyle *>(style))
        base = proxy->baseStyle();
    QVERIFY2(base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0,
        qPrintable(base->name()));

    WindowUnderTest window;
    QVERIFY(window.show());
    QCOMPARE(window.form.style(), style);
    for (QWidget *w : window.form.findChildren<QWidget *>())
        QVERIFY2(w->style() == style, qPrintable(w->objectName()));
}

// The one check box lower than Fusion's box shows the box whole, as a square shrunk to the
// control's height rather than cut off at its bottom.
void TestStyle::lowCheckBoxShowsItsWholeBox()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&window.form, QStringLiteral("Check400(1)"));
    const QImage image = shotOf(&window.form, box);
    const QColor page = Look::buttonFace();

    // The box's outline: rows and columns at its left with a long dark run; the caption starts
    // further right.
    const int reach = 18;
    QList<int> rows, columns;
    for (int y = 0; y < image.height(); ++y) {
        if (longestRun(image, y, true, reach, page) >= 8)
            rows << y;
    }
    for (int x = 0; x < std::min(reach, image.width()); ++x) {
        if (longestRun(image, x, false, image.height(), page) >= 8)
            columns << x;
    }
    const QString found = QStringLiteral("outline rows %1 to %2, columns %3 to %4, control %5 high")
                              .arg(rows.value(0, -1))
                              .arg(rows.value(rows.size() - 1, -1))
                              .arg(columns.value(0, -1))
                              .arg(columns.value(columns.size() - 1, -1))
                              .arg(image.height());
    QVERIFY2(rows.size() >= 2 && columns.size() >= 2, qPrintable(found));
    // Top and bottom edge both drawn, and as far apart as the left and right one.
    QVERIFY2(rows.last() - rows.first() == columns.last() - columns.first(), qPrintable(found));
    QVERIFY2(rows.last() - rows.first() >= 9, qPrintable(found));
}

void TestStyle::tabsOfTheLayoutsHeight_data()
{
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("small font") << 8;
    QTest::newRow("window font") << 11;
    QTest::newRow("large font") << 20;
}

// The tabs are as high as the layout expects whatever the font, even one of more line spacing
// than the window's, where Fusion would make them higher: so every page begins where the layout
// put its panel, rather than under it.
void TestStyle::tabsOfTheLayoutsHeight()
{
    QFETCH(int, fontPixels);
    WindowUnderTest window;
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    QFont font = strip->font();
    font.setPixelSize(fontPixels);
    strip->setFont(font);
    QVERIFY(window.show());
    QTabBar *bar = strip->tabBar();
    QCOMPARE(bar->height(), Look::tabHeight);
    for (int i = 0; i < bar->count(); ++i) {
        QCOMPARE(bar->tabRect(i).height(), Look::tabHeight);
        strip->setCurrentIndex(i);
        QCOMPARE(strip->widget(i)->mapTo(strip, QPoint(0, 0)).y(), Look::tabHeight);
    }
}

// The desktop's own style, as on Windows or KDE, is not Fusion.
VELTRIX_GUI_TEST_MAIN_PREPARED(TestStyle, [] { qputenv("QT_STYLE_OVERRIDE", "windows"); })

#include "tst_style.moc"
