/*
 * Prepares a PostgreSQL server: a firm role that owns the database and its objects, and login
 * roles that are members of it. setUpServer works through two links, first to the postgres
 * database for roles and databases, then to the firm's database for schemas and ownership. Each
 * step looks at the server before it changes anything and adds a line to the returned list, so a
 * run can be repeated and reports only what it did. No transaction spans the steps; if one throws,
 * the earlier ones stay in place.
 */
#include "serversetup.h"

#include "serverlink.h"

#include <QSqlQuery>
#include <QVariant>

namespace tav::admin {

namespace {

bool roleExists(ServerLink& server, const QString& role)
{
    return server.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isValid();
}

bool isDirectMember(ServerLink& server, const QString& user, const QString& role)
{
    // Only a direct grant counts. Membership through a third role gives no row, and the caller
    // then grants the role directly.
    return server
        .scalar(QStringLiteral("SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid "
                               "JOIN pg_roles u ON u.oid = m.member WHERE r.rolname = ? AND u.rolname = ?"),
                {role, user})
        .isValid();
}

// Every schema, table, view and sequence of the database that the firm role does not own yet goes to it;
// a table takes its indexes and the sequences of its columns along.
void handOverObjects(ServerLink& db, const QString& firmRole, QStringList& changes)
{
    const QString firm = ServerLink::quote(firmRole);
    // An underscore is a wildcard in LIKE, so it is escaped to match only itself. A schema called
    // pgdata is therefore still handed over, while pg_catalog is left out.
    const QString userSchemas =
        QStringLiteral("n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema'");
    // The role must exist by now: with no match the subquery is NULL, the comparison is never true
    // and nothing would be handed over.
    const QString notFirm = QStringLiteral("(SELECT oid FROM pg_roles WHERE rolname = ?)");
    const auto moved = [&](const QString& what, const QString& name, const QString& owner) {
        changes << QStringLiteral("%1 «%2» er overført fra «%3» til «%4»").arg(what, name, owner, firmRole);
    };
    // The public schema keeps its owner, but the exception is made in this query only; tables,
    // views and sequences inside it are handed over below. The result is read in full before the
    // loop, so the ALTER statements do not disturb it.
    for (const QStringList& row :
         db.rows(QStringLiteral("SELECT n.nspname, pg_get_userbyid(n.nspowner) FROM pg_namespace n WHERE ") +
                     userSchemas + QStringLiteral(" AND n.nspname <> 'public' AND n.nspowner <> ") + notFirm +
                     QStringLiteral(" ORDER BY 1"),
                 {firmRole})) {
        db.exec(QStringLiteral("ALTER SCHEMA %1 OWNER TO %2").arg(ServerLink::quote(row[0]), firm));
        moved(QStringLiteral("Skjemaet"), row[0], row[1]);
    }
    const QString relations =
        QStringLiteral("SELECT n.nspname, c.relname, pg_get_userbyid(c.relowner), c.relkind FROM pg_class c "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE ") +
        userSchemas + QStringLiteral(" AND c.relowner <> ") + notFirm;
    // The kinds are ordinary and partitioned tables, views and materialized views. They go before
    // the sequences because PostgreSQL refuses a separate change of owner for a sequence tied to a
    // table column.
    for (const QStringList& row : db.rows(relations + QStringLiteral(" AND c.relkind IN ('r', 'p', 'v', 'm') "
                                                                     "ORDER BY 1, 2"),
                                          {firmRole})) {
        db.exec(QStringLiteral("ALTER %1 %2.%3 OWNER TO %4")
                    .arg(row[3] == QLatin1String("v")   ? QStringLiteral("VIEW")
                         : row[3] == QLatin1String("m") ? QStringLiteral("MATERIALIZED VIEW")
                                                        : QStringLiteral("TABLE"),
                         ServerLink::quote(row[0]), ServerLink::quote(row[1]), firm));
        moved(QStringLiteral("Tabellen"), row[0] + u'.' + row[1], row[2]);
    }
    // What is left are sequences of their own.
    for (const QStringList& row :
         db.rows(relations + QStringLiteral(" AND c.relkind = 'S' ORDER BY 1, 2"), {firmRole})) {
        db.exec(QStringLiteral("ALTER SEQUENCE %1.%2 OWNER TO %3")
                    .arg(ServerLink::quote(row[0]), ServerLink::quote(row[1]), firm));
        moved(QStringLiteral("Sekvensen"), row[0] + u'.' + row[1], row[2]);
    }
}

} // namespace

QStringList setUpServer(const ServerSetupRequest& request)
{
    if (request.database.isEmpty() || request.firmRole.isEmpty())
        throw SetupError(QStringLiteral("Databasen og firmarollen må ha navn"));
    QStringList changes;
    // Roles and databases are shared by the whole server, and the requested database may not exist
    // yet, so this link goes to postgres.
    ServerLink server(request.host, request.port, request.adminUser, request.adminPassword,
                      QStringLiteral("postgres"));
    const QString firm = ServerLink::quote(request.firmRole);

    // The firm role owns everything and logs in never; people log in as themselves.
    if (!roleExists(server, request.firmRole)) {
        server.exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(firm));
        changes << QStringLiteral("Rollen «%1» er laget").arg(request.firmRole);
    }
    // A superuser may act for any role and needs no membership.
    const bool superuser = server
                               .scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = "
                                                      "current_user"))
                               .toBool();
    const QString admin = server.scalar(QStringLiteral("SELECT current_user")).toString();
    if (!superuser && !isDirectMember(server, admin, request.firmRole)) {
        // Only a member may create a database for the role and hand objects to it.
        server.exec(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(firm));
        changes << QStringLiteral("«%1» er medlem av «%2»").arg(admin, request.firmRole);
    }

    const QVariant owner =
        server.scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"),
                      {request.database});
    // An invalid value means that no such database exists, so it is made with the right owner from
    // the start; an existing one changes owner only if it differs.
    if (!owner.isValid()) {
        // template0 lets the encoding be chosen freely, whereas template1 would tie it to its own.
        server.exec(QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' TEMPLATE template0")
                        .arg(ServerLink::quote(request.database), firm));
        changes
            << QStringLiteral("Databasen «%1» er laget, eid av «%2»").arg(request.database, request.firmRole);
    } else if (owner.toString() != request.firmRole) {
        server.exec(
            QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(ServerLink::quote(request.database), firm));
        changes << QStringLiteral("Databasen «%1» er overført fra «%2» til «%3»")
                       .arg(request.database, owner.toString(), request.firmRole);
    }

    for (const FirmUser& user : request.users) {
        // Names are quoted in the statements, so case counts on the server; lowering it here makes
        // USER1 and user1 the same role.
        const QString name = user.name.toLower();
        const bool exists = roleExists(server, name);
        // An existing user keeps the old password unless new ones are requested, and the callback
        // is asked only when a password will be set.
        if (!exists || request.newPasswords) {
            const QString password = request.password ? request.password(name) : QString();
            // A missing callback ends here too, since it leaves the password empty.
            if (password.isEmpty())
                throw SetupError(QStringLiteral("Brukeren «%1» må ha et passord").arg(name));
            // The server gets the salted verifier, never the password itself (nothing to log in clear).
            const QString verifier = server.encryptPassword(name, password);
            // CREATE ROLE and ALTER ROLE take no bound parameters, so the verifier goes in as a
            // quoted literal. LOGIN is set for an existing role as well.
            server.exec(QStringLiteral("%1 ROLE %2 LOGIN PASSWORD %3")
                            .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"),
                                 ServerLink::quote(name), ServerLink::literal(verifier)));
            changes << (exists ? QStringLiteral("Brukeren «%1» har fått nytt passord").arg(name)
                               : QStringLiteral("Brukeren «%1» er laget").arg(name));
        }
        if (!isDirectMember(server, name, request.firmRole)) {
            server.exec(QStringLiteral("GRANT %1 TO %2").arg(firm, ServerLink::quote(name)));
            changes << QStringLiteral("«%1» er medlem av «%2»").arg(name, request.firmRole);
        }
    }

    // Schemas and tables can be reached only from within their own database, so a second link is
    // opened once that database is sure to exist.
    ServerLink db(request.host, request.port, request.adminUser, request.adminPassword, request.database);
    // A schema that exists under another owner is not touched here; handOverObjects moves it along
    // with the rest.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = 'tav'")).isValid()) {
        db.exec(QStringLiteral("CREATE SCHEMA tav AUTHORIZATION %1").arg(firm));
        changes << QStringLiteral("Skjemaet «tav» er laget");
    }
    handOverObjects(db, request.firmRole, changes);
    return changes;
}

} // namespace tav::admin
