#pragma once

#include <QString>
#include <QStringList>

namespace tav::admin {

// The commands of tavadmin; each takes its own name first and returns the exit code.
int runSetup(const QStringList& arguments);   // "oppsett": the shared server
int runMigrate(const QStringList& arguments); // "flytt": the embedded database to the server
int runBackup(const QStringList& arguments);  // "kopi": a snapshot of the embedded database
int runRestore(const QStringList& arguments); // "gjenopprett": a snapshot back into it

// A line on standard output, and an error on standard error (exit code 1).
void say(const QString& line);
int fail(const QString& text);

} // namespace tav::admin
