#pragma once

#include "ui/application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// A home folder of the test's own for as long as the object lives: HOME and the XDG folders
// point into a fresh temporary folder, so that what Qt keeps for the user (the file dialogs'
// state, for one) never lands in the real home. Make it before the application.
class PrivateHome
{
public:
    PrivateHome()
    {
        if (!m_home.isValid())
            return;
        const QDir home(m_home.path());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral(".cache"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/state"))));
    }

    bool isValid() const { return m_home.isValid(); }

private:
    QTemporaryDir m_home;
};

// The main() of every window test: a private home, then the application set up as the program
// sets it up. prepare() runs first, for what the application reads when it starts (the screen's
// scale, the desktop's style).
template<typename TestObject> int runGuiTest(int argc, char *argv[], void (*prepare)() = nullptr)
{
    const PrivateHome home;
    if (!home.isValid())
        return 1;
    if (prepare)
        prepare();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    configureApplication(app);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

// QTEST_MAIN for the window tests.
#define VELTRIX_GUI_TEST_MAIN(TestObject)                                                          \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return runGuiTest<TestObject>(argc, argv);                                                 \
    }

// The same, with prepare() run before the application is made.
#define VELTRIX_GUI_TEST_MAIN_PREPARED(TestObject, prepare)                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return runGuiTest<TestObject>(argc, argv, prepare);                                        \
    }
