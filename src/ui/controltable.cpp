#include "ui/controltable.h"

#include "ui/clickablelabel.h"
#include "ui/dropdownlist.h"
#include "ui/look.h"
#include "ui/multilinetextbox.h"
#include "ui/pagepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <limits>
#include <type_traits>

using namespace ControlFlag;

namespace {

using K = ControlKind;
using C = Form1Controls;

// clang-format off
const std::vector<ControlRow> rows = {
//   kind         name            member of Form1Controls  container   left   top   width height tab  text / picture                                   flags
    // Banner across the top; it runs past the window's edges on three sides.
    {K::Picture,  "Picture1",     &C::banner,              "Form1",     -240, -120, 9735, 1815, 33, "",                                                 WhiteBack | Link, "Banner: Webseite von Quendrak öffnen"},
    {K::Picture,  "Picture4",     &C::makerLogo,           "Picture1",   360,  360, 1830,  630, 62, ":/quendrak.gif",                                   PictureBack | Border | HandCursor | Link, "Logo von Quendrak: Webseite öffnen"},
    {K::Label,    "Label12",      {},                      "Picture1",  2280,  360, 4335,  615, -1, "Diese Ausgabe von Veltrix ist eine Exklusivversion für alle Leser des Internet Magazin Linkfalter.", Bold | Centred},
    {K::Picture,  "Picture2",     &C::partnerLogo,         "Picture1",  6720,  360, 2280,  645, 63, ":/linkfalter.jpg",                                 PictureBack | Border | HandCursor | Link, "Logo von Linkfalter: Webseite öffnen"},
    {K::Label,    "Label2",       {},                      "Picture1",   360, 1080, 8895,  615, -1, "Der Veltrix ist ein unverzichtbares Werkzeug für Ersteller von Internetseiten. Damit Sie in Suchmaschinen gut und schnell gefunden werden, müssen Sie sogenannte META TAGS generieren. Diese liefern Informationen für die Suchmaschinen. Erstellen Sie nun auf einfache Art und Weise Informationen für die Suchmaschinen dieser Welt."},

    {K::TabStrip, "TabStrip1",    &C::pages,               "Form1",      120, 1800, 8655, 4695,  0, "Schlüsselworte|Beschreibung|Verschiedene Angaben|HTML Code Ausgabe", 0, "Seiten"},

    // The page panels, each on its page of the strip; one is visible at a time.
    {K::Panel,    "tabn(0)",      {&C::pagePanels, 0},     "Form1",      240, 2160, 7695, 4095,  1, "",                                                 FaceBack, "Seite Schlüsselworte"},
    {K::Panel,    "tabn(1)",      {&C::pagePanels, 1},     "Form1",      240, 2160, 7695, 4095, 19, "",                                                 FaceBack | Hidden, "Seite Beschreibung"},
    {K::Panel,    "tabn(2)",      {&C::pagePanels, 2},     "Form1",      240, 2160, 7695, 4095, 21, "",                                                 FaceBack | Hidden, "Seite Verschiedene Angaben"},
    {K::Panel,    "tabn(3)",      {&C::pagePanels, 3},     "Form1",      240, 2160, 8415, 4215, 22, "",                                                 FaceBack | Hidden, "Seite HTML-Code-Ausgabe"},

    // Keywords page
    {K::Label,    "Label4",       {},                      "tabn(0)",    120,  120, 3720,  195, -1, "Schlüsselworte bis insgesamt 1000 Zeichen",       Bold},
    {K::Label,    "Label5",       {},                      "tabn(0)",    120,  360, 3105,  195, -1, "Wählen Sie Ihre Suchbegriffe sorgfältig aus."},
    {K::Line,     "Line1",        {},                      "tabn(0)",    120,  720, 7440,    0, -1, ""},
    {K::Label,    "Label11",      {},                      "tabn(0)",    120,  840, 6975,  615, -1, "Tragen Sie in jedes der 15 Kästchen immer nur ein Schlüsselwort ein. Diese sollten Ihre wichtigsten Schlüsselworte sein."},
    {K::TextBox,  "Text1(0)",     {&C::keywordEdits, 0},   "tabn(0)",    120, 1440, 2175,  285,  2, "", 0, "Schlüsselwort 1"},
    {K::TextBox,  "Text1(1)",     {&C::keywordEdits, 1},   "tabn(0)",    120, 1800, 2175,  285,  3, "", 0, "Schlüsselwort 2"},
    {K::TextBox,  "Text1(2)",     {&C::keywordEdits, 2},   "tabn(0)",    120, 2160, 2175,  285,  4, "", 0, "Schlüsselwort 3"},
    {K::TextBox,  "Text1(3)",     {&C::keywordEdits, 3},   "tabn(0)",    120, 2520, 2175,  285,  5, "", 0, "Schlüsselwort 4"},
    {K::TextBox,  "Text1(4)",     {&C::keywordEdits, 4},   "tabn(0)",    120, 2880, 2175,  285,  6, "", 0, "Schlüsselwort 5"},
    {K::TextBox,  "Text1(5)",     {&C::keywordEdits, 5},   "tabn(0)",   2640, 1440, 2295,  285,  7, "", 0, "Schlüsselwort 6"},
    {K::TextBox,  "Text1(6)",     {&C::keywordEdits, 6},   "tabn(0)",   2640, 1800, 2295,  285,  8, "", 0, "Schlüsselwort 7"},
    {K::TextBox,  "Text1(7)",     {&C::keywordEdits, 7},   "tabn(0)",   2640, 2160, 2295,  285,  9, "", 0, "Schlüsselwort 8"},
    {K::TextBox,  "Text1(8)",     {&C::keywordEdits, 8},   "tabn(0)",   2640, 2520, 2295,  285, 10, "", 0, "Schlüsselwort 9"},
    {K::TextBox,  "Text1(9)",     {&C::keywordEdits, 9},   "tabn(0)",   2640, 2880, 2295,  285, 11, "", 0, "Schlüsselwort 10"},
    {K::TextBox,  "Text1(10)",    {&C::keywordEdits, 10},  "tabn(0)",   5280, 1440, 2295,  285, 12, "", 0, "Schlüsselwort 11"},
    {K::TextBox,  "Text1(11)",    {&C::keywordEdits, 11},  "tabn(0)",   5280, 1800, 2295,  285, 13, "", 0, "Schlüsselwort 12"},
    {K::TextBox,  "Text1(12)",    {&C::keywordEdits, 12},  "tabn(0)",   5280, 2160, 2295,  285, 14, "", 0, "Schlüsselwort 13"},
    {K::TextBox,  "Text1(13)",    {&C::keywordEdits, 13},  "tabn(0)",   5280, 2520, 2295,  285, 15, "", 0, "Schlüsselwort 14"},
    {K::TextBox,  "Text1(14)",    {&C::keywordEdits, 14},  "tabn(0)",   5280, 2880, 2295,  285, 16, "", 0, "Schlüsselwort 15"},
    {K::Label,    "Label1",       {},                      "tabn(0)",    120, 3360, 6735,  195, -1, "Hier können Sie weitere Schlüsselwörter angeben (diese trennen Sie einfach mit einem Komma)"},
    {K::TextBox,  "Text1(15)",    &C::furtherKeywordsEdit, "tabn(0)",    120, 3600, 7455,  285, 18, "", 0, "Weitere Schlüsselwörter"},

    // Description page
    {K::Label,    "Label9",       {},                      "tabn(1)",    120,  120, 2595,  195, -1, "Beschreibung bis 250 Zeichen",                    Bold},
    {K::Label,    "Label10",      {},                      "tabn(1)",    120,  360, 5835,  195, -1, "Geben Sie hier eine Beschreibung ein. Dies kann ein Text über Ihre Produkte sein.", AutoSize},
    {K::Line,     "Line4",        {},                      "tabn(1)",    120,  720, 7440,    0, -1, ""},
    {K::TextArea, "Text2",        &C::descriptionBox,      "tabn(1)",    120,  840, 7455, 3135, 20, "",                                                 WordWrap, "Beschreibung", 250},

    // Settings page, left column
    {K::Label,    "Label6",       {},                      "tabn(2)",    120,  120, 1980,  195, -1, "Verschiedene Angaben",                            Bold},
    {K::Label,    "Label7",       {},                      "tabn(2)",    120,  360, 6510,  195, -1, "Weitere Konfigurationen sind an dieser Stelle möglich. Proxycache abstellen, Weiterleitung...", AutoSize},
    {K::Line,     "Line2",        {},                      "tabn(2)",    120,  720, 7440,    0, -1, ""},
    {K::CheckBox, "Check1(0)",    &C::authorSwitch,        "tabn(2)",    120,  840, 1095,  255, 24, "Autor"},
    {K::TextBox,  "Text4(0)",     &C::authorEdit,          "tabn(2)",   1320,  840, 2655,  285, 25, "",                                                 Disabled | FaceBack, "Autor"},
    {K::CheckBox, "Check1(1)",    &C::generatorSwitch,     "tabn(2)",    120, 1200, 1095,  255, 26, "Generator:",                                      Ticked | Disabled},
    {K::TextBox,  "Text4(1)",     &C::generatorEdit,       "tabn(2)",   1320, 1200, 2655,  285, 27, "Quendrak - Veltrix",                              Disabled | FaceBack, "Generator"},
    {K::CheckBox, "Check3(0)",    &C::ratingSwitch,        "tabn(2)",    120, 1560,  855,  255, 28, "Rating"},
    {K::List,     "Combo1",       &C::ratingList,          "tabn(2)",   1320, 1560, 2655,  315, 29, "",                                                 Disabled | FaceBack, "Einstufung"},
    {K::CheckBox, "Check3(4)",    &C::contentTypeSwitch,   "tabn(2)",    120, 2160, 2895,  255, 49, "Art und Zeichensatz hinzufügen"},
    {K::CheckBox, "Check3(7)",    &C::robotsSwitch,        "tabn(2)",    120, 2400, 2895,  255, 52, "Roboter Anweisung -Index folgen"},
    {K::CheckBox, "Check3(3)",    &C::germanSwitch,        "tabn(2)",    120, 2640, 3375,  255, 48, "Deutsch als Landessprache hinzufügen"},
    {K::CheckBox, "Check3(1)",    &C::noCacheSwitch,       "tabn(2)",    120, 2880, 3975,  255, 30, "Verhindert das Zwischenspeichern auf Proxyserver"},
    {K::CheckBox, "Check3(2)",    &C::redirectSwitch,      "tabn(2)",    120, 3360, 2175,  255, 31, "Weiterleitung aktivieren"},
    {K::TextBox,  "Text4(2)",     &C::redirectEdit,        "tabn(2)",    120, 3720, 3975,  285, 32, "http://www.",                                     Disabled | WhiteBack, "Weiterleitung: Zieladresse"},
    // Settings page, right column
    {K::CheckBox, "Check100(5)",  &C::publisherSwitch,     "tabn(2)",   4200, 1080, 3375,  255, 50, "Herausgeber (Ihr Unternemen)"},
    {K::TextBox,  "Text4(3)",     &C::publisherEdit,       "tabn(2)",   4200, 1320, 3375,  285, 53, "",                                                 Disabled | WhiteBack, "Herausgeber (Ihr Unternehmen)"},
    {K::CheckBox, "Check200(6)",  &C::copyrightSwitch,     "tabn(2)",   4200, 1680, 3375,  255, 51, "Copyright Vermerk hinzufügen"},
    {K::TextBox,  "Text4(4)",     &C::copyrightEdit,       "tabn(2)",   4200, 1920, 3375,  285, 54, "",                                                 Disabled | WhiteBack, "Copyright-Vermerk"},
    {K::CheckBox, "Check300(0)",  &C::pageTopicSwitch,     "tabn(2)",   4200, 2280, 3375,  255, 55, "Thema Ihres Internetangebots"},
    {K::TextBox,  "Text4(5)",     &C::pageTopicEdit,       "tabn(2)",   4200, 2520, 3375,  285, 58, "",                                                 Disabled | WhiteBack, "Thema Ihres Internetangebots"},
    {K::CheckBox, "Check400(1)",  &C::pageTypeSwitch,      "tabn(2)",   4200, 2880, 3375,  195, 56, "Hier können Sie den Seitentyp festlegen"},
    {K::TextBox,  "Text4(6)",     &C::pageTypeEdit,        "tabn(2)",   4200, 3120, 3375,  285, 59, "",                                                 Disabled | WhiteBack, "Seitentyp"},
    {K::CheckBox, "Check500(2)",  &C::audienceSwitch,      "tabn(2)",   4200, 3480, 3375,  255, 57, "Audience (Zielgruppe angeben)"},
    {K::TextBox,  "Text4(7)",     &C::audienceEdit,        "tabn(2)",   4200, 3720, 3375,  285, 60, "",                                                 Disabled | WhiteBack, "Zielgruppe"},

    // Output page
    {K::Label,    "Label3(1)",    {},                      "tabn(3)",    120,  120, 1815,  195, -1, "HTML Code Ausgabe",                               Bold},
    {K::Label,    "Label8",       {},                      "tabn(3)",    120,  360, 4530,  195, -1, "An dieser Stelle sehen Sie den in Echtzeit erstellen HTML Code.", AutoSize},
    {K::Line,     "Line3",        {},                      "tabn(3)",    120,  720, 7440,    0, -1, ""},
    {K::TextBox,  "txtname",      &C::titleEdit,           "tabn(3)",    120,  840, 7455,  285, 66, "Löschen Sie diesen Text und geben Sie einen Namen für Ihre Internetseite ein...", 0, "Titel der Internetseite"},
    {K::TextArea, "Text3",        &C::outputBox,           "tabn(3)",    120, 1200, 7455, 2295, 23, "", 0, "HTML-Code-Ausgabe"},
    {K::Button,   "Command1",     &C::loadButton,          "tabn(3)",    120, 3600, 1455,  375, 35, "Datei laden",                                     Hidden},
    {K::Button,   "Command3",     &C::saveButton,          "tabn(3)",    120, 3600, 1455,  375, 36, "Datei speichern",                                 Hidden},
    {K::Button,   "Command6",     &C::clearButton,         "tabn(3)",    120, 3600, 1455,  375, 37, "Inhalte löschen",                                 Hidden},
    {K::Button,   "Command2",     &C::pageFileButton,      "tabn(3)",   1560, 3600, 2295,  375, 61, "Als \"index.html\" speichern..."},
    {K::Button,   "Command5",     &C::copyButton,          "tabn(3)",   3960, 3600, 3615,  375, 34, "HTML Code in die Zwischenablage kopieren"},

    // Foot: the two web addresses, which are also what a click opens.
    {K::Label,    "Label28",      &C::makerAddress,        "Form1",      120, 6600, 1905,  195, -1, "http://www.quendrak.example",                     AutoSize | Underline | Blue | HandCursor | Link},
    {K::Label,    "Label13",      &C::partnerAddress,      "Form1",     2280, 6600, 1860,  195, -1, "http://www.linkfalter.example",                   AutoSize | Underline | Blue | HandCursor | Link},
};
// clang-format on

QRect twipsRect(const ControlRow &row)
{
    return QRect(twipsToPixels(row.left), twipsToPixels(row.top), twipsToPixels(row.width),
        std::max(1, twipsToPixels(row.height)));
}

const QCursor &handCursor()
{
    static const QCursor cursor = [] {
        const QPixmap hand(QStringLiteral(":/hand.png"));
        // The tip of the raised finger is the hot spot.
        return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 9, 5);
    }();
    return cursor;
}

