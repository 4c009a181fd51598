#pragma once

#include <QString>

namespace tav {

// Reads and writes of the print settings, which live in section "STANDARD" whatever section a
// caller has made current; the caller's section is current again afterwards.
int standardInt(const QString& key);
QString standardString(const QString& key);
void writeStandardInt(const QString& key, int value);
void writeStandardString(const QString& key, const QString& value);
void writeStandardBool(const QString& key, bool value);
bool standardBool(const QString& key);

} // namespace tav
