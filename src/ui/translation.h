#pragma once

class QCoreApplication;

// Qt's own texts (context menus, file dialogs, message box buttons) in German, like the rest of
// the window, whatever language the user's desktop is set to. Returns whether Qt's German
// translation was found; without it the program runs with Qt's English texts.
bool installGermanTranslation(QCoreApplication &app);
