/*
 * Builds the window under test and checks it as a user meets it: where each control sits and what
 * state it starts in, the tab strip and its pages, the colours, whether captions fit, the pictures
 * and cursors, page switching, the rebuilding of the output page, the focus order, the accessible
 * names, closing and the fonts. Every slot constructs its own WindowUnderTest, so no window state
 * carries from one slot to the next. Each data-driven slot pairs a _data function that adds named
 * rows with a body that fetches them by column name. The State flags and the px, find and textOf
 * helpers serve the table-driven checks. Slots that read visibility, screen pixels or focus first
 * call show or showActive.
 */
#include "driving.h"
#include "files/testfiles.h"
#include "guitestmain.h"
#include "ui/look.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// The window as a person meets it: every control where it belongs and in its starting state,
// the pages, the focus order and closing.
class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void window();
    // Each slot ending in _data adds QTest rows, and the slot with the same name minus the suffix
    // then runs once for each of those rows.
    void startingState_data();
    void startingState();
    void tabStrip();
    void panelsShowWhole();
    void oneSurface_data();
    void oneSurface();
    void ratingList();
    void captionsFit_data();
    void captionsFit();
    void pictures();
    void pageSwitching();
    void outputRebuiltOnEveryVisit_data();
    void outputRebuiltOnEveryVisit();
    void focusOrder_data();
    void focusOrder();
    void accessibleNames();
    void closing();
    void desktopFontsStay();
};

namespace {

// These bits are combined in the table's state column and checked one by one in startingState. An
// absent Enabled, Hidden, Bold or Underline bit asserts the opposite, and so does an absent Ticked
// bit for check boxes. White and Face are checked only when they are set, and SizedToText only
// relaxes the width and height checks.
enum State : unsigned {
    Enabled = 1u << 0,
    Hidden = 1u << 1, // hidden itself, not just on a hidden page
    Ticked = 1u << 2,
    Bold = 1u << 3,
    Underline = 1u << 4,
    White = 1u << 5, // background white
    Face = 1u << 6,  // background button face
    // Rows with this bit give width -1 and are exempt from the height comparison.
    SizedToText = 1u << 7,
};

// Converts twips to pixels at 15 twips per pixel, truncating toward zero. For example, 2175 gives
// 145, -240 gives -16 and 7695 gives 513; every value in the table divides evenly.
constexpr int px(int twips)
{
    return twips / 15;
}

// Returns the window itself when its own object name matches; otherwise it passes the name, read
// as Latin-1, to child.
QWidget *find(QWidget *window, const char *name)
{
    if (window->objectName() == QLatin1String(name))
        return window;
    return child(window, QString::fromLatin1(name));
}

// Picks the text property by widget type in a fixed order, and check boxes count as
// QAbstractButton. Any other type, such as picture panels, lines, combo boxes and page panels,
// yields an empty QString, which is why their table rows expect "".
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return edit->toPlainText();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QString();
}

} // namespace

void TestWindow::window()
{
    // The desktop font is captured before the window exists, so the comparison below shows that
    // building the window left the application font as it was.
    const QFont desktopFont = QApplication::font();
    WindowUnderTest window;
    // The window has a font of its own; dialogs and menus keep the desktop's.
    QCOMPARE(QApplication::font(), desktopFont);
    // The form carries a font of its own, and the check below confirms a child line edit inherits
    // the form's font rather than the desktop's.
    QVERIFY(window.form.font() != desktopFont);
    QCOMPARE(
        child<QLineEdit>(&window.form, QStringLiteral("Text1(0)"))->font(), window.form.font());

    QCOMPARE(window.form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.form.windowTitle(),
        QStringLiteral("Quendrak - Veltrix - Exklusivversion für Linkfalter"));
    // 592x461 is a fixed size; minimum equal to maximum means the window cannot be resized.
    QCOMPARE(window.form.size(), QSize(592, 461));
    QCOMPARE(window.form.minimumSize(), window.form.maximumSize());
    const Qt::WindowFlags flags = window.form.windowFlags();
    // The close box and system menu must be present, and the minimize and maximize buttons must be
    // absent.
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The icon must offer a 32x32 image among its sizes.
    QVERIFY(window.form.windowIcon().availableSizes().contains(QSize(32, 32)));
}

