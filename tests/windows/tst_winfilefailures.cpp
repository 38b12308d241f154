// The write failures a Windows user meets, made the way Windows makes them (a file marked
// read-only, a file another program holds open, a folder in the file's place) and run under
// Wine: each one gives its German sentence, changes nothing and leaves no temporary file behind.
// Wine run by root writes files marked read-only at the Unix level, so only the program's own
// check of the mark can refuse them there, as Windows does.

#include "files/pagefile.h"
#include "files/tagsettings.h"
#include "files/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>
#include <windows.h>

namespace {

enum class Write { AppendPage, SaveProfile };
enum class Obstacle { ReadOnly, HeldOpen, Folder };

// A handle on the file as another program holds it, closed however the test ends.
class HeldFile
{
public:
    HeldFile(const std::wstring &path, DWORD sharing)
        : m_handle(CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
            FILE_ATTRIBUTE_NORMAL, nullptr))
    { }
    ~HeldFile()
    {
        if (isOpen())
            CloseHandle(m_handle);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Obstacle)

class TestWinFileFailures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refused_data();
    void refused();
};

void TestWinFileFailures::refused_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<DWORD>("sharing"); // what the other program lets others do meanwhile
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("reason");

    const QString written = QStringLiteral("geschrieben");
    const QString refusedAccess = QStringLiteral("der Zugriff verweigert wurde");
    const QString inUse = QStringLiteral("ein anderes Programm sie gerade benutzt");
    const QString folder = QStringLiteral("an ihrer Stelle ein Ordner steht");
    const DWORD none = 0;

    // attrib +r index.html
    QTest::newRow("index.html read-only")
        << Write::AppendPage << Obstacle::ReadOnly << none << written << refusedAccess;
    QTest::newRow("profile read-only")
        << Write::SaveProfile << Obstacle::ReadOnly << none << written << refusedAccess;
    // An append to a file another program holds open: a sharing violation.
    QTest::newRow("index.html held open")
        << Write::AppendPage << Obstacle::HeldOpen << none << written << inUse;
    // A profile another program keeps open, sharing its reading or nothing, cannot be replaced:
    // Windows refuses the access, and since the file is not marked read-only and the new one
    // beside it could be written, the other program is the reason.
    QTest::newRow("profile held open for reading")
        << Write::SaveProfile << Obstacle::HeldOpen << DWORD(FILE_SHARE_READ) << written << inUse;
    QTest::newRow("profile held open")
        << Write::SaveProfile << Obstacle::HeldOpen << none << written << inUse;
    QTest::newRow("folder as index.html")
        << Write::AppendPage << Obstacle::Folder << none << written << folder;
    QTest::newRow("folder as profile")
        << Write::SaveProfile << Obstacle::Folder << none << written << folder;
}

void TestWinFileFailures::refused()
{
    QFETCH(Write, write);
    QFETCH(Obstacle, obstacle);
    QFETCH(DWORD, sharing);
    QFETCH(QString, verb);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool page = write == Write::AppendPage;
    const QString path
        = dir.filePath(page ? QStringLiteral("index.html") : QStringLiteral("seite.met"));
    const std::wstring nativePath = QDir::toNativeSeparators(path).toStdWString();
    const QByteArray before = page ? QByteArray("<html>\r\n<meta alt>\r\n</html>\r\n")
                                   : QByteArray("[Meta]\r\nKW0=alt\r\n");
    if (obstacle == Obstacle::Folder)
        QVERIFY(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
    else
        QVERIFY(TestFiles::writeFile(path, before));
    if (obstacle == Obstacle::ReadOnly)
        QVERIFY(SetFileAttributesW(nativePath.c_str(), FILE_ATTRIBUTE_READONLY));
    std::optional<HeldFile> held;
    if (obstacle == Obstacle::HeldOpen) {
        held.emplace(nativePath, sharing);
        QVERIFY(held->isOpen());
    }
    const QStringList entriesBefore = entries(dir.path());

    QString error;
    if (page) {
        const WriteResult result
            = appendPage(path, QStringLiteral("<meta neu>"), QStringLiteral("Neu"));
        QVERIFY(!result.ok);
        error = result.error;
    } else {
        TagSettings settings;
        settings.keywords[0] = QStringLiteral("neu");
        QVERIFY(!settings.saveToFile(path, &error));
    }
    held.reset();
    qInfo().noquote() << QTest::currentDataTag() << "->" << error;

    QCOMPARE(error,
        QStringLiteral("Die Datei „%1“ konnte nicht %2 werden, weil %3.")
            .arg(QDir::toNativeSeparators(path), verb, reason));
    QCOMPARE(entries(dir.path()), entriesBefore);
    if (obstacle == Obstacle::Folder) {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(entries(path).isEmpty());
    } else {
        QCOMPARE(TestFiles::contents(path), before);
    }
    const DWORD attributes = GetFileAttributesW(nativePath.c_str());
    QCOMPARE(bool(attributes & FILE_ATTRIBUTE_READONLY), obstacle == Obstacle::ReadOnly);
    // Writable again, so that the temporary folder can go.
    SetFileAttributesW(nativePath.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

QTEST_GUILESS_MAIN(TestWinFileFailures)
#include "tst_winfilefailures.moc"