// A link reports clicks and is announced as one; any other label or picture is plain.
QLabel *createLabel(const ControlRow &row, QWidget *container)
{
    if (row.flags & Link)
        return new ClickableLabel(container);
    return new QLabel(container);
}

QWidget *createControl(const ControlRow &row, QWidget *container)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case K::Picture: {
        QLabel *picture = createLabel(row, container);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (!text.isEmpty())
            picture->setPixmap(Look::picture(text, picture->devicePixelRatioF()));
        if (row.flags & Border) {
            // A plain one-pixel line on all four sides, in the text colour.
            picture->setFrameStyle(QFrame::Box | QFrame::Plain);
            picture->setLineWidth(1);
        }
        picture->setAutoFillBackground(true);
        picture->setFocusPolicy(Qt::StrongFocus);
        return picture;
    }
    case K::Panel: {
        auto *panel = new PagePanel(container, twipsRect(row).topLeft());
        panel->setAutoFillBackground(true);
        panel->setFocusPolicy(Qt::StrongFocus);
        return panel;
    }
    case K::TabStrip: {
        auto *strip = new QTabWidget(container);
        // Each page holds its panel. The page is painted as the panels are, so that the strip's
        // lighter pane does not show round a panel that leaves part of the page free.
        for (const QString &caption : text.split(QLatin1Char('|'))) {
            auto *page = new QWidget(strip);
            page->setAccessibleName(caption);
            page->setAutoFillBackground(true);
            Look::setBackground(page, Look::buttonFace());
            strip->addTab(page, caption);
        }
        return strip;
    }
    case K::Label: {
        QLabel *label = createLabel(row, container);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(
            ((row.flags & Centred) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setWordWrap(!(row.flags & AutoSize));
        return label;
    }
    case K::Line: {
        auto *line = new QFrame(container);
        line->setFrameStyle(QFrame::HLine | QFrame::Plain);
        line->setLineWidth(1);
        return line;
    }
    case K::TextBox: {
        auto *box = new QLineEdit(text, container);
        box->setMaxLength(std::numeric_limits<int>::max());
        return box;
    }
    case K::TextArea: {
        auto *area = new MultiLineTextBox(container);
        area->setText(text);
        area->setMaxLength(row.maxLength);
        const bool wrap = row.flags & WordWrap;
        area->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
        return area;
    }
    case K::CheckBox: {
        auto *box = new QCheckBox(text, container);
        box->setChecked(row.flags & Ticked);
        return box;
    }
    case K::List: {
        return new DropDownList(container);
    }
    case K::Button: {
        auto *button = new QPushButton(text, container);
        button->setAutoDefault(false);
        return button;
    }
    }
    return nullptr;
}

