#include "files/fileaccess.h"
#include "files/pagefile.h"
#include "files/tagsettings.h"
#include "files/testfiles.h"
#include "files/windowserrors.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <functional>
#include <optional>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace TestFiles;

namespace {

enum class Operation { Save, Append, Load };

// What stands in the way of the file: each a failure the user can meet.
enum class Obstacle {
    FolderInPlace,  // a folder where the file should be
    MissingFolder,  // the file's folder does not exist
    ThroughFile,    // a part of the path is a file
    MissingFile,    // nothing to load
    ClosedFolder,   // the folder may not be written in (for a load: the file may not be read)
    ReadOnlyFile,   // the file is there and marked read-only
    SizeLimit,      // the file may not grow to the new size
    ReadOnlyMedium, // the folder is on a read-only file system
    RunningProgram, // the file is a program that is running
    SharedFolder,   // another user's file in a folder all may write in, but only owners replace
};

// The reason given for a system message that none of ours names: the message in quotes, without
// the full stop that ends Windows's messages.
QString otherReason(QString systemMessage)
{
    if (systemMessage.endsWith(u'.'))
        systemMessage.chop(1);
    return QStringLiteral("das System „%1“ meldet").arg(systemMessage);
}

QString expectedSentence(Operation operation, const QString &path, const QString &reason)
{
    return QStringLiteral("Die Datei „%1“ konnte nicht %2 werden, weil %3.")
        .arg(QDir::toNativeSeparators(path),
            operation == Operation::Load ? QStringLiteral("gelesen")
                                         : QStringLiteral("geschrieben"),
            reason);
}

// Runs the operation as the user does and returns the sentence the window would show, or an
// empty text when it succeeded.
QString attempt(Operation operation, const QString &path)
{
    QString error;
    switch (operation) {
    case Operation::Save: {
        TagSettings settings;
        settings.keywords[0] = QStringLiteral("neu");
        settings.description = QString(200, u'x');
        if (settings.saveToFile(path, &error))
            return {};
        return error;
    }
    case Operation::Append: {
        const WriteResult result
            = appendPage(path, QStringLiteral("<meta neu>"), QString(200, u'x'));
        return result.ok ? QString() : result.error;
    }
    case Operation::Load:
        return TagSettings::loadFromFile(path, &error) ? QString() : error;
    }
    return {};
}

#ifndef Q_OS_WIN
// Root may write anything, so a refused access is made by acting as "nobody" around the one
// call. Root stays the saved user id, so the test gets its rights back at once; the real id
// changes too, since access() checks that one.
class ActingAsNobody
{
public:
    ActingAsNobody()
    {
        if (geteuid() != 0) {
            m_ok = true; // the rights on the files bind this user already
            return;
        }
        const passwd *nobody = getpwnam("nobody");
        m_ok = nobody && setresuid(nobody->pw_uid, nobody->pw_uid, 0) == 0;
        m_switched = m_ok;
    }
    ~ActingAsNobody()
    {
        if (m_switched && setresuid(0, 0, 0) != 0)
            qFatal("could not get root's rights back");
    }
    ActingAsNobody(const ActingAsNobody &) = delete;
    ActingAsNobody &operator=(const ActingAsNobody &) = delete;

    bool isOk() const { return m_ok; }

private:
    bool m_ok = false;
    bool m_switched = false;
};
#endif

#ifndef Q_OS_WIN
bool writeText(const char *file, const QByteArray &text)
{
    const int fd = open(file, O_WRONLY);
    const bool ok = fd >= 0 && write(fd, text.constData(), size_t(text.size())) == text.size();
    if (fd >= 0)
        close(fd);
    return ok;
}

// A mount namespace of the process's own, whose mounts nobody else sees: as root directly,
// otherwise inside a user namespace of its own that keeps the user's ids.
bool ownMountNamespace()
{
    if (unshare(CLONE_NEWNS) != 0) {
        const QByteArray uid = QByteArray::number(getuid());
        const QByteArray gid = QByteArray::number(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0
            || !writeText("/proc/self/uid_map", uid + ' ' + uid + " 1")
            || !writeText("/proc/self/setgroups", "deny")
            || !writeText("/proc/self/gid_map", gid + ' ' + gid + " 1"))
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs the attempt in a child process that sees the folder on a read-only file system (the
// folder mounted on itself read-only, in the child's own mount namespace) and returns its
// sentence; nullopt when the system lets this user make no such mount.
std::optional<QString> onReadOnlyMedium(
    const QString &folder, const std::function<QString()> &attempt)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const QByteArray path = QFile::encodeName(folder);
        if (!ownMountNamespace()
            || mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0
            || mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr)
                != 0)
            _exit(2);
        const QByteArray sentence = attempt().toUtf8();
        _exit(write(channel[1], sentence.constData(), size_t(sentence.size())) == sentence.size()
                ? 0
                : 3);
    }
    close(channel[1]);
    QByteArray sentence;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        sentence.append(buffer, got);
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(sentence);
}
#endif

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestFileAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemCode_data();
    void systemCode();
    void otherSystemMessage_data();
    void otherSystemMessage();
    void failure_data();
    void failure();
};

