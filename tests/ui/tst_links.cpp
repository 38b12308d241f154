#include "guitestmain.h"
#include "ui/modurl.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// The web addresses in the foot and the pictures that open them.
class TestLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickOpens_data();
    void clickOpens();
    void captionReadAtClick();
    void addresses();
    void openUrl_data();
    void openUrl();
};

void TestLinks::clickOpens_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("where"); // in the target; (-1, -1) for its middle
    QTest::addColumn<QString>("opened");

    const QString maker = QStringLiteral("http://www.quendrak.example");
    const QString partner = QStringLiteral("http://www.linkfalter.example");
    QTest::newRow("maker's label") << "Label28" << QPoint(-1, -1) << maker;
    QTest::newRow("maker's logo") << "Picture4" << QPoint(-1, -1) << maker;
    QTest::newRow("banner outside the logos") << "Picture1" << QPoint(20, 12) << maker;
    QTest::newRow("partner's label") << "Label13" << QPoint(-1, -1) << partner;
    QTest::newRow("partner's logo") << "Picture2" << QPoint(-1, -1) << partner;
    QTest::newRow("banner text opens nothing") << "Label12" << QPoint(-1, -1) << QString();
}

void TestLinks::clickOpens()
{
    QFETCH(QString, target);
    QFETCH(QPoint, where);
    QFETCH(QString, opened);

    WindowUnderTest window;
    QVERIFY(window.show());
    QWidget *w = child(&window.form, target);
    QVERIFY(w);
    if (where == QPoint(-1, -1))
        where = w->rect().center();
    QVERIFY(
        window.form.rect().contains(w->mapTo(&window.form, where))); // a place a person can click

    QTest::mouseClick(w, Qt::LeftButton, {}, where);
    if (opened.isEmpty()) {
        QVERIFY(window.fake.opened.isEmpty());
    } else {
        QCOMPARE(window.fake.opened.size(), 1);
        QCOMPARE(window.fake.opened.first().toString(), opened);
    }
}

void TestLinks::captionReadAtClick()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    auto *label = child<QLabel>(&window.form, QStringLiteral("Label13"));
    label->setText(QStringLiteral("http://www.example.org/Neue%20Seite"));

    QTest::mouseClick(child(&window.form, QStringLiteral("Picture2")), Qt::LeftButton);
    QCOMPARE(window.fake.opened.size(), 1);
    QCOMPARE(window.fake.opened.first().toString(QUrl::FullyEncoded),
        QStringLiteral("http://www.example.org/Neue%20Seite"));
}

void TestLinks::addresses()
{
    WindowUnderTest window;
    for (const char *name : {"Label28", "Label13"}) {
        auto *label = child<QLabel>(&window.form, QLatin1String(name));
        QVERIFY(label->text().startsWith(QStringLiteral("http://www.")));
        QVERIFY(QUrl(label->text(), QUrl::StrictMode).isValid());
    }
}

void TestLinks::openUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("desktopTakesIt");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("taken") << "http://www.quendrak.example" << true << 1 << true;
    QTest::newRow("refused by the desktop") << "http://www.quendrak.example" << false << 0 << true;
    QTest::newRow("not an address") << "http://www.quendrak example/" << true << 0 << false;
    QTest::newRow("relative") << "www.quendrak.example" << true << 0 << false;
}

void TestLinks::openUrl()
{
    QFETCH(QString, address);
    QFETCH(bool, desktopTakesIt);
    QFETCH(int, result);
    QFETCH(bool, handedOver);

    QList<QUrl> opened;
    const auto open = [&](const QUrl &url) {
        opened << url;
        return desktopTakesIt;
    };
    QCOMPARE(modUrl::OpenUrl(address, open), result);
    QCOMPARE(opened.size(), handedOver ? 1 : 0);
    if (handedOver)
        QCOMPARE(opened.first().toString(), address);
}

VELTRIX_GUI_TEST_MAIN(TestLinks)
#include "tst_links.moc"
