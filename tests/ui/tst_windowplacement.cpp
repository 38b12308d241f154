#include "guitestmain.h"
#include "ui/windowplacement.h"

#include <QtTest>
#include <QtWidgets>

// Where a window goes while the window manager frames it: centred with its frame, unless
// someone has moved it meanwhile. The desktop run checks the centring under a real frame; the
// move is tested here, where it can be made before the frame is known.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