// Qt keeps only the system's message of a failure; the sentence must come out the same on every
// platform for the same failure, whatever number the platform gives it.
void TestFileAccess::systemCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");

#ifdef Q_OS_WIN
    QTest::newRow("disk full") << int(ERROR_DISK_FULL)
                               << QStringLiteral("der Datenträger voll ist");
    QTest::newRow("disk full, by handle")
        << int(ERROR_HANDLE_DISK_FULL) << QStringLiteral("der Datenträger voll ist");
    QTest::newRow("quota") << int(ERROR_DISK_QUOTA_EXCEEDED)
                           << QStringLiteral("der zugeteilte Speicherplatz aufgebraucht ist");
    QTest::newRow("too large") << int(ERROR_FILE_TOO_LARGE)
                               << QStringLiteral("die Datei zu groß würde");
    QTest::newRow("access refused")
        << int(ERROR_ACCESS_DENIED) << QStringLiteral("der Zugriff verweigert wurde");
    QTest::newRow("read-only medium")
        << int(ERROR_WRITE_PROTECT) << QStringLiteral("der Datenträger schreibgeschützt ist");
    QTest::newRow("in use") << int(ERROR_SHARING_VIOLATION)
                            << QStringLiteral("ein anderes Programm sie gerade benutzt");
    QTest::newRow("locked") << int(ERROR_LOCK_VIOLATION)
                            << QStringLiteral("ein anderes Programm sie gerade benutzt");
    // Windows numbers that are errno values of other failures elsewhere.
    QTest::newRow("other: invalid function")
        << int(ERROR_INVALID_FUNCTION) << otherReason(qt_error_string(ERROR_INVALID_FUNCTION));
    QTest::newRow("other: not ready")
        << int(ERROR_NOT_READY) << otherReason(qt_error_string(ERROR_NOT_READY));
#else
    QTest::newRow("disk full") << ENOSPC << QStringLiteral("der Datenträger voll ist");
    QTest::newRow("quota") << EDQUOT
                           << QStringLiteral("der zugeteilte Speicherplatz aufgebraucht ist");
    QTest::newRow("too large") << EFBIG << QStringLiteral("die Datei zu groß würde");
    QTest::newRow("access refused") << EACCES << QStringLiteral("der Zugriff verweigert wurde");
    QTest::newRow("not permitted") << EPERM << QStringLiteral("der Zugriff verweigert wurde");
    QTest::newRow("read-only medium")
        << EROFS << QStringLiteral("der Datenträger schreibgeschützt ist");
    QTest::newRow("in use") << ETXTBSY << QStringLiteral("ein anderes Programm sie gerade benutzt");
    QTest::newRow("other: input/output") << EIO << otherReason(qt_error_string(EIO));
#endif
    QTest::newRow("no message") << -2 << QStringLiteral("ein unbekannter Fehler aufgetreten ist");
}

void TestFileAccess::systemCode()
{
    QFETCH(int, code);
    QFETCH(QString, reason);

    // A writable folder and no file: nothing the file system shows explains the failure.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("index.html"));
    const QString message = code == -2 ? QString() : qt_error_string(code);

    QCOMPARE(FileAccess::errorSentence(FileAccess::Action::Write, path, message),
        expectedSentence(Operation::Save, path, reason));
}

