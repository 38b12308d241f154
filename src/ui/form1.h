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
// All state lives in its controls.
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
    TagSettings gatherSettings() const;
    void applySettings(const TagSettings &settings);
    void showOutcome(bool ok, const QString &success, const QString &failure);

    void TabStrip1_Click();
    void stepPage(int step); // to the next page (1) or the one before (-1), round the end
    void Check1_Click(int index);
    void Check3_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void openAddressOf(const ClickableLabel *label);

    Desktop m_desktop;
    bool m_unloaded = false;

    QTabWidget *TabStrip1 = nullptr;
    std::array<QWidget *, 4> tabn {};
    std::array<QLineEdit *, 16> Text1 {};
    MultiLineTextBox *Text2 = nullptr;
    MultiLineTextBox *Text3 = nullptr;
    std::array<QLineEdit *, 8> Text4 {};
    QLineEdit *txtname = nullptr;
    std::array<QCheckBox *, 2> Check1 {};
    std::array<QCheckBox *, 8> Check3 {}; // elements 5 and 6 do not exist
    QCheckBox *Check100 = nullptr;        // element 5, the only one
    QCheckBox *Check200 = nullptr;        // element 6
    QCheckBox *Check300 = nullptr;        // element 0
    QCheckBox *Check400 = nullptr;        // element 1
    QCheckBox *Check500 = nullptr;        // element 2
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    ClickableLabel *Picture1 = nullptr;
    ClickableLabel *Picture2 = nullptr;
    ClickableLabel *Picture4 = nullptr;
    ClickableLabel *Label13 = nullptr;
    ClickableLabel *Label28 = nullptr;
};
