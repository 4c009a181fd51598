#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tav::table {

class Connection;

// The update of one posted record, held inside a transaction that collects its saves (PostgreSQL) until
// the next statement or the commit sends it together with the others, one round trip for many records.
struct HeldSave
{
    QString statement; // the update of this record alone (SqlBuilder::update): its values, identity, version
    QString from;      // the table's qualified name
    QStringList columns; // the fields written, quoted
    QStringList types;   // the type each value is sent as
    QVariantList params; // the values, then the identity and the version
    qint64 id = 0;
    int version = 0;
};

// The error of a save whose record another user changed or deleted since it was read: one query tells
// which. The change is not stored.
[[noreturn]] void throwChangedElsewhere(Connection& connection, const QString& from, qint64 id);

} // namespace tav::table
