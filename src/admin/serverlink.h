#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace tav::admin {

// The administrator's own connection to a PostgreSQL server, for the statements the program itself
// never runs (roles, databases, owners). Throws SetupError with the server's text.
class ServerLink
{
public:
    ServerLink(const QString& host, int port, const QString& user, const QString& password,
               const QString& database);
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {}); // invalid: no row
    std::vector<QStringList> rows(const QString& sql, const QVariantList& params = {});

    // The password as the server's salted verifier (its own password_encryption, scram-sha-256).
    QString encryptPassword(const QString& user, const QString& password);

    static QString quote(const QString& identifier);
    static QString literal(const QString& text); // standard_conforming_strings is on for the link

    QString connectionName() const { return m_name; }

private:
    QString m_name;
};

} // namespace tav::admin
