#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// Whole-file reading and replacing with the German error sentences the user gets to see.
// Every failure of the files layer is put into words here, so all messages read alike.
namespace FileAccess {

enum class Action { Read, Write };

// "Die Datei „…“ konnte nicht gelesen/geschrieben werden, weil <reason>.", with the reason
// worked out from the file system first (a folder in the file's place, a missing folder, a
// read-only medium), then from the system's message of one of the platform's own error codes,
// then from the rights on the file and its folder. The same failure gives the same sentence on
// every platform; the path is shown with the platform's separators.
QString errorSentence(Action action, const QString &path, const QString &systemMessage = {});

// A file that is there but may not be written: on Windows one marked read-only, elsewhere one
// the user has no right to write. An append refuses it before it opens anything, as Windows
// does (and Wine, run by root, would not); QSaveFile checks the same by itself.
bool isWriteProtected(const QString &path);

// Writes all bytes to a file opened unbuffered. A short write (a full disk) sets no error,
// so the rest is offered again until it goes out or the system says why it cannot; then
// false, and the device's errorString() holds the system's message.
bool writeAll(QFileDevice &file, const QByteArray &bytes);

// The whole content of the file, or nullopt and *error (may be null) when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString &path, QString *error);

// Writes the bytes beside the file and puts them in its place in one step, so on any failure
// the old file stays exactly as it was and *error (may be null) says why.
bool replaceWholeFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace FileAccess
