/*
 * Gives the running application its desktop entry name and build version.
 */
#include "app/identity.h"

#include <QGuiApplication>

namespace Identity {

void apply()
{
    QGuiApplication::setDesktopFileName(applicationId);
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTRIX_VERSION));
}

} // namespace Identity
