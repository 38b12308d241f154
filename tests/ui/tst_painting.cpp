#include "guitestmain.h"
#include "ui/look.h"
#include "ui/pop.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>
#include <cmath>

// What the window looks like on the screen: colours as painted, readable text under a light
// and a dark desktop, whole check boxes, the logos' borders and the pictures for scaled
// screens.
class TestPainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void switchedFieldColours_data();
    void switchedFieldColours();
    void textReadsOnItsBackground_data();
    void textReadsOnItsBackground();
    void openListReads_data();
    void openListReads();
    void checkBoxShowsWholeBox_data();
    void checkBoxShowsWholeBox();
    void logoBorderIsAPlainLine_data();
    void logoBorderIsAPlainLine();
    void picturesForTheScale_data();
    void picturesForTheScale();
};

namespace {

// A desktop colour scheme like KDE's Breeze Dark: light text on dark grey.
QPalette darkDesktop()
{
    const QColor window(0x31, 0x36, 0x3b), text(0xef, 0xf0, 0xf1), base(0x23, 0x26, 0x29);
    QPalette p(
        text, window, window.lighter(130), window.darker(130), window.darker(115), text, base);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::Link, QColor(0x29, 0x80, 0xb9));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x75));
    return p;
}

// Fusion's own light scheme, as on a desktop without a colour scheme of its own.
QPalette lightDesktop()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// The desktop's palette for the life of a test function.
class DesktopPalette
{
public:
    explicit DesktopPalette(const QPalette &palette)
        : m_saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~DesktopPalette() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

QPalette desktopNamed(const QString &name)
{
    return name == QLatin1String("dark") ? darkDesktop() : lightDesktop();
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background of a piece of text is its most frequent colour; the text's colour is the one
// that stands out most from it (a fully covered pixel of a stroke).
std::pair<QColor, QColor> backgroundAndText(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xffffff];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    QColor text(background);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (contrast(QColor(it.key()), QColor(background)) > contrast(text, QColor(background)))
            text = QColor(it.key());
    }
    return {QColor(background), text};
}

QColor paintedColour(QWidget *form, QWidget *field)
{
    // The middle of the field: inside its frame, past any text and before a list's arrow.
    const QImage image = shotOf(form, field);
    return QColor(image.pixel(image.width() / 2, image.height() / 2));
}

} // namespace

void TestPainting::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestPainting::switchedFieldColours_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<bool>("startsWhite");
    QTest::addColumn<bool>("colourFollows");
    QTest::addColumn<bool>("byKeyboard"); // ticked with the space key rather than the mouse

    const struct
    {
        const char *box;
        const char *field;
        bool startsWhite;
        bool colourFollows;
    } pairs[] = {
        {"Check1(0)", "Text4(0)", false, true},
        {"Check3(0)", "Combo1", false, true},
        {"Check3(2)", "Text4(2)", true, true},
        {"Check100(5)", "Text4(3)", true, false},
        {"Check200(6)", "Text4(4)", true, false},
        {"Check300(0)", "Text4(5)", true, false},
        {"Check400(1)", "Text4(6)", true, false},
        {"Check500(2)", "Text4(7)", true, false},
    };
    for (const char *desktop : {"light", "dark"}) {
        for (const auto &pair : pairs) {
            for (const bool keyboard : {false, true}) {
                QTest::addRow(
                    "%s, %s desktop, %s", pair.field, desktop, keyboard ? "space key" : "mouse")
                    << QString::fromLatin1(desktop) << QString::fromLatin1(pair.box)
                    << QString::fromLatin1(pair.field) << pair.startsWhite << pair.colourFollows
                    << keyboard;
            }
        }
    }
}

// A switch frees its field and turns it white, and locks it again when unticked: the left-hand
// fields then turn to button face, even the redirect field that started white, while the
// right-hand ones stay white. The colour is the field's palette and the painted pixels alike.
void TestPainting::switchedFieldColours()
{
    QFETCH(QString, desktop);
    QFETCH(QString, switchName);
    QFETCH(QString, fieldName);
    QFETCH(bool, startsWhite);
    QFETCH(bool, colourFollows);
    QFETCH(bool, byKeyboard);

    DesktopPalette palette(desktopNamed(desktop));
    WindowUnderTest window;
    QVERIFY(window.showActive());
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&window.form, switchName);
    QWidget *field = child(&window.form, fieldName);
    const QColor white(Qt::white);
    const QColor face = Look::buttonFace();
    QVERIFY(face != white);
    // Ticks or unticks the way a person does: with the mouse or the space key.
    const auto toggle = [&] {
        if (byKeyboard) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
    };

    QVERIFY(!field->isEnabled());
    QCOMPARE(backgroundOf(field), startsWhite ? white : face);
    QCOMPARE(paintedColour(&window.form, field), startsWhite ? white : face);

    toggle();
    QVERIFY(box->isChecked());
    QVERIFY(field->isEnabled());
    QCOMPARE(backgroundOf(field), white);
    QCOMPARE(paintedColour(&window.form, field), white);

    toggle();
    QVERIFY(!box->isChecked());
    QVERIFY(!field->isEnabled());
    QCOMPARE(backgroundOf(field), colourFollows ? face : white);
    QCOMPARE(paintedColour(&window.form, field), colourFollows ? face : white);
}

