#include "fakedesktop.h"
#include "guitestmain.h"
#include "ui/form1.h"
#include "ui/look.h"

#include <QtTest>
#include <QtWidgets>

// The whole window draws in one style, whatever style the desktop prefers. The test runs as
// on a desktop whose own style is not Fusion (see main() below).
class TestStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkBoxesLikeTheRest_data();
    void checkBoxesLikeTheRest();
    void tabsLikeTheRest();
};

namespace {

// What every control should look like: Fusion itself, with the two sizes the fixed layout
// needs (tabs of the layout's height, a check box's box no higher than the control).
class FusionReference : public QProxyStyle
{
public:
    FusionReference()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        if (widget && (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight))
            return std::min(size, widget->height());
        return size;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
        const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab)
            result.setHeight(Look::tabHeight);
        return result;
    }
};

// A reference control made like the window's: same font, colours and size.
template<typename T> void dressLike(T *reference, const QWidget *control, QStyle *style)
{
    reference->setStyle(style);
    reference->setFont(control->font());
    reference->setPalette(control->palette());
    reference->resize(control->size());
}

QImage pixels(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestStyle::checkBoxesLikeTheRest_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower than its box") << "Check400(1)";
    QTest::newRow("of the usual height") << "Check500(2)";
}

// Check boxes, the low one too, look like Fusion's.
void TestStyle::checkBoxesLikeTheRest()
{
    QFETCH(QString, name);
    FakeDesktop fake;
    Form1 form(fake.desktop());
    auto *box = form.findChild<QCheckBox *>(name);
    QVERIFY(box);

    FusionReference fusion;
    QCheckBox reference(box->text());
    dressLike(&reference, box, &fusion);
    for (const bool ticked : {false, true}) {
        box->setChecked(ticked);
        reference.setChecked(ticked);
        QCOMPARE(pixels(box), pixels(&reference));
    }
}

// The page tabs look like Fusion's.
void TestStyle::tabsLikeTheRest()
{
    FakeDesktop fake;
    Form1 form(fake.desktop());
    auto *strip = form.findChild<QTabWidget *>(QStringLiteral("TabStrip1"));
    QVERIFY(strip);

    FusionReference fusion;
    QTabWidget reference;
    for (int i = 0; i < strip->count(); ++i)
        reference.addTab(new QWidget, strip->tabText(i));
    dressLike(&reference, strip, &fusion);

    // Shown, the strips lay out their tab bars; neither draws a focus mark.
    form.show();
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    strip->setCurrentIndex(2);
    reference.setCurrentIndex(2);
    strip->clearFocus();

    auto *bar = strip->findChild<QTabBar *>();
    auto *referenceBar = reference.findChild<QTabBar *>();
    QCOMPARE(bar->height(), Look::tabHeight);
    QCOMPARE(pixels(bar), pixels(referenceBar));
}

int main(int argc, char *argv[])
{
    const PrivateHome home;
    if (!home.isValid())
        return 1;
    // The desktop's own style, as on Windows or KDE, is not Fusion.
    qputenv("QT_STYLE_OVERRIDE", "windows");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    configureApplication(app);
    TestStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_style.moc"
