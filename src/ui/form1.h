#pragma once

#include "core/metatags.h"
#include "files/tagsettings.h"
#include "ui/controltable.h"
#include "ui/desktop.h"

#include <QWidget>

// The main window: banner, tab strip with four pages, and the web addresses at its foot.
// All state lives in its controls. Its code names them after their role (Form1Controls); each
// control's objectName is its name in the control table (controltable.cpp), which shows both.
class Form1 : public QWidget
{
    Q_OBJECT

public:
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

    // The controls the code works with; the control table (controltable.cpp) names each
    // once, beside its form name and its place.
    Form1Controls ui;
};