void TestPainting::textReadsOnItsBackground_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page"); // tab index to choose first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QMargins>("inset");    // the part of the control that holds its text
    QTest::addColumn<QString>("tickFirst"); // the switch that makes the field usable

    const struct
    {
        const char *name;
        int page;
        const char *typed;
        QMargins inset;
        const char *tickFirst;
    } texts[] = {
        {"Label12", 0, "", {}, ""},                            // banner, bold
        {"Label2", 0, "", {}, ""},                             // banner
        {"Label4", 0, "", {}, ""},                             // page title
        {"Label11", 0, "", {}, ""},                            // page text
        {"Text1(0)", 0, "Wolke", {3, 3, 3, 3}, ""},            // typed into a keyword box
        {"Text4(0)", 2, "Anna", {3, 3, 3, 3}, "Check1(0)"},    // into a field turned white
        {"Text4(3)", 2, "Firma", {3, 3, 3, 3}, "Check100(5)"}, // into a field always white
        {"Combo1", 2, "g", {3, 3, 20, 3}, "Check3(0)"},        // an entry chosen by its letter
        {"Text4(1)", 2, "", {3, 3, 3, 3}, ""},                 // a locked field's text
        {"Text4(2)", 2, "", {3, 3, 3, 3}, ""},                 // a locked white field's text
        {"Check3(1)", 2, "", {20, 0, 0, 0}, ""},               // a switch's caption
        {"Check1(1)", 2, "", {20, 0, 0, 0}, ""},               // a locked switch's caption
        {"txtname", 3, "", {3, 3, 3, 3}, ""},                  // the page title box
        {"Text3", 3, "", {3, 3, 20, 20}, ""},                  // the generated code
        {"Command5", 3, "", {4, 4, 4, 4}, ""},                 // a button
        {"qt_tabwidget_tabbar", 0, "", {2, 4, 2, 2}, ""},      // the tab captions
        {"Label28", 0, "", {}, ""},                            // web address, blue
        {"Label13", 0, "", {}, ""},                            // web address, blue
    };
    for (const char *desktop : {"light", "dark"}) {
        for (const auto &text : texts) {
            QTest::addRow("%s, %s desktop", text.name, desktop)
                << QString::fromLatin1(desktop) << QString::fromLatin1(text.name) << text.page
                << QString::fromUtf8(text.typed) << text.inset
                << QString::fromLatin1(text.tickFirst);
        }
    }
}

void TestPainting::textReadsOnItsBackground()
{
    QFETCH(QString, desktop);
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QString, typed);
    QFETCH(QMargins, inset);
    QFETCH(QString, tickFirst);

    DesktopPalette palette(desktopNamed(desktop));
    WindowUnderTest window;
    QVERIFY(window.show());
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(page);
    QWidget *control = child(&window.form, name);
    if (!tickFirst.isEmpty())
        child<QCheckBox>(&window.form, tickFirst)->click();
    if (!typed.isEmpty()) {
        control->setFocus();
        QTest::keyClicks(control, typed);
        window.form.setFocus(); // no cursor in the picture
    }

    const QImage image
        = shotOf(&window.form, control).copy(QRect(QPoint(), control->size()) - inset);
    const auto [background, text] = backgroundAndText(image);
    const double ratio = contrast(background, text);
    QVERIFY2(ratio >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: %3:1")
                       .arg(text.name(), background.name())
                       .arg(ratio, 0, 'f', 2)));
}

void TestPainting::openListReads_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::newRow("light desktop") << QStringLiteral("light");
    QTest::newRow("dark desktop") << QStringLiteral("dark");
}

void TestPainting::openListReads()
{
    QFETCH(QString, desktop);

    DesktopPalette palette(desktopNamed(desktop));
    WindowUnderTest window;
    QVERIFY(window.show());
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    child<QCheckBox>(&window.form, QStringLiteral("Check3(0)"))->click();
    auto *list = child<QComboBox>(&window.form, QStringLiteral("Combo1"));
    list->showPopup();
    QWidget *popup = list->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));

    // The open list is as light as the window it belongs to, and its entries read on it.
    QWidget *entries = list->view()->viewport();
    const QImage image = entries->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto [background, text] = backgroundAndText(image);
    QVERIFY2(luminance(background) > 0.8, qPrintable(background.name()));
    QVERIFY2(contrast(background, text) >= 4.5,
        qPrintable(QStringLiteral("%1 on %2").arg(text.name(), background.name())));
    list->hidePopup();
}

