// The hours overview of one project and of the whole firm, the absence statistics of a year and the
// overtime page for 30 employees, on the generated firm database (1,000,000 hours by default,
// TAV_BENCH_RECORDS to change), each beside raw SQL aggregates of the same records.
//   tav_bench_statistics [benchmark options]
// The firm lives in TAV_BENCH_DIR (SQLite, /tmp/tav-bench-statistics by default) or on the PostgreSQL
// server of TAV_BENCH_PG, and is reused while it holds what it should.
#include "firmdatabase.h"

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/sqlbuilder.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "statistics/absencefigures.h"
#include "statistics/hoursoverview.h"
#include "statistics/overtimepage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;
using namespace tav;
using table::Table;

namespace {

constexpr int kEmployees = 30;
constexpr int kYear = 2015;

bench::BenchTarget g_target;
std::unique_ptr<table::Session> g_session;
std::unique_ptr<TDataFiler> g_module;
std::map<std::string, double> g_seconds;

void record(benchmark::State& state, const char* name, const QElapsedTimer& timer)
{
    g_seconds[name] = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
}

void openModule()
{
    g_session = g_target.openSession();
    g_module = std::make_unique<TDataFiler>(*g_session);
    for (Table* t : {&g_module->TidTable, &g_module->PersonTable})
        if (!tableops::openTable(*t))
            qFatal("cannot open %s", qPrintable(t->tableName()));
}

table::Connection& connection()
{
    return g_module->TidTable.connection();
}

QString hoursTable()
{
    return connection().qualified(u"TIMER"_s);
}

// The firm's hours from the shared generator with one record in twenty-four made absence (of every kind,
// some of them occupational injuries), and its 30 employees.
void prepareFirm(int records)
{
    openModule();
    if (g_module->TidTable.count() == records && g_module->PersonTable.count() == kEmployees)
        return;
    g_module.reset();
    g_session.reset();
    bench::generateFirmDatabase(g_target, records);
    openModule();
    table::Connection& conn = connection();
    conn.run(
        u"UPDATE %1 SET \"TIMETYPE2\" = 16, \"TYPE\" = 16 + CAST(\"PROSJEKTNR\" AS INTEGER) % 10, "
        u"\"TEKST\" = CASE WHEN CAST(\"PROSJEKTNR\" AS INTEGER) % 7 = 0 THEN 'Yrkesskade' "
        u"ELSE 'Sykemeldt' END WHERE \"TIMETYPE2\" = 7 AND CAST(\"PROSJEKTNR\" AS INTEGER) % 3 = 0"_s.arg(
            hoursTable()));
    conn.run(u"DELETE FROM %1"_s.arg(conn.qualified(u"Ansatt"_s)));
    for (int i = 0; i < kEmployees; ++i)
        conn.run(u"INSERT INTO %1 (\"INITIALER\", \"NAVN\") VALUES (?, ?)"_s.arg(conn.qualified(u"Ansatt"_s)),
                 {u"A"_s + QString::number(i), u"Ansatt nr. "_s + QString::number(i)});
    g_module->PersonTable.refresh();
    g_module->TidTable.refresh();
}

QVariantList yearBounds()
{
    return {
        table::SqlBuilder::toSql(table::FieldType::DateTime, QDateTime(QDate(kYear, 1, 1), QTime(0, 0))),
        table::SqlBuilder::toSql(table::FieldType::DateTime, QDateTime(QDate(kYear + 1, 1, 1), QTime(0, 0)))};
}

QString monthOf()
{
    return g_target.postgres ? u"EXTRACT(MONTH FROM \"DATO\")"_s
                             : u"CAST(substr(\"DATO\", 6, 2) AS INTEGER)"_s;
}

QString dayOf()
{
    return g_target.postgres ? u"CAST(\"DATO\" AS date)"_s : u"substr(\"DATO\", 1, 10)"_s;
}

// The overview's figures straight from SQL: per month, absence or not, away or not.
double rawOverview(const QString& condition, const QVariantList& params)
{
    double total = 0;
    connection().run(u"SELECT %2, \"TIMETYPE2\" = 16, \"EKSTERN\", SUM(\"TIMER\"), SUM(\"OVERTID_50\"), "
                     u"SUM(\"OVERTID_10\") FROM %1 WHERE %3 \"DATO\" >= ? AND \"DATO\" < ? "
                     u"GROUP BY 1, 2, 3"_s.arg(hoursTable(), monthOf(), condition),
                     params + yearBounds(), [&](const QSqlQuery& q) { total += q.value(3).toDouble(); });
    return total;
}

int projectOf(int iteration)
{
    return 1 + (iteration * 37) % 2000;
}

void OverviewProject(benchmark::State& state)
{
    Table& t = g_module->TidTable;
    int i = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        tableops::filterTable(t, u"PROSJEKTNR="_s + QString::number(projectOf(i++)));
        benchmark::DoNotOptimize(scanHoursOverview(t, kYear));
    }
    record(state, "project", timer);
    t.setFiltered(false);
}

