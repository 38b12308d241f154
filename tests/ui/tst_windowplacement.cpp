#include "guitestmain.h"
#include "ui/windowplacement.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>
#include <cmath>

// Where a window goes: centred with its frame on the screen's available area, once the window
// manager has framed it, unless someone has moved it meanwhile. The desktop run checks the
// centring under a real frame; here the place for a given frame and area, the main window under
// the offscreen platform's frame, and the move, which can be made here before the frame is
// known.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centredClientPosition_data();
    void centredClientPosition();
    void formIsCentredOffscreen();
    void placedOnceFramed_data();
    void placedOnceFramed();
};

namespace {

enum class Move {
    None,
    BeforeFrame, // while the window still has no frame
    AfterShown,  // once the window is up and framed
};

bool frameKnown(const QWidget &window)
{
    return window.frameGeometry() != window.geometry();
}

} // namespace

Q_DECLARE_METATYPE(Move)

void TestWindowPlacement::centredClientPosition_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    const QSize window(592, 461);
    QTest::newRow("no frame") << window << QMargins() << QRect(0, 0, 1024, 768) << QPoint(216, 154);
    // Framed 594 x 482: its top-left at 215, 143, the client area one and twenty pixels in.
    QTest::newRow("title bar") << window << QMargins(1, 20, 1, 1) << QRect(0, 0, 1024, 768)
                               << QPoint(216, 163);
    QTest::newRow("thick frame") << window << QMargins(4, 30, 4, 4) << QRect(0, 0, 1024, 768)
                                 << QPoint(216, 167);
    QTest::newRow("panel at the left")
        << window << QMargins(1, 20, 1, 1) << QRect(64, 0, 960, 768) << QPoint(248, 163);
    QTest::newRow("panel at the top")
        << window << QMargins(1, 20, 1, 1) << QRect(0, 32, 1024, 736) << QPoint(216, 179);
    QTest::newRow("second screen")
        << window << QMargins(1, 20, 1, 1) << QRect(1920, 0, 1280, 1024) << QPoint(2264, 291);
}

void TestWindowPlacement::centredClientPosition()
{
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);

    const QPoint position = ::centredClientPosition(client, frame, available);
    QCOMPARE(position, expected);
    // Framed, the window's middle is the middle of the available area.
    const QRect framed = QRect(position, client).marginsAdded(frame);
    QVERIFY(std::abs(framed.center().x() - available.center().x()) <= 1);
    QVERIFY(std::abs(framed.center().y() - available.center().y()) <= 1);
}

// The offscreen platform's frame only; the frame a real window manager draws is measured by
// the acceptance run (xwininfo on the frame window under openbox).
void TestWindowPlacement::formIsCentredOffscreen()
{
    WindowUnderTest window;
    // Placed when it is made, before it is shown...
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(window.form.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window.form.geometry().center().y() - screen.center().y()) <= 1);

    // ...and, shown, with its frame.
    QVERIFY(window.show());
    const QRect available = window.form.screen()->availableGeometry();
    const QRect framed = window.form.frameGeometry();
    QVERIFY2(std::abs(framed.center().x() - available.center().x()) <= 1,
        qPrintable(
            QStringLiteral("%1 in %2").arg(framed.center().x()).arg(available.center().x())));
    QVERIFY2(std::abs(framed.center().y() - available.center().y()) <= 1,
        qPrintable(
            QStringLiteral("%1 in %2").arg(framed.center().y()).arg(available.center().y())));
}

void TestWindowPlacement::placedOnceFramed_data()
{
    QTest::addColumn<Move>("move");
    QTest::newRow("left where it was placed") << Move::None;
    QTest::newRow("moved before its frame was known") << Move::BeforeFrame;
    QTest::newRow("moved once it was up") << Move::AfterShown;
}

void TestWindowPlacement::placedOnceFramed()
{
    QFETCH(Move, move);

    QWidget window;
    window.setFixedSize(300, 200);
    centreFramed(&window);
    const QRect available = window.screen()->availableGeometry();
    const QPoint put = available.topLeft() + QPoint(40, 30);

    if (move == Move::BeforeFrame)
        window.move(put);
    QVERIFY(!frameKnown(window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(frameKnown(window));
    if (move == Move::AfterShown)
        window.move(put);
    // Whatever the window still has to say about its frame is said.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    if (move == Move::None) {
        // Framed, the window's middle is the middle of the available area.
        const QPoint off = window.frameGeometry().center() - available.center();
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
            qPrintable(QStringLiteral("the framed window's middle is %1, %2 pixels off")
                           .arg(off.x())
                           .arg(off.y())));
    } else {
        QCOMPARE(window.pos(), put);
    }
}

VELTRIX_GUI_TEST_MAIN(TestWindowPlacement)

#include "tst_windowplacement.moc"
