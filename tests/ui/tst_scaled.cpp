#include "guitestmain.h"
#include "ui/pop.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// The window on a screen at twice the scale: the logos and the splash show their pictures drawn
// at twice the size, pixel for pixel, instead of the small ones blown up.
class TestScaled : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sharpPictures_data();
    void sharpPictures();
};

void TestScaled::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestScaled::sharpPictures_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("larger"); // the picture at twice the size
    QTest::addColumn<QPoint>("inset");   // where the picture starts in the control

    QTest::newRow("maker's logo") << "Form1"
                                  << "Picture4"
                                  << ":/quendrak@2x.gif" << QPoint(1, 1);
    QTest::newRow("partner's logo") << "Form1"
                                    << "Picture2"
                                    << ":/linkfalter@2x.jpg" << QPoint(1, 1);
    QTest::newRow("splash") << "pop"
                            << "Picture1"
                            << ":/splash@2x.jpg" << QPoint(0, 0);
}

void TestScaled::sharpPictures()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, larger);
    QFETCH(QPoint, inset);

    WindowUnderTest main;
    pop splash;
    QWidget *top = window == QLatin1String("pop") ? static_cast<QWidget *>(&splash) : &main.form;
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    auto *label = child<QLabel>(top, name);

    const QImage expected = QImage(larger).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!expected.isNull());
    const QPixmap shown = label->pixmap();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), expected.size());

    // On the screen every device pixel of the picture is one pixel of the larger drawing.
    const QImage painted = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(painted.devicePixelRatio(), 2.0);
    const QRect area = QRect(inset * 2, expected.size()) & painted.rect();
    QVERIFY(area.width() >= expected.width() - 1 && area.height() >= expected.height() - 1);
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3) {
            QCOMPARE(QColor(painted.pixel(x, y)),
                QColor(expected.pixel(x - area.left(), y - area.top())));
        }
    }
}

// The scale of the screen is fixed when the application starts.
VELTRIX_GUI_TEST_MAIN_PREPARED(TestScaled, [] { qputenv("QT_SCALE_FACTOR", "2"); })

#include "tst_scaled.moc"
