#include "ui/filedialogs.h"

namespace Module1 {

namespace {

QString ask(
    QWidget *owner, const Desktop &desktop, Desktop::FileDialog dialog, const QString &title)
{
    // "All Files" lists every file: the Windows pattern "*.*" would hide the files without an
    // extension here.
    const Desktop::FileRequest request {
        dialog,
        title,
        {QStringLiteral("META Files (*.met)"), QStringLiteral("Text Files (*.txt)"),
            QStringLiteral("All Files (*)")},
        desktop.programFolder,
    };
    const QString path = desktop.chooseFile(owner, request);
    return path.isEmpty() ? cancel : path;
}

} // namespace

QString AskSaveFile(QWidget *owner, const Desktop &desktop)
{
    return ask(owner, desktop, Desktop::FileDialog::Save, QStringLiteral("Save META Tag File"));
}

QString AskOpenFile(QWidget *owner, const Desktop &desktop)
{
    return ask(owner, desktop, Desktop::FileDialog::Open, QStringLiteral("Open META Tag File"));
}

} // namespace Module1