void RawOverviewProject(benchmark::State& state)
{
    int i = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawOverview(u"\"PROSJEKTNR\" = ? AND"_s, {double(projectOf(i++))}));
    record(state, "rawproject", timer);
}

void OverviewAll(benchmark::State& state)
{
    Table& t = g_module->TidTable;
    t.setFiltered(false);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(scanHoursOverview(t, kYear));
    record(state, "all", timer);
}

void RawOverviewAll(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawOverview(QString(), {}));
    record(state, "rawall", timer);
}

void AbsenceYear(benchmark::State& state)
{
    Table& t = g_module->TidTable;
    t.setFiltered(false);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(absenceGrid(scanAbsence(t, kYear, 0)));
    record(state, "absence", timer);
}

void RawAbsenceYear(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        double sum = 0;
        connection().run(
            u"SELECT \"TIMETYPE2\" = 16, \"TYPE\", SUM(\"TIMER\" + \"OVERTID_50\" + \"OVERTID_10\"), "
            u"SUM(CASE WHEN UPPER(\"TEKST\") LIKE '%YRKESSKADE%' THEN \"TIMER\" + \"OVERTID_50\" + "
            u"\"OVERTID_10\" ELSE 0 END) FROM %1 WHERE \"DATO\" >= ? AND \"DATO\" < ? "
            u"GROUP BY 1, 2"_s.arg(hoursTable()),
            yearBounds(), [&](const QSqlQuery& q) { sum += q.value(2).toDouble(); });
        benchmark::DoNotOptimize(sum);
    }
    record(state, "rawabsence", timer);
}

void OvertimePage(benchmark::State& state)
{
    const QString path = QDir::temp().filePath(u"tav-bench-Overtid.htm"_s);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        writeOvertimePage(path, overtimeLines(g_module->TidTable, g_module->PersonTable, kYear));
    record(state, "overtime", timer);
}

void RawOvertime(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        double sum = 0;
        connection().run(
            u"SELECT \"INITIALER\", COUNT(DISTINCT %2), SUM(\"TIMER\" + \"OVERTID_50\" + "
            u"\"OVERTID_10\"), SUM(\"OVERTID_50\" + \"OVERTID_10\") FROM %1 "
            u"WHERE \"DATO\" >= ? AND \"DATO\" < ? GROUP BY \"INITIALER\""_s.arg(hoursTable(), dayOf()),
            yearBounds(), [&](const QSqlQuery& q) { sum += q.value(1).toDouble(); });
        benchmark::DoNotOptimize(sum);
    }
    record(state, "rawovertime", timer);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_target.postgres = !qEnvironmentVariableIsEmpty("TAV_BENCH_PG");
    g_target.conninfo = qEnvironmentVariable("TAV_BENCH_PG");
    g_target.folder = qEnvironmentVariable("TAV_BENCH_DIR", u"/tmp/tav-bench-statistics"_s);
    const int records = qEnvironmentVariableIntValue("TAV_BENCH_RECORDS") > 0
                            ? qEnvironmentVariableIntValue("TAV_BENCH_RECORDS")
                            : 1000000;
    prepareFirm(records);
    std::printf("back end: %s; firm of %d hours records\n",
                g_target.postgres ? "PostgreSQL (TCP/IP)" : "SQLite (Single User)", records);

    benchmark::RegisterBenchmark("hours overview of one project, one year", OverviewProject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: month sums of one project", RawOverviewProject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hours overview of every record, one year", OverviewAll)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: month sums of the year", RawOverviewAll)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("absence statistics of a year", AbsenceYear)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: absence sums of the year", RawAbsenceYear)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Overtid.htm for 30 employees", OvertimePage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: days and overtime of 30 employees", RawOvertime)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto ratio = [](const char* what, const char* a, const char* b) {
        if (g_seconds.count(a) && g_seconds.count(b) && g_seconds[b] > 0)
            std::printf("ratio %-40s %6.2f x raw SQL (%.1f ms vs %.1f ms)\n", what,
                        g_seconds[a] / g_seconds[b], g_seconds[a] * 1e3, g_seconds[b] * 1e3);
    };
    ratio("hours overview, one project", "project", "rawproject");
    ratio("hours overview, every record", "all", "rawall");
    ratio("absence statistics, one year", "absence", "rawabsence");
    ratio("Overtid.htm, 30 employees", "overtime", "rawovertime");
    g_module.reset();
    g_session.reset();
    return 0;
}
