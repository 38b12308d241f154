#pragma once

#include <QHash>
#include <QString>
#include <vector>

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
};
}

// One control of a window: where it sits in its container, in twips, and how it starts.
struct ControlRow
{
    ControlKind kind;
    const char *name;      // the objectName, index included
    const char *member;    // the member of Form1 that holds it; empty when no code needs it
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
// sets their starting state and the focus order, and returns those with a member by that
// member's name.
QHash<QString, QWidget *> buildControls(QWidget *window, const std::vector<ControlRow> &rows);

// 15 twips are one pixel at 96 dpi; Qt's device-independent pixels carry that to any screen.
constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