// Adds one row per control, tagged with the control's object name so that startingState can look
// the widget up by the current data tag.
void TestWindow::startingState_data()
{
    // A page panel's container is its page of the tab strip, and its place is in the window.
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry"); // in twips; width -1 for labels sized to their text
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned>("state");

    // One line per control. left, top, width and height become the twips QRect of the geometry
    // column.
    struct Row
    {
        const char *name;
        const char *container;
        int left, top, width, height;
        const char *text;
        unsigned state;
    };
    // clang-format off
    const Row rows[] = {
        {"Picture1",    "Form1",     -240, -120, 9735, 1815, "", Enabled | White},
        {"Picture4",    "Picture1",   360,  360, 1830,  630, "", Enabled},
        {"Label12",     "Picture1",  2280,  360, 4335,  615, "Diese Ausgabe von Veltrix ist eine Exklusivversion für alle Leser des Internet Magazin Linkfalter.", Enabled | Bold},
        {"Picture2",    "Picture1",  6720,  360, 2280,  645, "", Enabled},
        {"Label2",      "Picture1",   360, 1080, 8895,  615, "Der Veltrix ist ein unverzichtbares Werkzeug für Ersteller von Internetseiten. Damit Sie in Suchmaschinen gut und schnell gefunden werden, müssen Sie sogenannte META TAGS generieren. Diese liefern Informationen für die Suchmaschinen. Erstellen Sie nun auf einfache Art und Weise Informationen für die Suchmaschinen dieser Welt.", Enabled},
        {"TabStrip1",   "Form1",      120, 1800, 8655, 4695, "", Enabled},
        {"tabn(0)",     "TabStrip1",  240, 2160, 7695, 4095, "", Enabled | Face},
        {"tabn(1)",     "TabStrip1",  240, 2160, 7695, 4095, "", Enabled | Face | Hidden},
        {"tabn(2)",     "TabStrip1",  240, 2160, 7695, 4095, "", Enabled | Face | Hidden},
        {"tabn(3)",     "TabStrip1",  240, 2160, 8415, 4215, "", Enabled | Face | Hidden},
        {"Label4",      "tabn(0)",    120,  120, 3720,  195, "Schlüsselworte bis insgesamt 1000 Zeichen", Enabled | Bold},
        {"Label5",      "tabn(0)",    120,  360, 3105,  195, "Wählen Sie Ihre Suchbegriffe sorgfältig aus.", Enabled},
        {"Line1",       "tabn(0)",    120,  720, 7440,   15, "", Enabled},
        {"Label11",     "tabn(0)",    120,  840, 6975,  615, "Tragen Sie in jedes der 15 Kästchen immer nur ein Schlüsselwort ein. Diese sollten Ihre wichtigsten Schlüsselworte sein.", Enabled},
        {"Text1(0)",    "tabn(0)",    120, 1440, 2175,  285, "", Enabled | White},
        {"Text1(1)",    "tabn(0)",    120, 1800, 2175,  285, "", Enabled | White},
        {"Text1(2)",    "tabn(0)",    120, 2160, 2175,  285, "", Enabled | White},
        {"Text1(3)",    "tabn(0)",    120, 2520, 2175,  285, "", Enabled | White},
        {"Text1(4)",    "tabn(0)",    120, 2880, 2175,  285, "", Enabled | White},
        {"Text1(5)",    "tabn(0)",   2640, 1440, 2295,  285, "", Enabled | White},
        {"Text1(6)",    "tabn(0)",   2640, 1800, 2295,  285, "", Enabled | White},
        {"Text1(7)",    "tabn(0)",   2640, 2160, 2295,  285, "", Enabled | White},
        {"Text1(8)",    "tabn(0)",   2640, 2520, 2295,  285, "", Enabled | White},
        {"Text1(9)",    "tabn(0)",   2640, 2880, 2295,  285, "", Enabled | White},
        {"Text1(10)",   "tabn(0)",   5280, 1440, 2295,  285, "", Enabled | White},
        {"Text1(11)",   "tabn(0)",   5280, 1800, 2295,  285, "", Enabled | White},
        {"Text1(12)",   "tabn(0)",   5280, 2160, 2295,  285, "", Enabled | White},
        {"Text1(13)",   "tabn(0)",   5280, 2520, 2295,  285, "", Enabled | White},
        {"Text1(14)",   "tabn(0)",   5280, 2880, 2295,  285, "", Enabled | White},
        {"Label1",      "tabn(0)",    120, 3360, 6735,  195, "Hier können Sie weitere Schlüsselwörter angeben (diese trennen Sie einfach mit einem Komma)", Enabled},
        {"Text1(15)",   "tabn(0)",    120, 3600, 7455,  285, "", Enabled | White},
        {"Label9",      "tabn(1)",    120,  120, 2595,  195, "Beschreibung bis 250 Zeichen", Enabled | Bold},
        {"Label10",     "tabn(1)",    120,  360,   -1,  195, "Geben Sie hier eine Beschreibung ein. Dies kann ein Text über Ihre Produkte sein.", Enabled | SizedToText},
        {"Line4",       "tabn(1)",    120,  720, 7440,   15, "", Enabled},
        {"Text2",       "tabn(1)",    120,  840, 7455, 3135, "", Enabled | White},
        {"Label6",      "tabn(2)",    120,  120, 1980,  195, "Verschiedene Angaben", Enabled | Bold},
        {"Label7",      "tabn(2)",    120,  360,   -1,  195, "Weitere Konfigurationen sind an dieser Stelle möglich. Proxycache abstellen, Weiterleitung...", Enabled | SizedToText},
        {"Line2",       "tabn(2)",    120,  720, 7440,   15, "", Enabled},
        {"Check1(0)",   "tabn(2)",    120,  840, 1095,  255, "Autor", Enabled},
        {"Text4(0)",    "tabn(2)",   1320,  840, 2655,  285, "", Face},
        {"Check1(1)",   "tabn(2)",    120, 1200, 1095,  255, "Generator:", Ticked},
        {"Text4(1)",    "tabn(2)",   1320, 1200, 2655,  285, "Quendrak - Veltrix", Face},
        {"Check3(0)",   "tabn(2)",    120, 1560,  855,  255, "Rating", Enabled},
        {"Combo1",      "tabn(2)",   1320, 1560, 2655,  315, "", Face},
        {"Check3(4)",   "tabn(2)",    120, 2160, 2895,  255, "Art und Zeichensatz hinzufügen", Enabled},
        {"Check3(7)",   "tabn(2)",    120, 2400, 2895,  255, "Roboter Anweisung -Index folgen", Enabled},
        {"Check3(3)",   "tabn(2)",    120, 2640, 3375,  255, "Deutsch als Landessprache hinzufügen", Enabled},
        {"Check3(1)",   "tabn(2)",    120, 2880, 3975,  255, "Verhindert das Zwischenspeichern auf Proxyserver", Enabled},
        {"Check3(2)",   "tabn(2)",    120, 3360, 2175,  255, "Weiterleitung aktivieren", Enabled},
        {"Text4(2)",    "tabn(2)",    120, 3720, 3975,  285, "http://www.", White},
        {"Check100(5)", "tabn(2)",   4200, 1080, 3375,  255, "Herausgeber (Ihr Unternemen)", Enabled},
        {"Text4(3)",    "tabn(2)",   4200, 1320, 3375,  285, "", White},
        {"Check200(6)", "tabn(2)",   4200, 1680, 3375,  255, "Copyright Vermerk hinzufügen", Enabled},
        {"Text4(4)",    "tabn(2)",   4200, 1920, 3375,  285, "", White},
        {"Check300(0)", "tabn(2)",   4200, 2280, 3375,  255, "Thema Ihres Internetangebots", Enabled},
        {"Text4(5)",    "tabn(2)",   4200, 2520, 3375,  285, "", White},
        {"Check400(1)", "tabn(2)",   4200, 2880, 3375,  195, "Hier können Sie den Seitentyp festlegen", Enabled},
        {"Text4(6)",    "tabn(2)",   4200, 3120, 3375,  285, "", White},
        {"Check500(2)", "tabn(2)",   4200, 3480, 3375,  255, "Audience (Zielgruppe angeben)", Enabled},
        {"Text4(7)",    "tabn(2)",   4200, 3720, 3375,  285, "", White},
        {"Label3(1)",   "tabn(3)",    120,  120, 1815,  195, "HTML Code Ausgabe", Enabled | Bold},
        {"Label8",      "tabn(3)",    120,  360,   -1,  195, "An dieser Stelle sehen Sie den in Echtzeit erstellen HTML Code.", Enabled | SizedToText},
        {"Line3",       "tabn(3)",    120,  720, 7440,   15, "", Enabled},
        {"txtname",     "tabn(3)",    120,  840, 7455,  285, "Löschen Sie diesen Text und geben Sie einen Namen für Ihre Internetseite ein...", Enabled | White},
        {"Text3",       "tabn(3)",    120, 1200, 7455, 2295, "", Enabled | White},
        {"Command1",    "tabn(3)",    120, 3600, 1455,  375, "Datei laden", Enabled | Hidden},
        {"Command3",    "tabn(3)",    120, 3600, 1455,  375, "Datei speichern", Enabled | Hidden},
        {"Command6",    "tabn(3)",    120, 3600, 1455,  375, "Inhalte löschen", Enabled | Hidden},
        {"Command2",    "tabn(3)",   1560, 3600, 2295,  375, "Als \"index.html\" speichern...", Enabled},
        {"Command5",    "tabn(3)",   3960, 3600, 3615,  375, "HTML Code in die Zwischenablage kopieren", Enabled},
        {"Label28",     "Form1",      120, 6600,   -1,  195, "http://www.quendrak.example", Enabled | Underline | SizedToText},
        {"Label13",     "Form1",     2280, 6600,   -1,  195, "http://www.linkfalter.example", Enabled | Underline | SizedToText},
    };
    // clang-format on
    for (const Row &row : rows) {
        // Captions contain non-ASCII letters, so they are read as UTF-8; the container names here
        // are plain ASCII and read as Latin-1.
        QTest::newRow(row.name) << QString::fromLatin1(row.container)
                                << QRect(row.left, row.top, row.width, row.height)
                                << QString::fromUtf8(row.text) << row.state;
    }
}

