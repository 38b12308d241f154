#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installGermanTranslation(QCoreApplication &app)
{
    // Debian ships the file in qt6-translations-l10n; other builds of Qt keep it in their own
    // translations folder too.
    auto *translator = new QTranslator(&app);
    if (!translator->load(
            QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
