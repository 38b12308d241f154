#include "files/fileaccess.h"

#include "files/windowserrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

namespace {

const QString diskFull = QStringLiteral("der Datenträger voll ist");
const QString quotaUsedUp = QStringLiteral("der zugeteilte Speicherplatz aufgebraucht ist");
const QString tooLarge = QStringLiteral("die Datei zu groß würde");
const QString refused = QStringLiteral("der Zugriff verweigert wurde");
const QString readOnlyMedium = QStringLiteral("der Datenträger schreibgeschützt ist");
const QString inUse = QStringLiteral("ein anderes Programm sie gerade benutzt");

// Qt keeps only the system's message of a failure: qt_error_string() of errno, or of
// GetLastError() on Windows, where it is in the user's language. So the message of each of the
// platform's own codes tells which one it was; the numbers differ between the platforms.
struct SystemCode
{
    int code;
    const QString &reason;
};

const SystemCode systemCodes[] = {
#ifdef Q_OS_WIN
    {ERROR_DISK_FULL, diskFull},
    {ERROR_HANDLE_DISK_FULL, diskFull},
    {ERROR_DISK_QUOTA_EXCEEDED, quotaUsedUp},
    {ERROR_FILE_TOO_LARGE, tooLarge},
    {ERROR_ACCESS_DENIED, refused},
    {ERROR_WRITE_PROTECT, readOnlyMedium},
    {ERROR_SHARING_VIOLATION, inUse},
    {ERROR_LOCK_VIOLATION, inUse},
#else
    {ENOSPC, diskFull},
#ifdef EDQUOT
    {EDQUOT, quotaUsedUp},
#endif
    {EFBIG, tooLarge},
    {EACCES, refused},
    {EPERM, refused},
    {EROFS, readOnlyMedium},
    {ETXTBSY, inUse},
#endif
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A system message quoted inside the sentence, without the full stop (and line break) that ends
// it on Windows, so the sentence does not end in two stops.
QString quoted(QString systemMessage)
{
    while (!systemMessage.isEmpty() && systemMessage.back().isSpace())
        systemMessage.chop(1);
    if (systemMessage.endsWith(u'.'))
        systemMessage.chop(1);
    return systemMessage;
}

QString sentence(FileAccess::Action action, const QString &path, const QString &reason)
{
    const QString text = action == FileAccess::Action::Read
        ? QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden, weil %2.")
        : QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden, weil %2.");
    return text.arg(shown(path), reason);
}

// The part of the sentence after "weil". What the file system shows decides first; what it
// cannot tell apart (a full disk, a quota) comes from the system's own code.
QString reason(FileAccess::Action action, const QString &path, const QString &systemMessage)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("an ihrer Stelle ein Ordner steht");

    // Walk up to the nearest thing that exists: a file there means the path runs through a
    // file, nothing there means a folder is missing.
    const QString folder = info.absolutePath();
    QString existing = folder;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        existing = parent;
    }
    if (QFileInfo::exists(existing) && !QFileInfo(existing).isDir())
        return QStringLiteral("„%1“ eine Datei und kein Ordner ist").arg(shown(existing));
    if (existing != folder)
        return QStringLiteral("der Ordner „%1“ nicht existiert").arg(shown(folder));

    if (action == FileAccess::Action::Write && QStorageInfo(folder).isReadOnly())
        return readOnlyMedium;

    if (!systemMessage.isEmpty()) {
        for (const SystemCode &known : systemCodes) {
            if (systemMessage == qt_error_string(known.code))
                return known.reason;
        }
    }

    // After the codes: Qt reports a file the user may not read as not there.
    if (action == FileAccess::Action::Read && !info.exists())
        return QStringLiteral("sie nicht existiert");
    // Only after the codes: on Windows a folder's read-only mark says nothing about writing in
    // it, and a full disk in such a folder is still a full disk.
    if (action == FileAccess::Action::Write
        && (FileAccess::isWriteProtected(path) || !QFileInfo(folder).isWritable()))
        return refused;
    if (!systemMessage.isEmpty())
        return QStringLiteral("das System „%1“ meldet").arg(quoted(systemMessage));
    return QStringLiteral("ein unbekannter Fehler aufgetreten ist");
}

// Putting the written file in the old one's place failed. Windows refuses that access while
// another program holds the old file open: the file beside it could be written, so the folder
// is open to us, and a file not marked read-only is refused for no other reason.
QString replaceFailure(const QString &path, const QString &systemMessage)
{
    using namespace FileAccess;
#ifdef Q_OS_WIN
    if (systemMessage == qt_error_string(ERROR_ACCESS_DENIED) && QFileInfo(path).isFile()
        && !isWriteProtected(path))
        return sentence(Action::Write, path, inUse);
#endif
    return errorSentence(Action::Write, path, systemMessage);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

namespace FileAccess {

QString errorSentence(Action action, const QString &path, const QString &systemMessage)
{
    return sentence(action, path, reason(action, path, systemMessage));
}

bool isWriteProtected(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isWritable();
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, errorSentence(Action::Read, path, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, errorSentence(Action::Read, path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 chunk = file.write(bytes.constData() + written, bytes.size() - written);
        if (chunk <= 0)
            return false;
        written += chunk;
    }
    return true;
}

bool replaceWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered: a buffered QSaveFile loses a short write in its final flush and then
    // commits the cut-off file as if all were well. A file that may not be written QSaveFile
    // refuses by itself (QFileInfo::isWritable()).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setError(error, errorSentence(Action::Write, path, file.errorString()));
        return false;
    }
    if (!writeAll(file, bytes)) {
        const QString message = file.errorString();
        file.cancelWriting();
        setError(error, errorSentence(Action::Write, path, message));
        return false;
    }
    if (!file.commit()) {
        setError(error, replaceFailure(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace FileAccess