void TestWindow::startingState()
{
    QFETCH(QString, container);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(unsigned, state);

    WindowUnderTest window;
    // The row tag is the object name, so a row whose control is missing fails here, before any
    // property is read.
    QWidget *w = find(&window.form, QTest::currentDataTag());
    QVERIFY(w);

    // By default the place is relative to the parent, matching rows whose container is an ordinary
    // widget, such as Picture4 at 360 twips, or 24 px, inside Picture1.
    QPoint place = w->pos();
    // Page panels sit inside a page widget of the QTabWidget, so their parent is compared with
    // strip->widget(page) and their place is mapped into form coordinates, which is how the table
    // gives them.
    if (container == QLatin1String("TabStrip1")) {
        auto *strip = child<QTabWidget>(&window.form, container);
        // Reads the single digit after "tabn(": "tabn(2)" gives mid(5, 1) = "2", so page 2. Only
        // single-digit page numbers work.
        const int page = QString::fromLatin1(QTest::currentDataTag()).mid(5, 1).toInt();
        QCOMPARE(w->parentWidget(), strip->widget(page));
        place = w->mapTo(&window.form, QPoint(0, 0));
    } else {
        QCOMPARE(w->parentWidget()->objectName(), container);
    }
    QCOMPARE(place.x(), px(geometry.left()));
    QCOMPARE(place.y(), px(geometry.top()));
    // A width of -1 only requires the widget to be at least as wide as its text, measured in the
    // widget's own font.
    if (geometry.width() >= 0)
        QCOMPARE(w->width(), px(geometry.width()));
    else
        QVERIFY(w->width() >= w->fontMetrics().horizontalAdvance(text));
    // Labels sized to their text may have any height, so only the other rows compare height.
    if (!(state & SizedToText))
        QCOMPARE(w->height(), px(geometry.height()));
    QCOMPARE(textOf(w), text);
    QCOMPARE(w->isEnabled(), bool(state & Enabled));
    // isHidden reflects the widget's own hidden flag, not a hidden ancestor, so controls on pages
    // that are not current still read as not hidden unless their row says Hidden.
    QCOMPARE(w->isHidden(), bool(state & Hidden));
    QCOMPARE(w->font().bold(), bool(state & Bold));
    QCOMPARE(w->font().underline(), bool(state & Underline));
    // Ticked is checked only for check boxes. Check1(1) is the only ticked row, and it is also the
    // only check box that is not enabled.
    if (auto *box = qobject_cast<QCheckBox *>(w))
        QCOMPARE(box->isChecked(), bool(state & Ticked));
    // White and Face are asserted only when set; without them the background is not checked at
    // all.
    if (state & White)
        QCOMPARE(backgroundOf(w), QColor(Qt::white));
    if (state & Face)
        QCOMPARE(backgroundOf(w), Look::buttonFace());
}

