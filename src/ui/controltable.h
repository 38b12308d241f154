#pragma once

#include "core/metatags.h"

#include <QObject>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class ClickableLabel;
class MultiLineTextBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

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
    // A label or picture that opens a web site: it reports clicks, Return and Space, and
    // screen readers announce it as a link with a press action. Other labels are plain text.
    Link = 1u << 14,
};
}

// The controls of Form1 that its code works with, named after their role. buildControls fills
// each from the table row that names it, so the table is where a control's role, form name and
// layout meet. Only control pointers go here: buildControls counts them by the struct's size.
struct Form1Controls
{
    ClickableLabel *banner = nullptr;
    ClickableLabel *makerLogo = nullptr;
    ClickableLabel *partnerLogo = nullptr;
    QTabWidget *pages = nullptr;
    std::array<QWidget *, 4> pagePanels {};

    // Keywords and description pages
    std::array<QLineEdit *, MetaTagInput::keywordCount> keywordEdits {};
    QLineEdit *furtherKeywordsEdit = nullptr;
    MultiLineTextBox *descriptionBox = nullptr;

    // Settings page: each option's switch and, where it has one, its field
    QCheckBox *authorSwitch = nullptr;
    QLineEdit *authorEdit = nullptr;
    QCheckBox *generatorSwitch = nullptr;
    QLineEdit *generatorEdit = nullptr;
    QCheckBox *ratingSwitch = nullptr;
    QComboBox *ratingList = nullptr;
    QCheckBox *robotsSwitch = nullptr;
    QCheckBox *publisherSwitch = nullptr;
    QLineEdit *publisherEdit = nullptr;
    QCheckBox *copyrightSwitch = nullptr;
    QLineEdit *copyrightEdit = nullptr;
    QCheckBox *pageTopicSwitch = nullptr;
    QLineEdit *pageTopicEdit = nullptr;
    QCheckBox *pageTypeSwitch = nullptr;
    QLineEdit *pageTypeEdit = nullptr;
    QCheckBox *audienceSwitch = nullptr;
    QLineEdit *audienceEdit = nullptr;
    QCheckBox *noCacheSwitch = nullptr;
    QCheckBox *redirectSwitch = nullptr;
    QLineEdit *redirectEdit = nullptr;
    QCheckBox *germanSwitch = nullptr;
    QCheckBox *contentTypeSwitch = nullptr;

    // Output page
    QLineEdit *titleEdit = nullptr;
    MultiLineTextBox *outputBox = nullptr;
    QPushButton *loadButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *clearButton = nullptr;
    QPushButton *pageFileButton = nullptr;
    QPushButton *copyButton = nullptr;

    // Foot
    ClickableLabel *makerAddress = nullptr;
    ClickableLabel *partnerAddress = nullptr;
};

// The member of Form1Controls that a row's control goes into: a pointer to the member, so the
// compiler checks its name, or to an array member with the element's index. Empty for the
// controls no code needs.
class ControlMember
{
public:
    ControlMember() = default;
    template<typename T>
    ControlMember(T *Form1Controls::*member)
        : m_fill([member](Form1Controls &controls, QWidget *control) {
            return fill(controls.*member, control);
        })
    { }
    template<typename T, std::size_t N>
    ControlMember(std::array<T *, N> Form1Controls::*array, std::size_t index)
        : m_fill([array, index](Form1Controls &controls, QWidget *control) {
            return index < N && fill((controls.*array)[index], control);
        })
    { }

    explicit operator bool() const { return bool(m_fill); }
    // Puts control into the member; false when the member is filled already, the index lies
    // outside the array or the control is not of the member's type.
    bool fill(Form1Controls &controls, QWidget *control) const { return m_fill(controls, control); }

private:
    template<typename T> static bool fill(T *&member, QWidget *control)
    {
        if (member)
            return false;
        member = qobject_cast<T *>(control);
        return member;
    }

    std::function<bool(Form1Controls &, QWidget *)> m_fill;
};

// One control of a window: where it sits in its container, in twips, and how it starts.
struct ControlRow
{
    ControlKind kind;
    const char *name;      // the objectName, index included
    ControlMember member;  // the member of Form1Controls that holds it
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
const std::vector<ControlRow> &form1Controls();

// Creates the controls of the table on window (whose objectName is the outermost container),
// sets their starting state and the focus order, and returns them in their members. In every
// build, a control that does not fit its member ends the program with a message naming the
// control; a member that no row fills ends it with a message counting the members filled.
Form1Controls buildControls(QWidget *window, const std::vector<ControlRow> &rows);

// 15 twips are one pixel at 96 dpi; Qt's device-independent pixels carry that to any screen.
constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