void applyLook(QWidget *control, const ControlRow &row)
{
    if (row.flags & (Bold | Underline)) {
        QFont font = control->font();
        font.setBold(row.flags & Bold);
        font.setUnderline(row.flags & Underline);
        control->setFont(font);
    }
    if (row.flags & WhiteBack)
        Look::setBackground(control, Look::white());
    if (row.flags & FaceBack)
        Look::setBackground(control, Look::buttonFace());
    if (row.flags & PictureBack)
        Look::setBackground(control, Look::windowBackground());
    if (row.flags & Blue) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, Look::blue());
        control->setPalette(palette);
    }
    if (row.flags & HandCursor)
        control->setCursor(handCursor());
}

// A label that runs past the window's right edge wraps its text before the edge instead.
void keepTextInside(QWidget *window, QWidget *control)
{
    auto *label = qobject_cast<QLabel *>(control);
    if (!label || !label->wordWrap())
        return;
    const int overflow = control->mapTo(window, QPoint(control->width(), 0)).x() - window->width();
    if (overflow > 0)
        label->setContentsMargins(0, 0, overflow, 0);
}

} // namespace

const std::vector<ControlRow> &form1Controls()
{
    return rows;
}

Form1Controls buildControls(QWidget *window, const std::vector<ControlRow> &table)
{
    QHash<QString, QWidget *> containers; // by objectName
    containers.insert(window->objectName(), window);
    Form1Controls controls;
    std::size_t filled = 0;

    std::vector<std::pair<int, QWidget *>> focusOrder;
    QTabWidget *strip = nullptr;
    int panels = 0;
    for (const ControlRow &row : table) {
        QWidget *container = containers.value(QLatin1String(row.container));
        // A panel's place is given in the window, but it lies on its tab's page of the strip,
        // so that a screen reader finds a page's content under the page.
        if (row.kind == K::Panel && strip) {
            // The style's tabs are as high as the layout leaves room for above the panels.
            Q_ASSERT(twipsRect(row).top() - strip->y() == Look::tabHeight);
            container = strip->widget(panels++);
        }
        QWidget *control = createControl(row, container);
        if (row.kind == K::TabStrip)
            strip = static_cast<QTabWidget *>(control);
        control->setObjectName(QLatin1String(row.name));
        if (row.kind == K::Panel)
            control->resize(twipsRect(row).size()); // it keeps its place in the window itself
        else
            control->setGeometry(twipsRect(row));
        applyLook(control, row);
        if (row.flags & AutoSize)
            control->adjustSize();
        keepTextInside(window, control);
        if (*row.accessibleName) {
            control->setAccessibleName(QString::fromUtf8(row.accessibleName));
            if (QWidget *proxy = control->focusProxy()) // the tab strip's tab bar
                proxy->setAccessibleName(control->accessibleName());
        }
        control->setEnabled(!(row.flags & Disabled));
        if (row.flags & Hidden)
            control->hide();
        if (row.tabIndex >= 0)
            focusOrder.emplace_back(row.tabIndex, control);
        else
            control->setFocusPolicy(Qt::NoFocus);
        containers.insert(control->objectName(), control);
        if (row.member) {
            if (!row.member.fill(controls, control))
                qFatal(
                    "Form1: the control %s does not fit the member its table row names", row.name);
            ++filled;
        }
    }
    // Form1Controls holds control pointers only, so its size counts its members.
    static_assert(std::is_standard_layout_v<Form1Controls>);
    static_assert(sizeof(Form1Controls) % sizeof(QWidget *) == 0);
    constexpr std::size_t members = sizeof(Form1Controls) / sizeof(QWidget *);
    if (filled != members)
        qFatal("Form1: the control table fills %d of the %d members of Form1Controls", int(filled),
            int(members));

    std::sort(focusOrder.begin(), focusOrder.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    return controls;
}
