#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tav::test {

// Small file helpers the fixtures share.
QByteArray readAll(const QString& path);                      // empty when the file cannot be read
void writeFile(const QString& path, const QByteArray& bytes); // fails the test when it cannot
// The lines of the log file without their date and time.
QStringList logLines();

} // namespace tav::test
