#include "files/pagefile.h"

#include "files/fileaccess.h"
#include "files/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString pageFilePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("index.html"));
}

QByteArray pageSkeleton(const QString &code, const QString &title)
{
    // The code, then a head with the title and an empty body, each line ending in LF.
    const QStringView parts[] = {u"<html>\n", code, u"\n<head>\n<title>", title,
        u"</title>\n</head>\n<body>\n</body>\n</html>\n \n \n"};

    // The output box may keep its breaks as CR LF, LF or CR alone; the file gets CR LF
    // throughout. Encoded straight into the page, part by part, since the code may run to
    // megabytes: Qt's vectorised search finds the next CR and LF, and the runs between breaks
    // go whole.
    QByteArray page;
    page.reserve(code.size() + title.size() + 128);
    bool afterCr = false; // the last break was a CR, whose LF may begin the next part
    for (const QStringView part : parts) {
        qsizetype from = (afterCr && part.startsWith(u'\n')) ? 1 : 0;
        if (!part.isEmpty())
            afterCr = false;
        qsizetype nextCr = part.indexOf(u'\r', from);
        qsizetype nextLf = part.indexOf(u'\n', from);
        while (nextCr >= 0 || nextLf >= 0) {
            const qsizetype at = (nextCr >= 0 && (nextLf < 0 || nextCr < nextLf)) ? nextCr : nextLf;
            Windows1252::appendWithCharRefs(page, part.mid(from, at - from));
            page += "\r\n";
            from = at + 1;
            if (part[at] == u'\r') {
                if (from < part.size() && part[from] == u'\n')
                    ++from;
                else
                    afterCr = from == part.size();
            }
            if (nextCr >= 0 && nextCr < from)
                nextCr = part.indexOf(u'\r', from);
            if (nextLf >= 0 && nextLf < from)
                nextLf = part.indexOf(u'\n', from);
        }
        Windows1252::appendWithCharRefs(page, part.mid(from));
    }
    return page;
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