void TestFileAccess::otherSystemMessage_data()
{
    QTest::addColumn<FileAccess::Action>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sentence"); // %1: the file, as the user sees it

    const auto write = FileAccess::Action::Write;
    const QString notReady = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden, weil "
                                            "das System „Das Gerät ist nicht bereit“ meldet.");
    QTest::newRow("ending in a full stop")
        << write << QStringLiteral("Das Gerät ist nicht bereit.") << notReady;
    QTest::newRow("ending in a full stop and a line break")
        << write << QStringLiteral("Das Gerät ist nicht bereit.\r\n") << notReady;
    QTest::newRow("without a full stop")
        << write << QStringLiteral("Das Gerät ist nicht bereit") << notReady;
    QTest::newRow("read") << FileAccess::Action::Read
                          << QStringLiteral("Ein E/A-Fehler ist aufgetreten.")
                          << QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden, weil das "
                                            "System „Ein E/A-Fehler ist aufgetreten“ meldet.");
}

// The whole sentence for a message that none of ours names, as Windows words its messages: the
// verb at the end, one full stop.
void TestFileAccess::otherSystemMessage()
{
    QFETCH(FileAccess::Action, action);
    QFETCH(QString, message);
    QFETCH(QString, sentence);

    // A file that is there, in a writable folder: nothing the file system shows explains it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.met"));
    QVERIFY(writeFile(path, "[META Tag IT]\r\n"));

    QCOMPARE(FileAccess::errorSentence(action, path, message),
        sentence.arg(QDir::toNativeSeparators(path)));
}

void TestFileAccess::failure_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason"); // %1: the temporary folder, as the user sees it

    const QString folderInPlace = QStringLiteral("an ihrer Stelle ein Ordner steht");
    const QString missingFolder = QStringLiteral("der Ordner „%1“ nicht existiert");
    const QString throughFile = QStringLiteral("„%1“ eine Datei und kein Ordner ist");
    const QString refused = QStringLiteral("der Zugriff verweigert wurde");
    const QString tooLarge = QStringLiteral("die Datei zu groß würde");

    const std::pair<const char *, Operation> operations[]
        = {{"save", Operation::Save}, {"append", Operation::Append}, {"load", Operation::Load}};
    for (const auto &[name, operation] : operations) {
        const auto row = [&](const char *what, Obstacle obstacle, const QString &reason) {
            QTest::addRow("%s: %s", name, what) << operation << obstacle << reason;
        };
        row("folder in the file's place", Obstacle::FolderInPlace, folderInPlace);
        row("missing folder", Obstacle::MissingFolder, missingFolder);
        row("path through a file", Obstacle::ThroughFile, throughFile);
        row("access refused", Obstacle::ClosedFolder, refused);
        if (operation == Operation::Load) {
            row("missing file", Obstacle::MissingFile, QStringLiteral("sie nicht existiert"));
            // Reading does not care that the medium may not be written.
            row("missing file on a read-only medium", Obstacle::ReadOnlyMedium,
                QStringLiteral("sie nicht existiert"));
        } else {
            row("read-only file", Obstacle::ReadOnlyFile, refused);
            row("file too large", Obstacle::SizeLimit, tooLarge);
            row("read-only medium", Obstacle::ReadOnlyMedium,
                QStringLiteral("der Datenträger schreibgeschützt ist"));
        }
        // Replacing a running program's file is allowed; writing into it is not.
        if (operation == Operation::Append)
            row("running program", Obstacle::RunningProgram,
                QStringLiteral("ein anderes Programm sie gerade benutzt"));
        if (operation == Operation::Save)
            row("another user's file in a shared folder", Obstacle::SharedFolder, refused);
    }
}

// Real failures through the three commands: each shows its sentence, changes nothing and leaves
// no temporary file behind.
void TestFileAccess::failure()
{
    QFETCH(Operation, operation);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);

