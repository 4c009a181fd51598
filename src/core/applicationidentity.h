#pragma once

#include <QString>

namespace tav {

// The program's name towards the desktop and in "--version": application name, the project's
// version and an organisation domain that belongs to no real firm. Set before the application
// object is made, so the desktop and the platform plugins see it from the start.
void setApplicationIdentity(const QString& applicationName);

// The desktop's name for the program: its installed launcher "invalid.tavlorinken.Tavlorinken.desktop",
// which gives its windows the program's icon and name in the task bar.
void setDesktopIdentity();

// What "--version" prints: the application name and the version.
QString versionText();

// The version line of the login dialog and the about box.
QString versionLine();

} // namespace tav