// Checks the strip's four captions in order, that the first page is current at start, and that the
// strip's own font is not bold.
void TestWindow::tabStrip()
{
    WindowUnderTest window;
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    QVERIFY(strip);
    QCOMPARE(strip->count(), 4);
    QCOMPARE(strip->tabText(0), QStringLiteral("Schlüsselworte"));
    QCOMPARE(strip->tabText(1), QStringLiteral("Beschreibung"));
    QCOMPARE(strip->tabText(2), QStringLiteral("Verschiedene Angaben"));
    QCOMPARE(strip->tabText(3), QStringLiteral("HTML Code Ausgabe"));
    QCOMPARE(strip->currentIndex(), 0);
    QVERIFY(!strip->font().bold());

    // Each page holds its own panel, in tab order.
    for (int page = 0; page < strip->count(); ++page) {
        // The anchored pattern with FindDirectChildrenOnly counts only panels placed directly on
        // the page. Each page must hold exactly one, and its index must equal the page's index.
        const QWidgetList panels = strip->widget(page)->findChildren<QWidget *>(
            QRegularExpression(QStringLiteral("^tabn\\(")), Qt::FindDirectChildrenOnly);
        QCOMPARE(panels.size(), 1);
        QCOMPARE(panels.first()->objectName(), QStringLiteral("tabn(%1)").arg(page));
    }
}

// Whatever the strip's tabs and frame take, each panel shows whole at its place in the window.
void TestWindow::panelsShowWhole()
{
    // The window is shown because panel visibility and the final page geometry are read below.
    WindowUnderTest window;
    QVERIFY(window.show());
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    // These are the table's twips divided by 15: 7695x4095 gives 513x273 for pages 0 to 2, and
    // 8415x4215 gives 561x281 for page 3. Every panel's 240,2160 twips gives 16,144 px in the
    // form.
    const QSize sizes[] = {{513, 273}, {513, 273}, {513, 273}, {561, 281}};
    for (int page = 0; page < strip->count(); ++page) {
        // Each page is made current before its check, because only the current page's panel is
        // visible.
        strip->setCurrentIndex(page);
        QWidget *panel = find(&window.form, qPrintable(QStringLiteral("tabn(%1)").arg(page)));
        QVERIFY(panel->isVisible());
        QCOMPARE(QRect(panel->mapTo(&window.form, QPoint(0, 0)), panel->size()),
            QRect(QPoint(16, 144), sizes[page]));
        // The page's rect is in its own coordinates and the panel's geometry is in its parent's,
        // which is the page, so containment compares like with like. The failure message lists
        // both rectangles.
        const QRect pageArea = panel->parentWidget()->rect();
        QVERIFY2(pageArea.contains(panel->geometry()),
            qPrintable(QStringLiteral("page %1 (%2,%3 %4x%5) cuts off the panel (%6,%7 %8x%9)")
                           .arg(page)
                           .arg(pageArea.x())
                           .arg(pageArea.y())
                           .arg(pageArea.width())
                           .arg(pageArea.height())
                           .arg(panel->x())
                           .arg(panel->y())
                           .arg(panel->width())
                           .arg(panel->height())));
    }
}

void TestWindow::oneSurface_data()
{
    // One row per page index, 0 to 3.
    QTest::addColumn<int>("tab");
    QTest::newRow("keywords page") << 0;
    QTest::newRow("description page") << 1;
    QTest::newRow("settings page") << 2;
    QTest::newRow("output page") << 3;
}

