#include "files/pagefile.h"

#include "files/fileaccess.h"
#include "files/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

QString pageFilePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("index.html"));
}

QByteArray pageSkeleton(const QString &code, const QString &title)
{
    const QStringList lines = {
        code,
        QStringLiteral("<head>"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };
    QString text = QStringLiteral("<html>\n") + lines.join(u'\n') + u'\n';
    // The output box may keep its breaks as LF or CR alone; the file gets CR LF throughout.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return Windows1252::encodeWithCharRefs(text);
}

WriteResult appendPage(const QString &path, const QString &code, const QString &title)
{
    const QByteArray skeleton = pageSkeleton(code, title);
    const auto failure = [&](const QString &systemMessage) {
        return WriteResult {
            false, FileAccess::errorSentence(FileAccess::Action::Write, path, systemMessage)};
    };

    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failure(file.errorString());

    // The whole skeleton in one write, which only a full disk splits.
    const qint64 oldSize = file.size();
    if (FileAccess::writeAll(file, skeleton))
        return {};

    const QString systemMessage = file.errorString();
    if (existed && !file.isSequential())
        file.resize(oldSize);
    file.close();
    if (!existed)
        QFile::remove(path);
    return failure(systemMessage);
}
