#pragma once

#include <QString>

#include <stdexcept>

namespace tav::table {

// What went wrong, so callers can react to the cases they know (a conflict, a lock) and report the rest.
enum class ErrorKind {
    Database,     // the database refused a statement; detail() holds its text
    Connection,   // the server or the database file cannot be reached
    Access,       // the login may not work as the firm's role on the server
    NoAlias,      // the database name is no alias of the session
    NotOpen,      // the operation needs an open table
    ReadOnly,     // a write on a table opened read-only
    Locked,       // the table is opened exclusively elsewhere, or shared elsewhere when exclusive was asked
    Conflict,     // the record was changed by another program since it was read
    Deleted,      // the record was deleted by another program since it was read
    Filter,       // the filter text cannot be read
    UnknownField, // no field of that name
    UnknownIndex, // no index of that name
    State,        // the table is in the wrong state (for example a field set while browsing)
    Required,     // a required field is empty
    Value         // a value does not fit the field
};

// An error of the table layer: a Norwegian message for the user and the database's own detail.
class TableError : public std::runtime_error
{
public:
    TableError(ErrorKind kind, const QString& message, const QString& detail = QString());

    ErrorKind kind() const { return m_kind; }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    ErrorKind m_kind;
    QString m_message;
    QString m_detail;
};

} // namespace tav::table
