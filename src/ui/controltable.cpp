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
#include <cstddef>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

enum class ControlKind {
    Picture,  // picture box: the banner and the two logos (the text column names the picture)
    Panel,    // page panel on its page of the tab strip, placed in the window
    TabStrip, // the text column lists the tab captions, separated by '|'
    Label,
    Line,     // a horizontal rule from left, top over width
    TextBox,  // single line, no length limit
    TextArea, // several lines; WordWrap decides wrapping and scroll bars
    CheckBox,
    List, // drop-down list that only offers its entries
    Button,
};

namespace ControlFlag {
enum : unsigned {
    Bold = 1u << 0,
    Underline = 1u << 1,
    Centred = 1u << 2,
    AutoSize = 1u << 3, // a label sized to its text: its box is the width of the text
    Disabled = 1u << 4,
    Hidden = 1u << 5,
    Ticked = 1u << 6,
    WhiteBack = 1u << 7,
    FaceBack = 1u << 8,    // the system's button face
    PictureBack = 1u << 9, // the system's window background
    Blue = 1u << 10,
    HandCursor = 1u << 11,
    WordWrap = 1u << 12,
    Border = 1u << 13, // single-line border
};
}
using namespace ControlFlag;

using K = ControlKind;
using C = Form1Controls;

// Puts a row's control into its member of Form1Controls.
using FillMember = bool (*)(Form1Controls &, QWidget *);

template<typename T> bool put(T *&member, QWidget *control)
{
    member = qobject_cast<T *>(control);
    return member;
}

template<auto Member> bool fillMember(Form1Controls &controls, QWidget *control)
{
    return put(controls.*Member, control);
}

template<auto Array, std::size_t Index> bool fillElement(Form1Controls &controls, QWidget *control)
{
    return put((controls.*Array)[Index], control);
}

template<typename> struct ArrayMember
{
    using Element = void;
    static constexpr std::size_t size = 0;
};
template<typename T, std::size_t N> struct ArrayMember<std::array<T *, N> Form1Controls::*>
{
    using Element = T;
    static constexpr std::size_t size = N;
};

// The member of Form1Controls that holds a row's control: the function that puts it there, and
// the member's name as the compiler spells it (index included), by which the table is checked
// while it is compiled. Names, not the functions' addresses: under the sanitizers those are no
// constants. Empty for the controls no code needs.
struct Slot
{
    FillMember fill = nullptr;
    std::string_view name;
};

// The compiler's own spelling of its template arguments, which tells members apart.
template<auto... MemberAndIndex> constexpr std::string_view spelling()
{
    return __PRETTY_FUNCTION__;
}

// What a row makes and where it goes: the kind of control, the member of Form1Controls that
// holds it, and whether it is a link. A link, a label or picture that opens a web site, reports
// clicks, Return and Space, and screen readers announce it as a link with a press action; other
// labels are plain text.
struct Control
{
    ControlKind kind;
    Slot slot = {};
    bool link = false;
};

// The member for a control of type T: a T * member, or an array of T * with the index inside
// it. The compiler refuses any other.
template<typename T, auto Member> constexpr Slot member()
{
    static_assert(std::is_same_v<decltype(Member), T * Form1Controls::*>,
        "the member's type does not fit the row's kind of control");
    return {&fillMember<Member>, spelling<Member>()};
}

template<typename T, auto Array, std::size_t Index> constexpr Slot element()
{
    using Traits = ArrayMember<decltype(Array)>;
    static_assert(std::is_same_v<typename Traits::Element, T>,
        "the member is not an array of the row's kind of control");
    static_assert(Index < Traits::size, "the index lies past the end of the member's array");
    return {&fillElement<Array, Index>, spelling<Array, Index>()};
}

