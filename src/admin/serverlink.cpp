/*
 * Wraps one named Qt connection to PostgreSQL, open from constructor to destructor. Only the name
 * is stored, and each call fetches the connection by it, because Qt wants no QSqlDatabase copies
 * left when the name is removed. exec() goes through rows() and drops the result; a failed
 * statement becomes a SetupError with the server's text. Statements that cannot take bound values
 * are put together with quote() and literal().
 */
#include "serverlink.h"

#include "serversetup.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <libpq-fe.h>

namespace tav::admin {

namespace {

QString serverText(const QSqlError& error)
{
    return (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
}

} // namespace

ServerLink::ServerLink(const QString& host, int port, const QString& user, const QString& password,
                       const QString& database)
    : m_name(QStringLiteral("tav-admin-") + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(user);
    db.setPassword(password);
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString text = serverText(db.lastError());
        // The local copy must let go of the connection before its name is removed. The destructor
        // does not run for a constructor that throws, so the removal happens here.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw SetupError(
            QStringLiteral("Kan ikke koble til databasen «%1» på serveren: %2").arg(database, text));
    }
    // literal() depends on this: with the setting on, a backslash in a string constant is an
    // ordinary character.
    exec(QStringLiteral("SET standard_conforming_strings = on"));
    exec(QStringLiteral("SET client_min_messages TO warning"));
}

ServerLink::~ServerLink()
{
    {
        // The inner block ends the life of this copy before removeDatabase. The false keeps Qt
        // from opening a closed connection again.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void ServerLink::exec(const QString& sql, const QVariantList& params)
{
    rows(sql, params);
}

QVariant ServerLink::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.setForwardOnly(true);
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = q.exec();
    }
    if (!ok)
        throw SetupError(
            QStringLiteral("Serveren godtar ikke «%1»: %2").arg(sql.left(60), serverText(q.lastError())));
    // A row holding NULL gives a valid QVariant, so callers can use isValid() to ask whether a row
    // exists.
    return q.next() ? q.value(0) : QVariant();
}

std::vector<QStringList> ServerLink::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.setForwardOnly(true);
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(sql); // statements on roles and databases cannot be prepared
    } else {
        q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = q.exec();
    }
    if (!ok)
        throw SetupError(
            QStringLiteral("Serveren godtar ikke «%1»: %2").arg(sql.left(60), serverText(q.lastError())));
    std::vector<QStringList> result;
    // Statements such as CREATE ROLE return no rows, and isSelect() ends the loop for them at
    // once. NULL values become empty strings.
    while (q.isSelect() && q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        result.push_back(row);
    }
    return result;
}

QString ServerLink::encryptPassword(const QString& user, const QString& password)
{
    const QVariant handle = QSqlDatabase::database(m_name, false).driver()->handle();
    PGconn* conn = handle.isValid() ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
    if (!conn)
        throw SetupError(QStringLiteral("Kan ikke nå serverens tilkobling"));
    // The null algorithm makes libpq ask the server for its password_encryption setting. The
    // hashing is done on this side, and the returned string has to be released with PQfreemem.
    char* verifier =
        PQencryptPasswordConn(conn, password.toUtf8().constData(), user.toUtf8().constData(), nullptr);
    if (!verifier)
        throw SetupError(QStringLiteral("Kan ikke lage passordet: ") +
                         QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    const QString result = QString::fromUtf8(verifier);
    PQfreemem(verifier);
    return result;
}

QString ServerLink::quote(const QString& identifier)
{
    // Doubling embedded quotes keeps the name in one piece: a"b becomes "a""b". A quoted name also
    // keeps its upper and lower case.
    QString doubled = identifier;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString ServerLink::literal(const QString& text)
{
    // Only the quote needs doubling here: it's becomes 'it''s'.
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace tav::admin
