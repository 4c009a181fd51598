#pragma once

#include <QString>

namespace tav {

// A password kept in the current section of the loaded settings file through the secret store:
// the file holds only the store's reference or sealed box. The login keeps "Net_Passord" this way
// (user: the login name), the transfer settings their "password", the settings dialog "ConfigPassord".

// The clear text; a value in the old character-shift form or typed into the file in the clear is
// decoded once and written back protected. Empty when it cannot be read.
QString readSecretSetting(const QString& key, const QString& user = QString());

// Protects and writes a password of any length; the clear text never reaches the file. One that cannot
// be protected or would not read back whole is refused: the key is left empty, the error window says
// why, and false is returned.
bool writeSecretSetting(const QString& key, const QString& clear, const QString& user = QString());

} // namespace tav