// One helper a kind, so that the member's type follows from the kind.
template<auto Member> constexpr Control linkPicture()
{
    return {K::Picture, member<ClickableLabel, Member>(), true};
}
template<auto Array, std::size_t Index> constexpr Control panel()
{
    return {K::Panel, element<QWidget, Array, Index>()};
}
template<auto Member> constexpr Control tabStrip()
{
    return {K::TabStrip, member<QTabWidget, Member>()};
}
constexpr Control label()
{
    return {K::Label};
}
template<auto Member> constexpr Control linkLabel()
{
    return {K::Label, member<ClickableLabel, Member>(), true};
}
constexpr Control line()
{
    return {K::Line};
}
template<auto Member> constexpr Control textBox()
{
    return {K::TextBox, member<QLineEdit, Member>()};
}
template<auto Array, std::size_t Index> constexpr Control textBox()
{
    return {K::TextBox, element<QLineEdit, Array, Index>()};
}
template<auto Member> constexpr Control textArea()
{
    return {K::TextArea, member<MultiLineTextBox, Member>()};
}
template<auto Member> constexpr Control checkBox()
{
    return {K::CheckBox, member<QCheckBox, Member>()};
}
template<auto Member> constexpr Control list()
{
    return {K::List, member<QComboBox, Member>()};
}
template<auto Member> constexpr Control button()
{
    return {K::Button, member<QPushButton, Member>()};
}

// One control of a window: where it sits in its container, in twips, and how it starts.
struct ControlRow
{
    Control control;
    const char *name;      // the objectName, index included
    const char *container; // the objectName of the window, banner or page it sits in
    int left, top, width, height;
    int tabIndex; // place in the focus order; -1 for controls that never take the focus
    const char *text;
    unsigned flags = 0;
    // What a screen reader says for a control whose caption does not say it already.
    const char *accessibleName = "";
    int maxLength = 0; // text areas: most characters the user may enter, 0 for no limit
};

