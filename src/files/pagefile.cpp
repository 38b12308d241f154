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

namespace {

// Appends the text to the page in the page's code page, every line break as CR LF. The output
// box may keep its breaks as CR LF, LF or CR alone, and each is one break: the text is cut at
// every LF (a CR just before it going with it), and each piece again at every CR left in it. The
// pieces go straight into the page, since the code may run to megabytes.
void appendText(QByteArray &page, QStringView text)
{
    qsizetype lineStart = 0;
    while (true) {
        const qsizetype lf = text.indexOf(u'\n', lineStart);
        QStringView line = text.sliced(lineStart, (lf < 0 ? text.size() : lf) - lineStart);
        if (lf >= 0 && line.endsWith(u'\r'))
            line.chop(1);
        for (qsizetype cr; (cr = line.indexOf(u'\r')) >= 0; line = line.sliced(cr + 1)) {
            Windows1252::appendWithCharRefs(page, line.first(cr));
            page += "\r\n";
        }
        Windows1252::appendWithCharRefs(page, line);
        if (lf < 0)
            return;
        page += "\r\n";
        lineStart = lf + 1;
    }
}

} // namespace

QByteArray pageSkeleton(const QString &code, const QString &title)
{
    // Only breaks typed as LF alone or CR alone, and characters written as references, make
    // the page longer than this.
    QByteArray page;
    page.reserve(code.size() + title.size() + 80);
    page += "<html>\r\n";
    appendText(page, code);
    page += "\r\n<head>\r\n<title>";
    appendText(page, title);
    page += "</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n \r\n \r\n";
    return page;
}

WriteResult appendPage(const QString &path, const QString &code, const QString &title)
{
    const QByteArray skeleton = pageSkeleton(code, title);
    const auto failure = [&](const QString &systemMessage) {
        return WriteResult {
            false, FileAccess::errorSentence(FileAccess::Action::Write, path, systemMessage)};
    };

    if (FileAccess::isWriteProtected(path))
        return failure({});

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
