#include "guitestmain.h"
#include "ui/form1.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>
#include <cmath>

// The start-up splash and the wait that keeps it on the screen.
class TestSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sleep_data();
    void sleep();
    void splashComesAndGoesBeforeTheWindow();
    void realWaitReadiesTheWindowWithoutShowingIt();
    void realEventPumpHandlesEventsAndReturns();
};

namespace {

bool splashShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
        [](const QWidget *w) { return w->objectName() == QLatin1String("pop") && w->isVisible(); });
}

// Whether anything of the window is on the screen: the window shown, or its native window
// shown or given a place to draw in.
bool shown(const QWidget &window)
{
    const QWindow *native = window.windowHandle();
    return window.isVisible() || (native && (native->isVisible() || native->isExposed()));
}

// Ready to appear at once: its native window exists.
bool hasNativeWindow(const QWidget &window)
{
    return window.windowHandle() && window.windowHandle()->handle();
}

} // namespace

void TestSplash::sleep_data()
{
    QTest::addColumn<double>("start");   // time of day at the call
    QTest::addColumn<double>("seconds"); // the argument
    QTest::addColumn<double>("jump");    // the clock set forward or back during the first pass
    QTest::addColumn<int>("passes");     // times the events are handled

    // The clock moves half a second each pass.
    QTest::newRow("two seconds") << 1000.0 << 2.0 << 0.0 << 4;
    QTest::newRow("across midnight") << 86399.0 << 2.0 << 0.0 << 4;
    QTest::newRow("across midnight, fractions") << 86399.75 << 2.0 << 0.0 << 4;
    QTest::newRow("zero") << 1000.0 << 0.0 << 0.0 << 0;
    QTest::newRow("negative") << 1000.0 << -3.0 << 0.0 << 0;
    QTest::newRow("clock set back") << 1000.0 << 2.0 << -600.0 << 1;
    QTest::newRow("clock set forward") << 1000.0 << 2.0 << 3600.0 << 1;
}

void TestSplash::sleep()
{
    QFETCH(double, start);
    QFETCH(double, seconds);
    QFETCH(double, jump);
    QFETCH(int, passes);

    WindowUnderTest window;
    double elapsed = 0; // the real passing of time, which the time of day hides at midnight
    window.fake.now = start;
    window.fake.onPump = [&] {
        elapsed += 0.5;
        window.fake.now = std::fmod(start + elapsed + (window.fake.pumps == 1 ? jump : 0), 86400.0);
        if (window.fake.pumps == 1)
            start += jump;
        if (window.fake.pumps > 100) // a wait that would never end: end it, and fail below
            window.fake.now = 1e9;
    };

    window.form.Sleep(seconds);
    QCOMPARE(window.fake.pumps, passes);
    if (jump == 0 && seconds > 0)
        QVERIFY(elapsed >= seconds);
    // The pump never waits past the end of the wait.
    QVERIFY(window.fake.longestWait <= std::max(seconds, 0.0));
}

void TestSplash::splashComesAndGoesBeforeTheWindow()
{
    WindowUnderTest window;

    // What the splash looked like while the wait went on.
    QPointer<QWidget> splash;
    QRect geometry;
    Qt::WindowFlags flags;
    QRect pictureGeometry;
    QSize pictureSize;
    bool formVisibleMeanwhile = false;
    window.fake.onPump = [&] {
        window.fake.now += 0.25;
        formVisibleMeanwhile |= window.form.isVisible();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("pop") || !w->isVisible())
                continue;
            splash = w;
            geometry = w->geometry();
            flags = w->windowFlags();
            if (auto *picture = w->findChild<QLabel *>(QStringLiteral("Picture1"))) {
                pictureGeometry = picture->geometry();
                pictureSize = picture->pixmap().size();
            }
        }
    };
    window.form.Form_Load();

    QCOMPARE(geometry.size(), QSize(400, 199));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((geometry.center() - screen.center()).manhattanLength() <= 2);
    QVERIFY(flags & Qt::FramelessWindowHint);
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::SplashScreen); // kept out of the task bar
    // The picture is a pixel higher than the window, which cuts off its last row.
    QCOMPARE(pictureGeometry, QRect(0, 0, 400, 200));
    QCOMPARE(pictureSize, QSize(400, 200));
    QVERIFY(!formVisibleMeanwhile);
    QCOMPARE(window.fake.now, 2.0); // up for the two seconds
    QVERIFY(!splash);               // destroyed, not just hidden
}

void TestSplash::realWaitReadiesTheWindowWithoutShowingIt()
{
    // The real clock and event handling, looked at after every pass of the wait: what the user
    // could see then, and whether the window was ready to appear.
    struct Pass
    {
        bool splashUp;
        bool windowShown;
        bool windowReady;
    };
    QList<Pass> passes;
    Desktop desktop = Desktop::system();
    const Desktop::HandleEvents handleEvents = desktop.handlePendingEvents;
    const QWidget *window = nullptr;
    desktop.handlePendingEvents = [&](double maxWait) {
        handleEvents(maxWait);
        passes.append({splashShown(), shown(*window), hasNativeWindow(*window)});
    };
    Form1 form(desktop);
    window = &form;
    QVERIFY(!hasNativeWindow(form));

    QElapsedTimer clock;
    clock.start();
    form.Form_Load();
    QVERIFY(clock.elapsed() >= 1990);

    // The splash stayed up throughout, and nothing of the window showed meanwhile...
    QVERIFY(!passes.isEmpty());
    for (qsizetype i = 0; i < passes.size(); ++i) {
        QVERIFY2(passes.at(i).splashUp, qPrintable(QStringLiteral("pass %1").arg(i)));
        QVERIFY2(!passes.at(i).windowShown, qPrintable(QStringLiteral("pass %1").arg(i)));
    }
    // ...yet the window got ready during the wait, and stayed ready.
    const auto ready = std::find_if(
        passes.cbegin(), passes.cend(), [](const Pass &pass) { return pass.windowReady; });
    QVERIFY2(ready != passes.cend(), "the window was not ready when the wait ended");
    QVERIFY(std::all_of(ready, passes.cend(), [](const Pass &pass) { return pass.windowReady; }));
    QVERIFY(!form.isVisible());

    // The splash is gone when the wait ends, and the window appears as the program shows it.
    QVERIFY(!splashShown());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

void TestSplash::realEventPumpHandlesEventsAndReturns()
{
    const Desktop desktop = Desktop::system();
    bool handled = false;
    QTimer::singleShot(0, qApp, [&] { handled = true; });
    QElapsedTimer clock;
    clock.start();
    desktop.handlePendingEvents(0.015);
    QVERIFY(handled);
    // It returns by itself when nothing more comes, however long it may wait.
    desktop.handlePendingEvents(3600);
    QVERIFY(clock.elapsed() < 2000);

    // The local time of day, finer than the clock's milliseconds.
    const double now = desktop.timeOfDay();
    QVERIFY(now >= 0 && now < 86400);
    const double clockNow = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double apart = std::fabs(now - clockNow);
    QVERIFY2(std::min(apart, 86400 - apart) < 0.5, qPrintable(QString::number(now - clockNow)));
    bool finerThanMilliseconds = false;
    for (int i = 0; i < 20 && !finerThanMilliseconds; ++i)
        finerThanMilliseconds = std::fmod(desktop.timeOfDay() * 1000, 1.0) > 0.001;
    QVERIFY(finerThanMilliseconds);
}

VELTRIX_GUI_TEST_MAIN(TestSplash)
#include "tst_splash.moc"