// The part of the strip's page that a panel leaves free, right of it and below it, has the
// panel's colour: page and panel look like one surface.
void TestWindow::oneSurface()
{
    QFETCH(int, tab);
    WindowUnderTest window;
    QVERIFY(window.show());
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    strip->setCurrentIndex(tab);
    QWidget *panel = find(&window.form, qPrintable(QStringLiteral("tabn(%1)").arg(tab)));
    QWidget *page = panel->parentWidget();
    // The grab is taken after the page is made current, so the image shows that page's panel.
    const QImage shot = window.form.grab().toImage();

    const QRect panelRect(panel->mapTo(&window.form, QPoint(0, 0)), panel->size());
    const QRect pageRect(page->mapTo(&window.form, QPoint(0, 0)), page->size());
    // A corner of the panel that no control covers.
    const QColor surface = shot.pixelColor(panelRect.bottomRight() - QPoint(3, 3));
    QCOMPARE(surface, Look::buttonFace());
    // The right band runs from the column just past the panel to the page's right edge, over the
    // page's full height. For page 0 the panel spans x 16 to 528, so the band starts at x 529 and
    // is pageRect.right() - 528 px wide.
    const QRect right(panelRect.right() + 1, pageRect.top(), pageRect.right() - panelRect.right(),
        pageRect.height());
    // The below band spans the page's full width, from the row after the panel's bottom (144 + 273
    // - 1 = 416 for page 0, so from 417) down to the page's bottom.
    const QRect below(pageRect.left(), panelRect.bottom() + 1, pageRect.width(),
        pageRect.bottom() - panelRect.bottom());
    // Both bands must be non-empty, otherwise the pixel loops below would check nothing.
    QVERIFY(right.width() > 0 && below.height() > 0);
    for (const QRect &band : {right, below}) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                // Every pixel must match the sampled colour exactly, and a failure reports the
                // colour found and where.
                QVERIFY2(shot.pixelColor(x, y) == surface,
                    qPrintable(QStringLiteral("%1 at %2, %3")
                                   .arg(shot.pixelColor(x, y).name())
                                   .arg(x)
                                   .arg(y)));
            }
        }
    }
}

void TestWindow::ratingList()
{
    WindowUnderTest window;
    auto *list = child<QComboBox>(&window.form, QStringLiteral("Combo1"));
    QVERIFY(list);
    // Not editable, so only the listed entries can be chosen.
    QVERIFY(!list->isEditable());
    // No entry is chosen at start: the index is -1 and the shown text is empty.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QString());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    QCOMPARE(entries,
        QStringList({"general", "mature", "restricted", "adult", "14 years", "safe for kids"}));
}

void TestWindow::captionsFit_data()
{
    QTest::addColumn<QString>("name");
    // This window exists only to enumerate controls; each test row builds a fresh window in
    // captionsFit.
    WindowUnderTest window;
    const QList<QWidget *> widgets = window.form.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const bool captioned = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w);
        // Rows are labels and buttons, check boxes included, with non-empty text. Picture labels
        // have empty text and are therefore left out.
        if (captioned && !textOf(w).isEmpty())
            QTest::newRow(qPrintable(w->objectName())) << w->objectName();
    }
}

// Every caption shows whole in its box, measured with the font actually in use.
void TestWindow::captionsFit()
{
    QFETCH(QString, name);
    WindowUnderTest window;
    QVERIFY(window.show());
    QWidget *w = child(&window.form, name);
    const QString text = textOf(w);
    // Metrics come from the widget's own font, which may differ from the form's because of bold or
    // underline.
    const QFontMetrics metrics(w->font());

    // Only what the window shows counts: the banner runs past the window's edges.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // contentsRect leaves out the label's frame, so the measurement uses the space the text
        // actually gets.
        const QRect box = label->contentsRect();
        // Word-wrapped text laid out in a box of the label's width with a height of 10000 gives
        // the width and height the wrapped text needs.
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, box.width(), 10000), int(label->alignment()) | Qt::TextWordWrap, text);
        // Clipping to the form keeps off-window parts out of the check: the banner panel starts at
        // -16 px and is 649 px wide, past the 592 px form.
        const QRect shown = QRect(label->mapTo(&window.form, box.topLeft()), box.size())
                                .intersected(window.form.rect());
        QVERIFY2(needed.width() <= shown.width(),
            qPrintable(
                QStringLiteral("%1 px wide, %2 shown").arg(needed.width()).arg(shown.width())));
        // The message derives the line count as the needed height divided by the line spacing.
        QVERIFY2(needed.height() <= shown.height(),
            qPrintable(QStringLiteral("%1 lines of %2 px do not fit in %3 px")
                           .arg(needed.height() / metrics.lineSpacing())
                           .arg(metrics.lineSpacing())
                           .arg(shown.height())));
        // Labels end here; the rest of the slot measures check boxes and push buttons.
        return;
    }
    QStyleOptionButton option;
    // initFrom copies the widget's state, direction and font metrics into the option, so the style
    // measures this particular control.
    option.initFrom(w);
    option.text = text;
    QStyle *style = w->style();
    QRect room;
    if (qobject_cast<QCheckBox *>(w)) {
        // For a check box, the style's contents rectangle is the caption's space beside the
        // indicator.
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, w);
    } else {
        // A push button draws its caption inside the frame, less the button margin.
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, w)
            + style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
        // Only the left and right sides lose the margin, since the check that follows is on width.
        room = w->rect().adjusted(margin, 0, -margin, 0);
    }
    QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
        qPrintable(QStringLiteral("needs %1 px, has %2")
                       .arg(metrics.horizontalAdvance(text))
                       .arg(room.width())));
    // A single line of the font must fit the control's height.
    QVERIFY(metrics.height() <= w->height());
}