// Every control of the main window, in creation order: containers before their controls,
// controls drawn in front after those behind them.
// clang-format off
constexpr ControlRow rows[] = {
//   control (kind, member)              name            container    left   top   width height tab  text / picture                                   flags
    // Banner across the top; it runs past the window's edges on three sides.
    {linkPicture<&C::banner>(),          "Picture1",     "Form1",     -240, -120, 9735, 1815, 33, "",                                                 WhiteBack, "Banner: Webseite von Quendrak öffnen"},
    {linkPicture<&C::makerLogo>(),       "Picture4",     "Picture1",   360,  360, 1830,  630, 62, ":/quendrak.gif",                                   PictureBack | Border | HandCursor, "Logo von Quendrak: Webseite öffnen"},
    {label(),                            "Label12",      "Picture1",  2280,  360, 4335,  615, -1, "Diese Ausgabe von Veltrix ist eine Exklusivversion für alle Leser des Internet Magazin Linkfalter.", Bold | Centred},
    {linkPicture<&C::partnerLogo>(),     "Picture2",     "Picture1",  6720,  360, 2280,  645, 63, ":/linkfalter.jpg",                                 PictureBack | Border | HandCursor, "Logo von Linkfalter: Webseite öffnen"},
    {label(),                            "Label2",       "Picture1",   360, 1080, 8895,  615, -1, "Der Veltrix ist ein unverzichtbares Werkzeug für Ersteller von Internetseiten. Damit Sie in Suchmaschinen gut und schnell gefunden werden, müssen Sie sogenannte META TAGS generieren. Diese liefern Informationen für die Suchmaschinen. Erstellen Sie nun auf einfache Art und Weise Informationen für die Suchmaschinen dieser Welt."},

    {tabStrip<&C::pages>(),              "TabStrip1",    "Form1",      120, 1800, 8655, 4695,  0, "Schlüsselworte|Beschreibung|Verschiedene Angaben|HTML Code Ausgabe", 0, "Seiten"},

    // The page panels, each on its page of the strip; one is visible at a time.
    {panel<&C::pagePanels, 0>(),         "tabn(0)",      "Form1",      240, 2160, 7695, 4095,  1, "",                                                 FaceBack, "Seite Schlüsselworte"},
    {panel<&C::pagePanels, 1>(),         "tabn(1)",      "Form1",      240, 2160, 7695, 4095, 19, "",                                                 FaceBack | Hidden, "Seite Beschreibung"},
    {panel<&C::pagePanels, 2>(),         "tabn(2)",      "Form1",      240, 2160, 7695, 4095, 21, "",                                                 FaceBack | Hidden, "Seite Verschiedene Angaben"},
    {panel<&C::pagePanels, 3>(),         "tabn(3)",      "Form1",      240, 2160, 8415, 4215, 22, "",                                                 FaceBack | Hidden, "Seite HTML-Code-Ausgabe"},

    // Keywords page
    {label(),                            "Label4",       "tabn(0)",    120,  120, 3720,  195, -1, "Schlüsselworte bis insgesamt 1000 Zeichen",       Bold},
    {label(),                            "Label5",       "tabn(0)",    120,  360, 3105,  195, -1, "Wählen Sie Ihre Suchbegriffe sorgfältig aus."},
    {line(),                             "Line1",        "tabn(0)",    120,  720, 7440,    0, -1, ""},
    {label(),                            "Label11",      "tabn(0)",    120,  840, 6975,  615, -1, "Tragen Sie in jedes der 15 Kästchen immer nur ein Schlüsselwort ein. Diese sollten Ihre wichtigsten Schlüsselworte sein."},
    {textBox<&C::keywordEdits, 0>(),     "Text1(0)",     "tabn(0)",    120, 1440, 2175,  285,  2, "", 0, "Schlüsselwort 1"},
    {textBox<&C::keywordEdits, 1>(),     "Text1(1)",     "tabn(0)",    120, 1800, 2175,  285,  3, "", 0, "Schlüsselwort 2"},
    {textBox<&C::keywordEdits, 2>(),     "Text1(2)",     "tabn(0)",    120, 2160, 2175,  285,  4, "", 0, "Schlüsselwort 3"},
    {textBox<&C::keywordEdits, 3>(),     "Text1(3)",     "tabn(0)",    120, 2520, 2175,  285,  5, "", 0, "Schlüsselwort 4"},
    {textBox<&C::keywordEdits, 4>(),     "Text1(4)",     "tabn(0)",    120, 2880, 2175,  285,  6, "", 0, "Schlüsselwort 5"},
    {textBox<&C::keywordEdits, 5>(),     "Text1(5)",     "tabn(0)",   2640, 1440, 2295,  285,  7, "", 0, "Schlüsselwort 6"},
    {textBox<&C::keywordEdits, 6>(),     "Text1(6)",     "tabn(0)",   2640, 1800, 2295,  285,  8, "", 0, "Schlüsselwort 7"},
    {textBox<&C::keywordEdits, 7>(),     "Text1(7)",     "tabn(0)",   2640, 2160, 2295,  285,  9, "", 0, "Schlüsselwort 8"},
    {textBox<&C::keywordEdits, 8>(),     "Text1(8)",     "tabn(0)",   2640, 2520, 2295,  285, 10, "", 0, "Schlüsselwort 9"},
    {textBox<&C::keywordEdits, 9>(),     "Text1(9)",     "tabn(0)",   2640, 2880, 2295,  285, 11, "", 0, "Schlüsselwort 10"},
    {textBox<&C::keywordEdits, 10>(),    "Text1(10)",    "tabn(0)",   5280, 1440, 2295,  285, 12, "", 0, "Schlüsselwort 11"},
    {textBox<&C::keywordEdits, 11>(),    "Text1(11)",    "tabn(0)",   5280, 1800, 2295,  285, 13, "", 0, "Schlüsselwort 12"},
    {textBox<&C::keywordEdits, 12>(),    "Text1(12)",    "tabn(0)",   5280, 2160, 2295,  285, 14, "", 0, "Schlüsselwort 13"},
    {textBox<&C::keywordEdits, 13>(),    "Text1(13)",    "tabn(0)",   5280, 2520, 2295,  285, 15, "", 0, "Schlüsselwort 14"},
    {textBox<&C::keywordEdits, 14>(),    "Text1(14)",    "tabn(0)",   5280, 2880, 2295,  285, 16, "", 0, "Schlüsselwort 15"},
    {label(),                            "Label1",       "tabn(0)",    120, 3360, 6735,  195, -1, "Hier können Sie weitere Schlüsselwörter angeben (diese trennen Sie einfach mit einem Komma)"},
    {textBox<&C::furtherKeywordsEdit>(), "Text1(15)",    "tabn(0)",    120, 3600, 7455,  285, 18, "", 0, "Weitere Schlüsselwörter"},

    // Description page
    {label(),                            "Label9",       "tabn(1)",    120,  120, 2595,  195, -1, "Beschreibung bis 250 Zeichen",                    Bold},
    {label(),                            "Label10",      "tabn(1)",    120,  360, 5835,  195, -1, "Geben Sie hier eine Beschreibung ein. Dies kann ein Text über Ihre Produkte sein.", AutoSize},
    {line(),                             "Line4",        "tabn(1)",    120,  720, 7440,    0, -1, ""},
    {textArea<&C::descriptionBox>(),     "Text2",        "tabn(1)",    120,  840, 7455, 3135, 20, "",                                                 WordWrap, "Beschreibung", 250},

    // Settings page, left column
    {label(),                            "Label6",       "tabn(2)",    120,  120, 1980,  195, -1, "Verschiedene Angaben",                            Bold},
    {label(),                            "Label7",       "tabn(2)",    120,  360, 6510,  195, -1, "Weitere Konfigurationen sind an dieser Stelle möglich. Proxycache abstellen, Weiterleitung...", AutoSize},
    {line(),                             "Line2",        "tabn(2)",    120,  720, 7440,    0, -1, ""},
    {checkBox<&C::authorSwitch>(),       "Check1(0)",    "tabn(2)",    120,  840, 1095,  255, 24, "Autor"},
    {textBox<&C::authorEdit>(),          "Text4(0)",     "tabn(2)",   1320,  840, 2655,  285, 25, "",                                                 Disabled | FaceBack, "Autor"},
    {checkBox<&C::generatorSwitch>(),    "Check1(1)",    "tabn(2)",    120, 1200, 1095,  255, 26, "Generator:",                                      Ticked | Disabled},
    {textBox<&C::generatorEdit>(),       "Text4(1)",     "tabn(2)",   1320, 1200, 2655,  285, 27, "Quendrak - Veltrix",                              Disabled | FaceBack, "Generator"},
    {checkBox<&C::ratingSwitch>(),       "Check3(0)",    "tabn(2)",    120, 1560,  855,  255, 28, "Rating"},
    {list<&C::ratingList>(),             "Combo1",       "tabn(2)",   1320, 1560, 2655,  315, 29, "",                                                 Disabled | FaceBack, "Einstufung"},
    {checkBox<&C::contentTypeSwitch>(),  "Check3(4)",    "tabn(2)",    120, 2160, 2895,  255, 49, "Art und Zeichensatz hinzufügen"},
    {checkBox<&C::robotsSwitch>(),       "Check3(7)",    "tabn(2)",    120, 2400, 2895,  255, 52, "Roboter Anweisung -Index folgen"},
    {checkBox<&C::germanSwitch>(),       "Check3(3)",    "tabn(2)",    120, 2640, 3375,  255, 48, "Deutsch als Landessprache hinzufügen"},
    {checkBox<&C::noCacheSwitch>(),      "Check3(1)",    "tabn(2)",    120, 2880, 3975,  255, 30, "Verhindert das Zwischenspeichern auf Proxyserver"},
    {checkBox<&C::redirectSwitch>(),     "Check3(2)",    "tabn(2)",    120, 3360, 2175,  255, 31, "Weiterleitung aktivieren"},
    {textBox<&C::redirectEdit>(),        "Text4(2)",     "tabn(2)",    120, 3720, 3975,  285, 32, "http://www.",                                     Disabled | WhiteBack, "Weiterleitung: Zieladresse"},
    // Settings page, right column
    {checkBox<&C::publisherSwitch>(),    "Check100(5)",  "tabn(2)",   4200, 1080, 3375,  255, 50, "Herausgeber (Ihr Unternemen)"},
    {textBox<&C::publisherEdit>(),       "Text4(3)",     "tabn(2)",   4200, 1320, 3375,  285, 53, "",                                                 Disabled | WhiteBack, "Herausgeber (Ihr Unternehmen)"},
    {checkBox<&C::copyrightSwitch>(),    "Check200(6)",  "tabn(2)",   4200, 1680, 3375,  255, 51, "Copyright Vermerk hinzufügen"},
    {textBox<&C::copyrightEdit>(),       "Text4(4)",     "tabn(2)",   4200, 1920, 3375,  285, 54, "",                                                 Disabled | WhiteBack, "Copyright-Vermerk"},
    {checkBox<&C::pageTopicSwitch>(),    "Check300(0)",  "tabn(2)",   4200, 2280, 3375,  255, 55, "Thema Ihres Internetangebots"},
    {textBox<&C::pageTopicEdit>(),       "Text4(5)",     "tabn(2)",   4200, 2520, 3375,  285, 58, "",                                                 Disabled | WhiteBack, "Thema Ihres Internetangebots"},
    {checkBox<&C::pageTypeSwitch>(),     "Check400(1)",  "tabn(2)",   4200, 2880, 3375,  195, 56, "Hier können Sie den Seitentyp festlegen"},
    {textBox<&C::pageTypeEdit>(),        "Text4(6)",     "tabn(2)",   4200, 3120, 3375,  285, 59, "",                                                 Disabled | WhiteBack, "Seitentyp"},
    {checkBox<&C::audienceSwitch>(),     "Check500(2)",  "tabn(2)",   4200, 3480, 3375,  255, 57, "Audience (Zielgruppe angeben)"},
    {textBox<&C::audienceEdit>(),        "Text4(7)",     "tabn(2)",   4200, 3720, 3375,  285, 60, "",                                                 Disabled | WhiteBack, "Zielgruppe"},

    // Output page
    {label(),                            "Label3(1)",    "tabn(3)",    120,  120, 1815,  195, -1, "HTML Code Ausgabe",                               Bold},
    {label(),                            "Label8",       "tabn(3)",    120,  360, 4530,  195, -1, "An dieser Stelle sehen Sie den in Echtzeit erstellen HTML Code.", AutoSize},
    {line(),                             "Line3",        "tabn(3)",    120,  720, 7440,    0, -1, ""},
    {textBox<&C::titleEdit>(),           "txtname",      "tabn(3)",    120,  840, 7455,  285, 66, "Löschen Sie diesen Text und geben Sie einen Namen für Ihre Internetseite ein...", 0, "Titel der Internetseite"},
    {textArea<&C::outputBox>(),          "Text3",        "tabn(3)",    120, 1200, 7455, 2295, 23, "", 0, "HTML-Code-Ausgabe"},
    {button<&C::loadButton>(),           "Command1",     "tabn(3)",    120, 3600, 1455,  375, 35, "Datei laden",                                     Hidden},
    {button<&C::saveButton>(),           "Command3",     "tabn(3)",    120, 3600, 1455,  375, 36, "Datei speichern",                                 Hidden},
    {button<&C::clearButton>(),          "Command6",     "tabn(3)",    120, 3600, 1455,  375, 37, "Inhalte löschen",                                 Hidden},
    {button<&C::pageFileButton>(),       "Command2",     "tabn(3)",   1560, 3600, 2295,  375, 61, "Als \"index.html\" speichern..."},
    {button<&C::copyButton>(),           "Command5",     "tabn(3)",   3960, 3600, 3615,  375, 34, "HTML Code in die Zwischenablage kopieren"},

    // Foot: the two web addresses, which are also what a click opens.
    {linkLabel<&C::makerAddress>(),      "Label28",      "Form1",      120, 6600, 1905,  195, -1, "http://www.quendrak.example",                     AutoSize | Underline | Blue | HandCursor},
    {linkLabel<&C::partnerAddress>(),    "Label13",      "Form1",     2280, 6600, 1860,  195, -1, "http://www.linkfalter.example",                   AutoSize | Underline | Blue | HandCursor},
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
    if (row.control.link)
        return new ClickableLabel(container);
    return new QLabel(container);
}

