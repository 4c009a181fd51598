#pragma once

#include <QList>
#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::tools {

// One line of the system information: a label and its value.
struct SystemFact
{
    QString label;
    QString value;
};

// One table of the data module with its records and size as shown.
struct TableFact
{
    QString table;
    QString alias;
    QString rows; // "ikke opprettet" when the table is not stored yet
    QString size; // empty when the engine cannot say
};

// The program: name, version, program part, folders, settings and log files, Qt, system and user.
QList<SystemFact> programFacts();
// The database: protocol, server (never its password), alias and folder, engine version and size.
QList<SystemFact> databaseFacts(TDataFiler& module);
// Every table of the data module.
QList<TableFact> tableFacts(TDataFiler& module);

// A server's connection text as shown to the user: host, port, database and user, nothing secret.
QString shownServer(const QString& connInfo);
// "12,3 MB", "850 kB", "412 byte".
QString byteText(qint64 bytes);

} // namespace tav::tools