void TestWindow::pictures()
{
    WindowUnderTest window;
    // These are the pixmap sizes the two logos must carry.
    const struct
    {
        const char *name;
        QSize picture;
    } logos[] = {{"Picture4", QSize(120, 40)}, {"Picture2", QSize(150, 41)}};
    for (const auto &logo : logos) {
        auto *label = child<QLabel>(&window.form, QLatin1String(logo.name));
        QVERIFY(label);
        QCOMPARE(label->pixmap().size(), logo.picture);
        // One pixel of border each side; the picture starts at the inner top-left corner.
        QCOMPARE(label->size(), logo.picture + QSize(2, 2));
        QCOMPARE(label->contentsRect().topLeft(), QPoint(1, 1));
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // A custom cursor with a 32x32 pixmap and hot spot 9,5 marks the clickable logos.
        QCOMPARE(label->cursor().hotSpot(), QPoint(9, 5));
        QCOMPARE(label->cursor().pixmap().size(), QSize(32, 32));
    }
    // The two link labels use a cursor with the same hot spot as the logos.
    for (const char *name : {"Label28", "Label13"})
        QCOMPARE(child(&window.form, QLatin1String(name))->cursor().hotSpot(), QPoint(9, 5));
    // The banner panel itself keeps the plain arrow.
    QCOMPARE(find(&window.form, "Picture1")->cursor().shape(), Qt::ArrowCursor);
}

void TestWindow::pageSwitching()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    auto *output = child<QPlainTextEdit>(&window.form, QStringLiteral("Text3"));
    // The output is empty at start, and the switching below must not fill it in any way that
    // changes visibility.
    QCOMPARE(output->toPlainText(), QString());

    // This order goes forward, backward and back again to earlier pages. After each switch, only
    // the current page's panel may be visible.
    for (int tab : {1, 2, 0, 3, 2, 1, 0}) {
        strip->setCurrentIndex(tab);
        for (int page = 0; page < 4; ++page) {
            QWidget *panel = find(&window.form, qPrintable(QStringLiteral("tabn(%1)").arg(page)));
            QCOMPARE(panel->isVisible(), page == tab);
        }
    }
}

void TestWindow::outputRebuiltOnEveryVisit_data()
{
    QTest::addColumn<QString>("route");
    // There are seven routes; the four keyboard ones are matched by name against pageKeys in the
    // test body.
    for (const char *route : {"tab clicked", "page set", "screen reader presses the tab",
             "Ctrl+Tab", "Ctrl+PgDown", "Ctrl+Shift+Tab", "Ctrl+PgUp"}) {
        QTest::newRow(route) << QString::fromLatin1(route);
    }
}

// Choosing the output page builds the code from the inputs, by whatever route the page is
// chosen; going to the other pages leaves an edit of the code alone.
void TestWindow::outputRebuiltOnEveryVisit()
{
    QFETCH(QString, route);
    const struct
    {
        const char *route;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } pageKeys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier},
    };
    // byKey is true when the route names one of the keyboard routes.
    const auto pageKey = std::find_if(std::begin(pageKeys), std::end(pageKeys),
        [&](const auto &k) { return route == QLatin1String(k.route); });
    const bool byKey = pageKey != std::end(pageKeys);
    // Shift+Tab and PageUp step backwards. Backtab is the key Qt reports for Shift+Tab, so it is
    // sent with both modifiers.
    const bool backwards = byKey && pageKey->key != Qt::Key_Tab && pageKey->key != Qt::Key_PageDown;

    WindowUnderTest window;
    // The window is made active because the key clicks are delivered to the window, which passes
    // them to whatever widget has the focus.
    QVERIFY(window.showActive());
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    auto *output = child<QPlainTextEdit>(&window.form, QStringLiteral("Text3"));
    auto *keyword = child<QLineEdit>(&window.form, QStringLiteral("Text1(0)"));
    // Reaches the given page by the row's route, then asserts the strip's index and that only that
    // page's panel is visible.
    const auto goTo = [&](int page) {
        if (route == QLatin1String("tab clicked")) {
            Driving::chooseTab(&window.form, page);
        } else if (route == QLatin1String("page set")) {
            strip->setCurrentIndex(page);
        } else if (byKey) {
            // A page key moves one page on, or back; it goes to the window as a person's key
            // does, to whatever has the focus.
            for (int i = 0; i < 4 && strip->currentIndex() != page; ++i)
                QTest::keyClick(window.form.windowHandle(), pageKey->key, pageKey->modifiers);
        } else {
            // The tab bar's accessible child for the page must be a page tab named like the tab
            // and must offer an action interface before its press action is done.
            QAccessibleInterface *tab
                = QAccessible::queryAccessibleInterface(strip->tabBar())->child(page);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), strip->tabText(page));
            QVERIFY(tab->actionInterface());
            tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(strip->currentIndex(), page);
        for (int panel = 0; panel < 4; ++panel)
            QCOMPARE(child(&window.form, QStringLiteral("tabn(%1)").arg(panel))->isVisible(),
                panel == page);
    };
    // The expected output with the keywords filled in: typing "Falter" in the first field yields
    // content="Falter, ", with the separator after the last keyword.
    const auto codeWith = [](const QString &keywords) {
        return QStringLiteral("<meta name=\"keywords\" content=\"%1\">\n"
                              "<meta name=\"description\" content=\"\">\n"
                              "<meta name=\"generator\" content=\"Quendrak - Veltrix\">")
            .arg(keywords);
    };

    QCOMPARE(output->toPlainText(), QString());
    // Typing goes to whatever has the focus, so the first keyword field gets it first.
    keyword->setFocus();
    Driving::typeText(keyword, QStringLiteral("Falter"));
    goTo(3);
    QCOMPARE(output->toPlainText(), codeWith(QStringLiteral("Falter, ")));

    // The other pages leave an edit of the output alone...
    output->setFocus();
    // Select all followed by typing replaces the generated code with a hand edit.
    QTest::keySequence(output, QKeySequence::SelectAll);
    Driving::typeText(output, QStringLiteral("von Hand"));
    // The other pages are visited in the route's own direction, so a key route moves exactly one
    // page per visit. On page 0 the keyword becomes "Falter neu", and the hand edit must survive
    // that too.
    for (int page : backwards ? QList<int> {2, 1, 0} : QList<int> {0, 1, 2}) {
        goTo(page);
        if (page == 0) {
            keyword->setFocus();
            // end(false) puts the cursor at the end without selecting, so the typed text is
            // appended.
            keyword->end(false);
            Driving::typeText(keyword, QStringLiteral(" neu"));
        }
        QCOMPARE(output->toPlainText(), QStringLiteral("von Hand"));
    }

    // ...and choosing the output page again builds it anew from the inputs.
    goTo(3);
    // Returning to the output page discards the hand edit and rebuilds the code from the current
    // keywords.
    QCOMPARE(output->toPlainText(), codeWith(QStringLiteral("Falter neu, ")));
}