QWidget *createControl(const ControlRow &row, QWidget *container)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.control.kind) {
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

// How many pointers Form1Controls holds, an array's elements each one: the number of values
// an aggregate initialisation of it takes, each only convertible to a pointer. A member of any
// other type ends the count.
struct AnyPointer
{
    template<typename T> constexpr operator T *() const { return nullptr; }
};

// The braces an array's elements leave out are the point here: each element counts as one.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-braces"
#endif
template<typename T, std::size_t... I>
constexpr auto takes(std::index_sequence<I...>) -> decltype(T {(void(I), AnyPointer {})...}, true)
{
    return true;
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif
template<typename T> constexpr bool takes(...)
{
    return false;
}

template<typename T, std::size_t N = 0> constexpr std::size_t pointerCount()
{
    if constexpr (takes<T>(std::make_index_sequence<N + 1>()))
        return pointerCount<T, N + 1>();
    else
        return N;
}

constexpr std::size_t filledMembers()
{
    std::size_t filled = 0;
    for (const ControlRow &row : rows)
        filled += row.control.slot.name.empty() ? 0 : 1;
    return filled;
}

// No member named by two rows.
constexpr bool eachMemberOnce()
{
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string_view name = rows[i].control.slot.name;
        for (std::size_t j = 0; j < i; ++j) {
            if (!name.empty() && name == rows[j].control.slot.name)
                return false;
        }
    }
    return true;
}

// A template, so that the compiler's message shows both numbers.
template<std::size_t Filled, std::size_t Members> constexpr bool fillsEveryMember()
{
    static_assert(Filled == Members,
        "the control table fills Filled of the Members pointers of Form1Controls");
    return true;
}

static_assert(eachMemberOnce(), "two rows of the control table name the same member");
static_assert(fillsEveryMember<filledMembers(), pointerCount<Form1Controls>()>());

} // namespace

