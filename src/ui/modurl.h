#pragma once

#include "ui/desktop.h"

#include <QString>

namespace modUrl {

// Hands the address to the desktop's default handler for it (the browser, for a web
// address) as one URL, never through a command line. Returns 1 when the desktop took it,
// 0 when it did not or the address is not a valid absolute URL.
int OpenUrl(const QString &address, const Desktop::OpenUrl &open);

} // namespace modUrl
