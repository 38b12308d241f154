#pragma once

#include "ui/desktop.h"

#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <functional>

// Desktop services that record what the window asked for instead of asking a person.
struct FakeDesktop
{
    struct Message
    {
        QString title;
        QString text;
    };

    QList<Message> informed;
    QList<Message> warned;
    QList<QUrl> opened;
    QList<Desktop::FileRequest> dialogs;
    bool showMessages = false; // show each message in the desktop's own box too, once recorded
    QString chosenFile;        // empty: the dialog is cancelled
    double now = 0;            // seconds since midnight, moved on by the clock or the pump
    double tick = 0;           // seconds each reading of the clock adds
    int pumps = 0;
    double longestWait = 0; // the longest the pump was allowed to wait
    std::function<void()> onPump;
    QString programFolder = QStringLiteral("/nonexistent-program-folder");

    Desktop desktop()
    {
        Desktop d;
        d.inform = [this](QWidget *parent, const QString &title, const QString &text) {
            informed.append({title, text});
            if (showMessages)
                Desktop::system().inform(parent, title, text);
        };
        d.warn = [this](QWidget *parent, const QString &title, const QString &text) {
            warned.append({title, text});
            if (showMessages)
                Desktop::system().warn(parent, title, text);
        };
        d.chooseFile = [this](QWidget *, const Desktop::FileRequest &request) {
            dialogs.append(request);
            return chosenFile;
        };
        d.openUrl = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
        d.timeOfDay = [this] {
            const double reading = now;
            now += tick;
            return reading;
        };
        d.handlePendingEvents = [this](double maxWait) {
            ++pumps;
            longestWait = std::max(longestWait, maxWait);
            if (onPump)
                onPump();
        };
        d.programFolder = programFolder;
        return d;
    }
};

// The real desktop's services, with the program in the given folder (where the file dialogs
// start).
inline Desktop desktopIn(const QString &folder)
{
    Desktop desktop = Desktop::system();
    desktop.programFolder = folder;
    return desktop;
}
