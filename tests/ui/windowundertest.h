#pragma once

// The main window as the window tests make it: on desktop services that record what it asks
// for, and on the screen when the test puts it there.

#include "fakedesktop.h"
#include "ui/form1.h"

#include <QString>
#include <QtTest>

// Each test function makes its own, so that it starts from a fresh window. The desktop is made
// first because the window takes the program folder from it once, when it is made; what the
// desktop answers later (the file a dialog returns, the clock) a test may set at any time
// through fake.
struct WindowUnderTest
{
    WindowUnderTest()
        : form(fake.desktop())
    { }

    // The program in programFolder, where index.html goes and the file dialogs start.
    explicit WindowUnderTest(const QString &programFolder)
        : fake(fakeIn(programFolder))
        , form(fake.desktop())
    { }

    // Shows the window and waits until it is on the screen; false when it never gets there.
    // Use as QVERIFY(window.show()).
    [[nodiscard]] bool show()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }

    // Shows the window and waits until it is the active window, the one that gets the keys;
    // false when it never becomes that.
    [[nodiscard]] bool showActive()
    {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }

    FakeDesktop fake;
    Form1 form;

private:
    static FakeDesktop fakeIn(const QString &programFolder)
    {
        FakeDesktop desktop;
        desktop.programFolder = programFolder;
        return desktop;
    }
};
