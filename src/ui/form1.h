#pragma once

#include "core/metatags.h"
#include "files/tagsettings.h"
#include "ui/desktop.h"

#include <QWidget>
#include <array>

class ClickableLabel;
class MultiLineTextBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The main window: banner, tab strip with four pages, and the web addresses at its foot.
// All state lives in its controls. The members are named after their role; each control's
// objectName is its name in the control table (controltable.cpp), which shows both.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // The entries of the rating list. A settings file stores the position of the chosen
    // entry, so this order never changes.
    static const QStringList &ratingEntries();

    explicit Form1(Desktop desktop, QWidget *parent = nullptr);
    ~Form1() override;

    // Shows the splash for two seconds; runs before the window is shown.
    void Form_Load();

    // Rewrites the output box from the current inputs.
    void MakeTAG();
    // Empties the description and the output and closes the window.
    void unloadIT();
    // Waits until the time of day has advanced by Sekunden, handling window events meanwhile.
    void Sleep(double Sekunden);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectHandlers();
    void prepareToShow();
    MetaTagInput gatherInput() const;
    void applySettings(const TagSettings &settings);
    void showOutcome(bool ok, const QString &success, const QString &failure);

    void pageChosen();
    void stepPage(int step); // to the next page (1) or the one before (-1), round the end
    void loadSettings();
    void saveSettings();
    void clearInputs();
    void writePageFile();
    void copyCode();
    void openAddressOf(const ClickableLabel *label);

    Desktop m_desktop;
    bool m_unloaded = false;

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