void TestPainting::checkBoxShowsWholeBox_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Check1(0)", "Check1(1)", "Check3(0)", "Check3(1)", "Check3(2)",
             "Check3(3)", "Check3(4)", "Check3(7)", "Check100(5)", "Check200(6)", "Check300(0)",
             "Check400(1)", "Check500(2)"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestPainting::checkBoxShowsWholeBox()
{
    QFETCH(QString, name);

    WindowUnderTest window;
    QVERIFY(window.show());
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&window.form, name);
    const QImage image = shotOf(&window.form, box);
    const QColor page = Look::buttonFace();

    // The box is outlined darker than the page: its top and its bottom edge are each a row
    // with a long run of dark pixels, and both lie inside the control.
    QList<int> edgeRows;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < std::min(image.width(), 16); ++x) {
            const bool dark = luminance(QColor(image.pixel(x, y))) < luminance(page) * 0.6;
            run = dark ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 8)
            edgeRows.append(y);
    }
    QVERIFY2(
        edgeRows.size() >= 2, qPrintable(QStringLiteral("edge rows: %1").arg(edgeRows.size())));
    QVERIFY2(edgeRows.last() - edgeRows.first() >= 9,
        qPrintable(QStringLiteral("edges at rows %1 and %2 of %3")
                       .arg(edgeRows.first())
                       .arg(edgeRows.last())
                       .arg(image.height())));
}

void TestPainting::logoBorderIsAPlainLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("side");
    for (const char *side : {"top", "bottom", "left", "right"}) {
        QTest::addRow("maker's logo, %s", side)
            << QStringLiteral("Picture4") << QStringLiteral(":/quendrak.gif")
            << QString::fromLatin1(side);
        QTest::addRow("partner's logo, %s", side)
            << QStringLiteral("Picture2") << QStringLiteral(":/linkfalter.jpg")
            << QString::fromLatin1(side);
    }
}

void TestPainting::logoBorderIsAPlainLine()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QString, side);

    WindowUnderTest window;
    QVERIFY(window.show());
    QWidget *logo = child(&window.form, name);
    const QImage image = shotOf(&window.form, logo);
    const int w = image.width(), h = image.height();

    // The outermost line of the side, and the line just inside it.
    QList<QPoint> line, inner;
    for (int i = 0; i < (side == QLatin1String("top") || side == QLatin1String("bottom") ? w : h);
         ++i) {
        if (side == QLatin1String("top")) {
            line << QPoint(i, 0);
            inner << QPoint(i, 1);
        } else if (side == QLatin1String("bottom")) {
            line << QPoint(i, h - 1);
            inner << QPoint(i, h - 2);
        } else if (side == QLatin1String("left")) {
            line << QPoint(0, i);
            inner << QPoint(1, i);
        } else {
            line << QPoint(w - 1, i);
            inner << QPoint(w - 2, i);
        }
    }
    const QColor ink = Look::palette().color(QPalette::WindowText);
    for (const QPoint &p : line)
        QCOMPARE(QColor(image.pixel(p)), ink);
    // One pixel wide: inside the line the picture starts, unscaled and uncovered.
    const QImage source = QImage(picture).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), source.size() + QSize(2, 2));
    for (const QPoint &p : inner) {
        if (p.x() >= 1 && p.y() >= 1 && p.x() <= w - 2 && p.y() <= h - 2)
            QCOMPARE(QColor(image.pixel(p)), QColor(source.pixel(p - QPoint(1, 1))));
    }
}

void TestPainting::picturesForTheScale_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size"); // in pixels at scale 1
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("expectedRatio");

    const struct
    {
        const char *path;
        QSize size;
    } pictures[] = {
        {":/quendrak.gif", {120, 40}},
        {":/linkfalter.jpg", {150, 41}},
        {":/splash.jpg", {400, 200}},
    };
    for (const auto &picture : pictures) {
        QTest::addRow("%s at 1", picture.path)
            << QString::fromLatin1(picture.path) << picture.size << 1.0 << 1.0;
        QTest::addRow("%s at 1.5", picture.path)
            << QString::fromLatin1(picture.path) << picture.size << 1.5 << 2.0;
        QTest::addRow("%s at 2", picture.path)
            << QString::fromLatin1(picture.path) << picture.size << 2.0 << 2.0;
        QTest::addRow("%s at 3", picture.path)
            << QString::fromLatin1(picture.path) << picture.size << 3.0 << 2.0;
    }
}

void TestPainting::picturesForTheScale()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(qreal, expectedRatio);

    const QPixmap pixmap = Look::picture(path, ratio);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.devicePixelRatio(), expectedRatio);
    QCOMPARE(pixmap.size(), size * expectedRatio);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
    // The larger picture is drawn from the same source: scaled down it looks like the small one.
    const QImage small = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QImage shrunk = pixmap.toImage()
                              .convertToFormat(QImage::Format_RGB32)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor a(small.pixel(x, y)), b(shrunk.pixel(x, y));
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                + std::abs(a.blue() - b.blue());
        }
    }
    const double perChannel = difference / (3.0 * size.width() * size.height());
    QVERIFY2(perChannel < 12, qPrintable(QString::number(perChannel)));
}

VELTRIX_GUI_TEST_MAIN(TestPainting)
#include "tst_painting.moc"
