#pragma once

#include "core/metatags.h"

#include <array>

class ClickableLabel;
class MultiLineTextBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The controls of Form1 that its code works with, named after their role. buildControls fills
// each from the table row that names it, so the table is where a control's role, form name and
// layout meet. Only control pointers and arrays of them go here: the compiler checks that the
// table fills each pointer exactly once.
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

// Creates the controls of the main window's table (controltable.cpp) on window, whose
// objectName is the outermost container, sets their starting state and the focus order, and
// returns them in their members.
Form1Controls buildControls(QWidget *window);

// 15 twips are one pixel at 96 dpi; Qt's device-independent pixels carry that to any screen.
constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
