#pragma once

#include "ui/desktop.h"

#include <QString>

// The dialog helpers of the program.
namespace Module1 {

// What the dialog helpers return when no file was chosen.
inline const QString cancel = QStringLiteral("cancel");

// Asks for a settings file to save, starting in the program's folder. The chosen path, or
// "cancel"; a name typed without extension comes back without one.
QString AskSaveFile(QWidget *owner, const Desktop &desktop);
// Asks for an existing settings file to open, starting in the program's folder.
QString AskOpenFile(QWidget *owner, const Desktop &desktop);

} // namespace Module1
