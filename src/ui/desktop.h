#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;
class QWidget;

// What the window needs from the desktop it runs on. Each service is a plain function so
// that tests can put their own in place of message boxes, dialogs, the browser and the clock.
struct Desktop
{
    enum class FileDialog { Save, Open };

    struct FileRequest
    {
        FileDialog dialog;
        QString title;
        QStringList filters; // "Name (*.ext)", the first one preselected
        QString folder;      // where the dialog starts
    };

    // A box with the given title and text and an OK button; waits until it is closed.
    using Message = std::function<void(QWidget *parent, const QString &title, const QString &text)>;
    // The path chosen in a file dialog, or an empty text when none was. The save dialog asks
    // before it replaces a file; the open dialog takes existing files only.
    using ChooseFile = std::function<QString(QWidget *parent, const FileRequest &request)>;
    using OpenUrl = std::function<bool(const QUrl &url)>;
    using TimeOfDay = std::function<double()>; // seconds since local midnight
    // Handles the pending window events, waiting for more at most maxWait seconds.
    using HandleEvents = std::function<void(double maxWait)>;

    Message inform; // no icon
    Message warn;   // warning icon
    ChooseFile chooseFile;
    OpenUrl openUrl;
    TimeOfDay timeOfDay;
    HandleEvents handlePendingEvents;
    QString programFolder; // the folder that holds the program

    // The real services of this desktop.
    static Desktop system();
};
