/*
 * Checks the address strictly as an absolute URL before the desktop callback may open it.
 */
#include "ui/modurl.h"

#include <QUrl>

namespace modUrl {

int OpenUrl(const QString &address, const Desktop::OpenUrl &open)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return 0;
    return open(url) ? 1 : 0;
}

} // namespace modUrl
