#pragma once

#include <QString>

// How the program names itself to the desktop.
namespace Identity {

// The reverse-DNS id, from the maker's address: the name of the desktop entry and of the
// icon, the AppStream id, and the app id under Wayland.
inline const QString applicationId = QStringLiteral("example.quendrak.Veltrix");

// Gives the running application its desktop entry name and the version from the build.
void apply();

} // namespace Identity