#ifdef Q_OS_WIN
    if (obstacle == Obstacle::ReadOnlyMedium || obstacle == Obstacle::RunningProgram
        || obstacle == Obstacle::SharedFolder)
        QSKIP("made the Linux way; tst_winfilefailures makes Windows's own under Wine");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldFile = "[META Tag IT]\r\nKW0=alt\r\n";
    QString path = dir.filePath(QStringLiteral("ziel"));
    QString shownFolder = dir.path();
    switch (obstacle) {
    case Obstacle::FolderInPlace:
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ziel/inhalt")));
        break;
    case Obstacle::MissingFolder:
        path = dir.filePath(QStringLiteral("fehlt/ziel"));
        shownFolder = dir.filePath(QStringLiteral("fehlt"));
        break;
    case Obstacle::ThroughFile:
        QVERIFY(writeFile(dir.filePath(QStringLiteral("datei")), oldFile));
        path = dir.filePath(QStringLiteral("datei/ziel"));
        shownFolder = dir.filePath(QStringLiteral("datei"));
        break;
    case Obstacle::MissingFile:
        break;
    case Obstacle::ClosedFolder:
        // A write then has to create something in the folder; a load has to read the file.
        if (operation == Operation::Load)
            QVERIFY(writeFile(path, oldFile));
        break;
    case Obstacle::ReadOnlyFile:
    case Obstacle::SizeLimit:
    case Obstacle::SharedFolder:
        QVERIFY(writeFile(path, oldFile));
        break;
    case Obstacle::ReadOnlyMedium:
        // A write meets the old file; a load finds none.
        if (operation != Operation::Load)
            QVERIFY(writeFile(path, oldFile));
        break;
    case Obstacle::RunningProgram: {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        if (program.isEmpty())
            QSKIP("no sleep program to run");
        QVERIFY(QFile::copy(program, path));
        break;
    }
    }
    const QStringList before = entries(dir.path());
    const QByteArray kept = QFileInfo(path).isFile() ? contents(path) : QByteArray();

    QString error;
    switch (obstacle) {
    case Obstacle::ClosedFolder:
    case Obstacle::ReadOnlyFile: {
#ifdef Q_OS_WIN
        if (obstacle == Obstacle::ClosedFolder)
            QSKIP("Windows has no folder rights a test can take away from itself");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner)); // the read-only attribute
        error = attempt(operation, path);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
#else
        // A closed folder: nobody may write in it, and may not read the file to load. A
        // read-only file: the folder is open to all, only the file is protected.
        const bool closed = obstacle == Obstacle::ClosedFolder;
        QVERIFY(QFile::setPermissions(dir.path(),
            closed ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                   : QFile::Permissions(0x7777)));
        const bool hasFile = QFileInfo::exists(path);
        if (hasFile)
            QVERIFY(QFile::setPermissions(
                path, closed ? QFile::Permissions() : QFile::ReadOwner | QFile::ReadOther));
        {
            const ActingAsNobody nobody;
            QVERIFY(nobody.isOk());
            error = attempt(operation, path);
        }
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7700)));
        if (hasFile)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
#endif
        break;
    }
    case Obstacle::SizeLimit: {
        if (!fileSizeLimits)
            QSKIP(VELTRIX_NO_FILE_SIZE_LIMIT);
        const FileSizeLimit limit(rlim_t(oldFile.size() + 20));
        QVERIFY(limit.isActive());
        error = attempt(operation, path);
        break;
    }
    case Obstacle::RunningProgram: {
        QProcess running;
        running.start(path, {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
        error = attempt(operation, path);
        running.kill();
        QVERIFY(running.waitForFinished());
        break;
    }
#ifndef Q_OS_WIN
    case Obstacle::ReadOnlyMedium: {
        const std::optional<QString> sentence
            = onReadOnlyMedium(dir.path(), [&] { return attempt(operation, path); });
        if (!sentence)
            QSKIP("this system lets the test make no read-only mount");
        error = *sentence;
        break;
    }
    case Obstacle::SharedFolder: {
        if (geteuid() != 0)
            QSKIP("only root can own the file while another user saves");
        // Open to all and sticky, like /tmp: anyone may add a file, only its owner may
        // replace it. The file itself everyone may write into.
        const QByteArray folder = QFile::encodeName(dir.path());
        QVERIFY(chmod(folder.constData(), 01777) == 0);
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6666)));
        {
            const ActingAsNobody nobody;
            QVERIFY(nobody.isOk());
            error = attempt(operation, path);
        }
        QVERIFY(chmod(folder.constData(), 0700) == 0);
        break;
    }
#endif
    default:
        error = attempt(operation, path);
        break;
    }

    reason.replace(QStringLiteral("%1"), QDir::toNativeSeparators(shownFolder));
    QCOMPARE(error, expectedSentence(operation, path, reason));
    QCOMPARE(entries(dir.path()), before);
    if (QFileInfo(path).isFile())
        QCOMPARE(contents(path), kept);
    if (obstacle == Obstacle::FolderInPlace)
        QCOMPARE(entries(path), QStringList({QStringLiteral("inhalt")}));
}

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_fileaccess.moc"