Form1Controls buildControls(QWidget *window)
{
    QHash<QString, QWidget *> containers; // by objectName
    containers.insert(window->objectName(), window);
    Form1Controls controls;

    std::vector<std::pair<int, QWidget *>> focusOrder;
    QTabWidget *strip = nullptr;
    int panels = 0;
    for (const ControlRow &row : rows) {
        QWidget *container = containers.value(QLatin1String(row.container));
        // A panel's place is given in the window, but it lies on its tab's page of the strip,
        // so that a screen reader finds a page's content under the page.
        if (row.control.kind == K::Panel && strip) {
            // The style's tabs are as high as the layout leaves room for above the panels.
            Q_ASSERT(twipsRect(row).top() - strip->y() == Look::tabHeight);
            container = strip->widget(panels++);
        }
        QWidget *control = createControl(row, container);
        if (row.control.kind == K::TabStrip)
            strip = static_cast<QTabWidget *>(control);
        control->setObjectName(QLatin1String(row.name));
        if (row.control.kind == K::Panel)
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
        // The kinds make controls of their members' types; this only fails if createControl
        // and the helpers above part ways.
        if (row.control.slot.fill && !row.control.slot.fill(controls, control))
            qFatal("Form1: the control %s is not of its member's type", row.name);
    }

    std::sort(focusOrder.begin(), focusOrder.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    return controls;
}
