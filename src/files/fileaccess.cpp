#include "files/fileaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace {

// The system's message is in English; Qt builds it from errno with qt_error_string(), so
// comparing against the same function's text for a code tells which failure it was.
bool systemSays(const QString &systemMessage, int code)
{
    return !systemMessage.isEmpty() && systemMessage == qt_error_string(code);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The part of the sentence after "weil": what the file system shows, else what the system said.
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

    if (action == FileAccess::Action::Read && !info.exists())
        return QStringLiteral("sie nicht existiert");
    if (systemSays(systemMessage, ENOSPC))
        return QStringLiteral("der Datenträger voll ist");
#ifdef EDQUOT
    if (systemSays(systemMessage, EDQUOT))
        return QStringLiteral("der zugeteilte Speicherplatz aufgebraucht ist");
#endif
    if (systemSays(systemMessage, EFBIG))
        return QStringLiteral("die Datei zu groß würde");
    if (systemSays(systemMessage, EACCES) || systemSays(systemMessage, EPERM))
        return QStringLiteral("der Zugriff verweigert wurde");
    if (systemSays(systemMessage, EROFS))
        return QStringLiteral("der Datenträger schreibgeschützt ist");
    if (!systemMessage.isEmpty())
        return QStringLiteral("das System meldet: „%1“").arg(systemMessage);
    return QStringLiteral("ein unbekannter Fehler aufgetreten ist");
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

namespace FileAccess {

QString sentence(Action action, const QString &path, const QString &reason)
{
    const QString text = action == Action::Read
        ? QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden, weil %2.")
        : QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden, weil %2.");
    return text.arg(shown(path), reason);
}

QString errorSentence(Action action, const QString &path, const QString &systemMessage)
{
    return sentence(action, path, reason(action, path, systemMessage));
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
    // commits the cut-off file as if all were well.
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
        setError(error, errorSentence(Action::Write, path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace FileAccess
