#pragma once

// Helpers the tests of the files layer share.

#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace TestFiles {

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes of text in UTF-16 LE behind its byte order mark, as Windows writes such a file.
inline QByteArray utf16LeFile(const QString &text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar ch : text) {
        bytes += char(ch.unicode() & 0xFF);
        bytes += char(ch.unicode() >> 8);
    }
    return bytes;
}

// True when error is the German sentence that the file at path could not be read or written
// ("gelesen", "geschrieben") and names a reason that contains the given words.
inline bool isFileError(
    const QString &error, const QString &verb, const QString &path, const QString &reason)
{
    const QString start = QStringLiteral("Die Datei „%1“ konnte nicht %2 werden, weil ")
                              .arg(QDir::toNativeSeparators(path), verb);
    return error.startsWith(start) && error.contains(reason) && error.endsWith(u'.');
}

#ifdef Q_OS_WIN
// Windows cannot limit the size of a process's files, so the tests of a write that fails
// halfway skip there; this stand-in only lets them compile.
constexpr bool fileSizeLimits = false;
using rlim_t = quint64;
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t) { }
    bool isActive() const { return false; }
};
#define VELTRIX_NO_FILE_SIZE_LIMIT                                                                 \
    "Windows cannot limit a process's file size to make a write fail halfway"
#else
constexpr bool fileSizeLimits = true;
#define VELTRIX_NO_FILE_SIZE_LIMIT ""

// Lets no file of this process grow beyond a number of bytes while the object lives: the
// write that crosses the limit is cut short and the next one fails, as on a full disk. The
// limit binds root as well, which CI runs as.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit limit = m_oldLimit;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_oldLimit {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};
#endif

} // namespace TestFiles
