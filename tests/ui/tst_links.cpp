/*
 * Checks the two web addresses shown as labels and the pictures that open them. Mouse events go
 * straight to the target widget, and the fake inside WindowUnderTest records every opened QUrl, so
 * a test reads window.fake.opened instead of starting a browser. openUrl calls modUrl::OpenUrl
 * with its own opener lambda, to see the return value and what reaches the opener.
 */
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
    QTest::addColumn<QPoint>("where");        // in the target; (-1, -1) for its middle
    QTest::addColumn<bool>("releasedInside"); // false: the button goes up past the right edge
    QTest::addColumn<QString>("opened");

    const QString maker = QStringLiteral("http://www.quendrak.example");
    const QString partner = QStringLiteral("http://www.linkfalter.example");
    // The sentinel is replaced in clickOpens by the widget's rect().center(); for a 100 by 20
    // widget that is (49, 9), because QRect::center rounds down.
    const QPoint middle(-1, -1);
    QTest::newRow("maker's label") << "Label28" << middle << true << maker;
    QTest::newRow("maker's logo") << "Picture4" << middle << true << maker;
    QTest::newRow("banner outside the logos") << "Picture1" << QPoint(20, 12) << true << maker;
    QTest::newRow("partner's label") << "Label13" << middle << true << partner;
    QTest::newRow("partner's logo") << "Picture2" << middle << true << partner;
    QTest::newRow("banner text opens nothing") << "Label12" << middle << true << QString();
    // As with a button, a press taken away before the release is no click.
    QTest::newRow("maker's label, released outside") << "Label28" << middle << false << QString();
    QTest::newRow("maker's logo, released outside") << "Picture4" << middle << false << QString();
    QTest::newRow("banner, released outside") << "Picture1" << QPoint(20, 12) << false << QString();
    QTest::newRow("partner's label, released outside") << "Label13" << middle << false << QString();
    QTest::newRow("partner's logo, released outside") << "Picture2" << middle << false << QString();
}

void TestLinks::clickOpens()
{
    QFETCH(QString, target);
    QFETCH(QPoint, where);
    QFETCH(bool, releasedInside);
    QFETCH(QString, opened);

    WindowUnderTest window;
    QVERIFY(window.show());
    QWidget *w = child(&window.form, target);
    QVERIFY(w);
    if (where == QPoint(-1, -1))
        where = w->rect().center();
    QVERIFY(
        window.form.rect().contains(w->mapTo(&window.form, where))); // a place a person can click

    // The widget pressed on gets the release wherever the pointer is by then.
    QTest::mousePress(w, Qt::LeftButton, {}, where);
    // A release outside goes up 5 pixels past the right edge at the pressed height, e.g. at x =
    // 105 for a widget 100 pixels wide.
    QTest::mouseRelease(
        w, Qt::LeftButton, {}, releasedInside ? where : QPoint(w->width() + 5, where.y()));
    // An empty expected address means nothing opened; otherwise exactly one open with that address
    // is required, so a double open fails too.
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
    // The caption changes after the window is built, so the click can open this address only if
    // the picture reads its label at the moment of the click.
    label->setText(QStringLiteral("http://www.example.org/Neue%20Seite"));

    QTest::mouseClick(child(&window.form, QStringLiteral("Picture2")), Qt::LeftButton);
    QCOMPARE(window.fake.opened.size(), 1);
    // FullyEncoded compares the percent-encoded form, so the escape in the caption has to arrive
    // as written.
    QCOMPARE(window.fake.opened.first().toString(QUrl::FullyEncoded),
        QStringLiteral("http://www.example.org/Neue%20Seite"));
}

void TestLinks::addresses()
{
    WindowUnderTest window;
    // The window is never shown, since only the captions are read: each must start with the http
    // prefix and parse as a valid URL in strict mode.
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
    // The opener records every address it is given and answers with desktopTakesIt, which plays
    // the desktop's reply.
    const auto open = [&](const QUrl &url) {
        opened << url;
        return desktopTakesIt;
    };
    // OpenUrl gives 1 only when the opener accepts; a refusal gives 0 after handing over, while an
    // address with a space in the host or without a scheme gives 0 without reaching the opener.
    QCOMPARE(modUrl::OpenUrl(address, open), result);
    QCOMPARE(opened.size(), handedOver ? 1 : 0);
    if (handedOver)
        QCOMPARE(opened.first().toString(), address);
}

VELTRIX_GUI_TEST_MAIN(TestLinks)
#include "tst_links.moc"