void TestWindow::focusOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("freed"); // every field of the settings page enabled first
    QTest::addColumn<QStringList>("expected");

    // The strip, the panel, the 16 fields Text1(0) to Text1(15), then the banner panel and the two
    // logos. The list ends with the strip again, which shows the cycle closes.
    QStringList keywords = {"TabStrip1", "tabn(0)"};
    for (int i = 0; i <= 15; ++i)
        keywords << QStringLiteral("Text1(%1)").arg(i);
    keywords << QStringList({"Picture1", "Picture4", "Picture2", "TabStrip1"});
    QTest::newRow("keywords page") << 0 << false << keywords;
    QTest::newRow("description page") << 1 << false
                                      << QStringList({"TabStrip1", "tabn(1)", "Text2", "Picture1",
                                             "Picture4", "Picture2", "TabStrip1"});
    // Check1(1), Combo1 and the Text4 fields start disabled and are skipped. Picture1 falls
    // between Check3(2) and Check3(3) because the order follows tab indices, not position on the
    // page.
    QTest::newRow("settings page, disabled controls skipped")
        << 2 << false
        << QStringList({"TabStrip1", "tabn(2)", "Check1(0)", "Check3(0)", "Check3(1)", "Check3(2)",
               "Picture1", "Check3(3)", "Check3(4)", "Check100(5)", "Check200(6)", "Check3(7)",
               "Check300(0)", "Check400(1)", "Check500(2)", "Picture4", "Picture2", "TabStrip1"});
    // Only the generator's switch stays locked, whatever the user does.
    QTest::newRow("settings page, every field freed")
        << 2 << true
        << QStringList({"TabStrip1", "tabn(2)", "Check1(0)", "Text4(0)", "Text4(1)", "Check3(0)",
               "Combo1", "Check3(1)", "Check3(2)", "Text4(2)", "Picture1", "Check3(3)", "Check3(4)",
               "Check100(5)", "Check200(6)", "Check3(7)", "Text4(3)", "Text4(4)", "Check300(0)",
               "Check400(1)", "Check500(2)", "Text4(5)", "Text4(6)", "Text4(7)", "Picture4",
               "Picture2", "TabStrip1"});
    // The title field txtname comes last before the strip, and the three hidden buttons never take
    // the focus.
    QTest::newRow("output page, page title last")
        << 3 << false
        << QStringList({"TabStrip1", "tabn(3)", "Text3", "Picture1", "Command5", "Command2",
               "Picture4", "Picture2", "txtname", "TabStrip1"});
}

