/*
 * Drives the real save and open dialogs raised by Module1::AskSaveFile and Module1::AskOpenFile,
 * with the desktop's program folder set to a temporary folder so that the dialogs start there.
 * Each test sets up whenShown before the call, because the dialog runs its own event loop and the
 * call only returns once the action has accepted or rejected it. The action reads or fills in the
 * dialog, and the checks come after the call returns. The Watching kept in dialogComes fails the
 * test if no file dialog came up before the test function ends.
 */
#include "driving.h"
#include "fakedesktop.h"
#include "guitestmain.h"
#include "ui/filedialogs.h"

#include <QtTest>
#include <QtWidgets>

// The real file dialogs behind the dialog helpers, driven as a person would.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveDialog();
    void nameWithoutExtension();
    void openFileNamedCancel();
    void cancel();
};

using Driving::whenShown;

namespace {

// Fills in the name box found by its object name and presses Return on it, which accepts the
// dialog the way a person finishing their typing would.
void typeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

void TestFileDialogs::saveDialog()
{
    QTemporaryDir folder;
    QString title;
    QStringList filters;
    QString selected;
    QString directory;
    bool confirmsOverwrite = false;
    const auto dialogComes = whenShown<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        // Without the DontConfirmOverwrite option, the dialog asks before it replaces an existing
        // file.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        directory = dialog->directory().absolutePath();
        dialog->reject();
    });
    Module1::AskSaveFile(nullptr, desktopIn(folder.path()));

    QCOMPARE(title, QStringLiteral("Save META Tag File"));
    QCOMPARE(filters, QStringList({"META Files (*.met)", "Text Files (*.txt)", "All Files (*)"}));
    QCOMPARE(selected, QStringLiteral("META Files (*.met)"));
    // Both sides go through absolutePath, so the check does not depend on how the temporary
    // folder's path is written.
    QCOMPARE(directory, QDir(folder.path()).absolutePath());
    QVERIFY(confirmsOverwrite);
}

// A name typed without an extension comes back exactly as typed, in the start folder: "ohneendung"
// yields folder/ohneendung, with nothing appended.
void TestFileDialogs::nameWithoutExtension()
{
    QTemporaryDir folder;
    const auto dialogComes = whenShown<QFileDialog>(
        [](QFileDialog *dialog) { typeName(dialog, QStringLiteral("ohneendung")); });
    const QString path = Module1::AskSaveFile(nullptr, desktopIn(folder.path()));
    QCOMPARE(path, QDir(folder.path()).filePath(QStringLiteral("ohneendung")));
}

void TestFileDialogs::openFileNamedCancel()
{
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("cancel")));
    // The file must exist, because the open dialog accepts only existing files (the mode checked
    // below).
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    const auto dialogComes = whenShown<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        mode = dialog->fileMode();
        // The file named "cancel" is chosen with "All Files", since it has no extension.
        dialog->selectNameFilter(QStringLiteral("All Files (*)"));
        typeName(dialog, QStringLiteral("cancel"));
    });
    const QString path = Module1::AskOpenFile(nullptr, desktopIn(folder.path()));

    QCOMPARE(title, QStringLiteral("Open META Tag File"));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(path, file.fileName());
    QVERIFY(path != Module1::cancel);
}

void TestFileDialogs::cancel()
{
    QTemporaryDir folder;
    // Each pass sets up its own watch, whose Watching ends with that pass, so each of the two
    // helpers must raise a dialog; rejecting it must make the helper return Module1::cancel.
    for (const auto ask : {&Module1::AskSaveFile, &Module1::AskOpenFile}) {
        const auto dialogComes
            = whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
        QCOMPARE(ask(nullptr, desktopIn(folder.path())), Module1::cancel);
    }
}

VELTRIX_GUI_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
