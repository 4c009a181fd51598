// The move of the embedded database to the server, beside COPY of the same rows through psql.
//   TAV_BENCH_PG=conninfo tav_bench_migration [records]
// Generates the firm's hours (1,000,000 by default) in a SQLite folder (TAV_BENCH_DIR, default
// /tmp/tav-bench-migration), moves them with tavadmin's migration into schemas "benchmig_..." on the
// server, writes the moved rows to a file with psql's \copy, and times psql's \copy of that file into
// the same table (emptied, indexes kept) as the yardstick.
#include "../table/firmdatabase.h"

#include "admin/migration.h"
#include "admin/serversetup.h"
#include "data/table/connection.h"
#include "data/table/session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace tav;

namespace {

const QString kAlias = QStringLiteral("Tavlorinken");

bool psql(const QString& conninfo, const QString& command)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("psql"),
            {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
             QStringLiteral("-d"), conninfo, QStringLiteral("-c"), command});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString conninfo = qEnvironmentVariable("TAV_BENCH_PG");
    if (conninfo.isEmpty()) {
        std::fprintf(stderr, "TAV_BENCH_PG (a libpq conninfo text) names the server\n");
        return 2;
    }
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    bench::BenchTarget sqlite;
    sqlite.folder = qEnvironmentVariable("TAV_BENCH_DIR", QStringLiteral("/tmp/tav-bench-migration"));
    QDir().mkpath(sqlite.folder);
    std::printf("generating %d hours in %s\n", records, qPrintable(sqlite.folder));
    bench::generateFirmDatabase(sqlite, records);
    std::unique_ptr<table::Session> source = sqlite.openSession();

    // A first move, as a firm makes it: the server's tables do not exist yet.
    if (!psql(conninfo, QStringLiteral("DROP SCHEMA IF EXISTS benchmig_tavlorinken, benchmig_tav CASCADE")))
        return 1;
    table::Session target;
    target.setProtocol(table::Protocol::TcpIp);
    target.setServer(conninfo);
    target.setSchemaPrefix(QStringLiteral("benchmig_"));
    target.connect();

    QElapsedTimer clock;
    clock.start();
    qint64 rows = 0;
    try {
        for (const admin::MigratedTable& t : admin::migrateToServer(*source, target, true).tables)
            rows += t.rows;
    } catch (const admin::SetupError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    const double moveSeconds = double(clock.nsecsElapsed()) / 1e9;

    const QString table = target.connection(kAlias).qualified(QStringLiteral("TIMER"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("timer.copy"));
    if (!psql(conninfo, QStringLiteral("\\copy %1 TO '%2'").arg(table, file)) ||
        !psql(conninfo, QStringLiteral("TRUNCATE %1").arg(table)))
        return 1;
    clock.restart();
    if (!psql(conninfo, QStringLiteral("\\copy %1 FROM '%2'").arg(table, file)))
        return 1;
    const double copySeconds = double(clock.nsecsElapsed()) / 1e9;

    std::printf("migration (read SQLite, COPY, verify): %lld rows in %.2f s = %.0f rows/s\n", rows,
                moveSeconds, double(rows) / moveSeconds);
    std::printf("psql \\copy of the same rows:           %d rows in %.2f s = %.0f rows/s\n", records,
                copySeconds, double(records) / copySeconds);
    std::printf("migration / COPY: %.2fx (goal: within 3x)\n", moveSeconds / copySeconds);
    return 0;
}