// Tab goes round the window in the order of the tab indices, Shift+Tab the same way back.
void TestWindow::focusOrder()
{
    QFETCH(int, tab);
    QFETCH(bool, freed);
    QFETCH(QStringList, expected);

    // The settings file lives in a temporary folder that is removed when the slot ends.
    QTemporaryDir folder;
    WindowUnderTest window;
    QVERIFY(window.showActive());
    // After activation, the strip has the focus, so every walk starts from it.
    QCOMPARE(focusName(), QStringLiteral("TabStrip1"));

    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    strip->setCurrentIndex(tab);
    if (freed) {
        // A settings file frees the generator's field, which no switch of the page can; the
        // other fields are freed by their switches.
        const QString path = folder.filePath(QStringLiteral("alles.met"));
        // The settings file uses CRLF line ends and sets the keys AUTHOR, GENERATOR, RATING and
        // REFRESH.
        QVERIFY(TestFiles::writeFile(
            path, "[META Tag IT]\r\nAUTHOR=a\r\nGENERATOR=g\r\nRATING=1\r\nREFRESH=r\r\n"));
        // The path is placed in window.fake.chosenFile before Command1, which the table lists as
        // hidden, is clicked from code.
        window.fake.chosenFile = path;
        child<QPushButton>(&window.form, QStringLiteral("Command1"))->click();
        for (const char *name :
            {"Check100(5)", "Check200(6)", "Check300(0)", "Check400(1)", "Check500(2)"}) {
            auto *box = child<QCheckBox>(&window.form, QLatin1String(name));
            // Each box is clicked with the mouse 6 px from its left edge, halfway down.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        // The focus goes back to the strip, so the walk starts where the expected list does.
        strip->setFocus(Qt::MouseFocusReason);
    }

    // The first entry is the current focus, and each of the next expected.size() - 1 Tab presses
    // adds one more entry.
    QStringList visited = {focusName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, expected);

    // The backward walk starts where the forward one ended, back on the strip. Because the list
    // begins and ends with TabStrip1, its reversal also starts there.
    QStringList back = {focusName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusName();
    }
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(back, expected);
}

// Whatever takes the focus on any page has a name a screen reader can speak.
void TestWindow::accessibleNames()
{
    WindowUnderTest window;
    QVERIFY(window.showActive());
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));
    // Every switch ticked, so that the fields they free take the focus too.
    for (QCheckBox *box : window.form.findChildren<QCheckBox *>()) {
        // Only enabled, unticked boxes are clicked, because clicking a ticked box would untick it.
        if (box->isEnabled() && !box->isChecked())
            box->click();
    }

    QMap<QString, QString> names;
    for (int tab = 0; tab < strip->count(); ++tab) {
        strip->setCurrentIndex(tab);
        strip->setFocus();
        // 40 presses per page exceeds the longest cycle, 26 steps on the freed settings page, so
        // each page's whole cycle is visited. Keying the map by focus name merges the strip and
        // the banner, which occur on every page.
        for (int step = 0; step < 40; ++step) {
            QWidget *w = QApplication::focusWidget();
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
            QVERIFY(accessible);
            // insert replaces an earlier entry, so each control keeps the name read on its last
            // visit.
            names.insert(focusName(), accessible->text(QAccessible::Name));
            QTest::keyClick(w, Qt::Key_Tab);
        }
    }
    // Every control with a place in the focus order, but the generator's switch and field,
    // which stay locked, and the three hidden buttons.
    QCOMPARE(names.size(), 49);
    // Every name must contain more than whitespace, and a failure reports the control's name.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));
    QCOMPARE(names.value(QStringLiteral("Text1(0)")), QStringLiteral("Schlüsselwort 1"));
    QCOMPARE(names.value(QStringLiteral("Text1(14)")), QStringLiteral("Schlüsselwort 15"));
    QCOMPARE(names.value(QStringLiteral("Text1(15)")), QStringLiteral("Weitere Schlüsselwörter"));
    QCOMPARE(names.value(QStringLiteral("Check3(2)")), QStringLiteral("Weiterleitung aktivieren"));
    QCOMPARE(names.value(QStringLiteral("Text4(0)")), QStringLiteral("Autor"));
}

void TestWindow::closing()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    auto *description = child<QPlainTextEdit>(&window.form, QStringLiteral("Text2"));
    auto *output = child<QPlainTextEdit>(&window.form, QStringLiteral("Text3"));
    // With a description entered and the output page chosen, the output holds generated code
    // before the close.
    description->setPlainText(QStringLiteral("Beschreibung"));
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(3);
    QVERIFY(!output->toPlainText().isEmpty());

    // The close box, the system menu and Alt+F4 all ask the window to close; the event loop,
    // and with it the program, then ends without a question.
    QTimer::singleShot(0, &window.form, &QWidget::close);
    // The close runs once exec starts. After 5 seconds, the guard makes exec return 1 if the loop
    // has not ended, so the test fails instead of hanging.
    QTimer::singleShot(5000, qApp, [] { QApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window.form.isVisible());
    // After closing, both the description and the output are empty, and nothing is recorded in
    // informed or warned.
    QCOMPARE(description->toPlainText(), QString());
    QCOMPARE(output->toPlainText(), QString());
    QVERIFY(window.fake.informed.isEmpty());
    QVERIFY(window.fake.warned.isEmpty());
}

// The window brings its own font without touching the ones the desktop gave the application:
// a message box opened after it still gets the font the desktop chose for message boxes.
void TestWindow::desktopFontsStay()
{
    const QFont applicationFont = QApplication::font();
    QFont messageFont = applicationFont;
    // A distinctive 17 px italic font is set for the QMessageBox class alone, so any overwrite by
    // the window would show.
    messageFont.setPixelSize(17);
    messageFont.setItalic(true);
    QApplication::setFont(messageFont, "QMessageBox");
    {
        // The window is built, shown and destroyed inside this block, before the message box is
        // created.
        WindowUnderTest window;
        QVERIFY(window.show());
    }
    QMessageBox box;
    box.ensurePolished(); // a widget takes its class's font when it is polished
    QCOMPARE(box.font(), messageFont);
    QCOMPARE(QApplication::font(), applicationFont);
    // The class font is put back so that later slots see the one it had before.
    QApplication::setFont(applicationFont, "QMessageBox");
}

VELTRIX_GUI_TEST_MAIN(TestWindow)
#include "tst_window.moc"
