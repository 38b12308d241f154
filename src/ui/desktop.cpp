#include "ui/desktop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

void showMessage(QWidget *parent, const QString &title, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString askForFile(QWidget *parent, const Desktop::FileRequest &request)
{
    const QString filters = request.filters.join(QStringLiteral(";;"));
    QString selected = request.filters.value(0);
    // Qt's own dialog on every desktop, so that the title and the filters are the ones asked
    // for.
    const auto options = QFileDialog::DontUseNativeDialog;
    if (request.dialog == Desktop::FileDialog::Save) {
        return QFileDialog::getSaveFileName(
            parent, request.title, request.folder, filters, &selected, options);
    }
    return QFileDialog::getOpenFileName(
        parent, request.title, request.folder, filters, &selected, options);
}

// Handles the events that come in within a short time, never past maxWait, and returns:
// waiting for them instead of polling keeps the processor idle while the splash is up.
void handleEventsBriefly(double maxWait)
{
    // 15 ms at most, about one frame: the wait looks at the clock again that often, and the
    // processor sleeps in between.
    constexpr double longestWaitMilliseconds = 15;
    // Whole milliseconds, rounded down: the wait's last fraction of a millisecond is spent
    // handling events without waiting, so that the wait ends on time rather than late. Clamped
    // while still a double: a very long wait would not fit an int.
    const int milliseconds
        = int(std::floor(std::clamp(maxWait * 1000, 0.0, longestWaitMilliseconds)));
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

Desktop Desktop::system()
{
    Desktop desktop;
    desktop.inform = [](QWidget *parent, const QString &title, const QString &text) {
        showMessage(parent, title, text, QMessageBox::NoIcon);
    };
    desktop.warn = [](QWidget *parent, const QString &title, const QString &text) {
        showMessage(parent, title, text, QMessageBox::Warning);
    };
    desktop.chooseFile = askForFile;
    desktop.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    desktop.timeOfDay = [] {
        // In microseconds: with the clock's milliseconds alone, a wait could end up to one late.
        const QDateTime now = QDateTime::currentDateTime();
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const double seconds
            = std::chrono::duration<double>(sinceEpoch).count() + now.offsetFromUtc();
        return std::fmod(seconds, 86400.0);
    };
    desktop.handlePendingEvents = handleEventsBriefly;
    desktop.programFolder = QCoreApplication::applicationDirPath();
    return desktop;
}
