#include "files/pagefile.h"

#include "files/fileaccess.h"
#include "files/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>
#include <QStringList>
#include <algorithm>

QString pageFilePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("index.html"));
}

namespace {

// The text with every line break as CR LF, whether it came as CR LF, LF or CR alone. One pass:
// Qt's vectorised search finds the next CR and the next LF, and the runs between breaks are
// copied whole (QString::replace would look at every character one by one, three times).
QString withCrLf(QStringView text)
{
    QString out;
    out.reserve(text.size() + 64);
    qsizetype from = 0;
    qsizetype nextCr = text.indexOf(u'\r');
    qsizetype nextLf = text.indexOf(u'\n');
    while (nextCr >= 0 || nextLf >= 0) {
        const qsizetype at = nextCr < 0 ? nextLf : nextLf < 0 ? nextCr : std::min(nextCr, nextLf);
        out += text.mid(from, at - from);
        out += u"\r\n";
        from = at + 1;
        if (text[at] == u'\r' && from < text.size() && text[from] == u'\n')
            ++from;
        if (nextCr >= 0 && nextCr < from)
            nextCr = text.indexOf(u'\r', from);
        if (nextLf >= 0 && nextLf < from)
            nextLf = text.indexOf(u'\n', from);
    }
    out += text.mid(from);
    return out;
}

} // namespace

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
    const QString text = QStringLiteral("<html>\n") % lines.join(u'\n') % u'\n';
    // The output box may keep its breaks as LF or CR alone; the file gets CR LF throughout.
    return Windows1252::encodeWithCharRefs(withCrLf(text));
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
