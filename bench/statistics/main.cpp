// The hours overview of one project and of the whole firm, the absence statistics of a year and the
// overtime page for 30 employees (also with the overtime limits), on the generated firm database
// (1,000,000 hours by default, TAV_BENCH_RECORDS to change), each beside raw SQL aggregates of the same
// records.
//   tav_bench_statistics [benchmark options]
// The firm lives in TAV_BENCH_DIR (SQLite, /tmp/tav-bench-statistics by default) or on the PostgreSQL
// server of TAV_BENCH_PG, and is reused while it holds what it should.
#include "firmdatabase.h"

#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/sqlbuilder.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "statistics/absencefigures.h"
#include "statistics/hoursoverview.h"
#include "statistics/overtimepage.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"

#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tav;
using table::Table;

namespace {

constexpr int kEmployees = 30;
// The year each benchmark reports on, for the table readers and the raw SQL alike.
constexpr int kYear = 2015;

bench::BenchTarget g_target;
std::unique_ptr<bench::BenchFirm> g_firm;
// Gathers the times under short keys; the ratios at the end of main look them up by the same keys.
bench::RatioBoard g_board;

TDataFiler& dm()
{
    // The reference lasts only as long as the current g_firm. prepareFirm may replace that object,
    // so nothing should be kept from before it.
    return g_firm->data();
}

void openFirm()
{
    // A new firm takes over a session opened from the target, and only the two tables the
    // statistics read are opened.
    g_firm = std::make_unique<bench::BenchFirm>(g_target.openSession());
    if (!g_firm->open({&dm().TidTable, &dm().PersonTable}))
        qFatal("cannot open the hours and employee tables");
}

table::Connection& connection()
{
    return dm().TidTable.connection();
}

QString hoursTable()
{
    return connection().qualified(u"TIMER"_s);
}

// The firm's hours from the shared generator with one record in twenty-four made absence (of every kind,
// some of them occupational injuries), and its 30 employees.
void prepareFirm(int records)
{
    openFirm();
    // Both counts must match for the firm to be reused. The absence update changes records without
    // adding any, so it does not disturb the first count.
    if (dm().TidTable.count() == records && dm().PersonTable.count() == kEmployees)
        return;
    // The firm is closed before the generator works on the same target, then opened again.
    g_firm.reset();
    bench::generateFirmDatabase(g_target, records);
    openFirm();
    table::Connection& conn = connection();
    // Absence is marked by TIMETYPE2 = 16, with TYPE running from 16 to 25. Project 21 gives TYPE
    // 17 and 'Yrkesskade', project 24 gives TYPE 20 and 'Sykemeldt'. The casts are there because
    // PostgreSQL has no % for floating-point numbers. Each % is followed by a space, so arg() does
    // not take it for a placeholder.
    conn.run(
        u"UPDATE %1 SET \"TIMETYPE2\" = 16, \"TYPE\" = 16 + CAST(\"PROSJEKTNR\" AS INTEGER) % 10, "
        u"\"TEKST\" = CASE WHEN CAST(\"PROSJEKTNR\" AS INTEGER) % 7 = 0 THEN 'Yrkesskade' "
        u"ELSE 'Sykemeldt' END WHERE \"TIMETYPE2\" = 7 AND CAST(\"PROSJEKTNR\" AS INTEGER) % 3 = 0"_s.arg(
            hoursTable()));
    // Emptied first, so the count is exactly 30 afterwards whatever the generator left.
    conn.run(u"DELETE FROM %1"_s.arg(conn.qualified(u"Ansatt"_s)));
    for (int i = 0; i < kEmployees; ++i)
        conn.run(u"INSERT INTO %1 (\"INITIALER\", \"NAVN\") VALUES (?, ?)"_s.arg(conn.qualified(u"Ansatt"_s)),
                 {u"A"_s + QString::number(i), u"Ansatt nr. "_s + QString::number(i)});
    // The rows were changed by SQL behind the open tables, which must read them again.
    dm().PersonTable.refresh();
    dm().TidTable.refresh();
}

QVariantList bounds(const QDate& from, const QDate& to)
{
    // Midnight at both ends. The queries use >= for the first and < for the second, so the end
    // date itself is left out.
    return {table::SqlBuilder::toSql(table::FieldType::DateTime, QDateTime(from, QTime(0, 0))),
            table::SqlBuilder::toSql(table::FieldType::DateTime, QDateTime(to, QTime(0, 0)))};
}

QVariantList yearBounds()
{
    // From 1 January 2015 up to, but not including, 1 January 2016, which takes in all of 31
    // December whatever the time of day.
    return bounds(QDate(kYear, 1, 1), QDate(kYear + 1, 1, 1));
}

QString monthOf()
{
    // SQLite keeps the date as text with the year first, so characters 6 and 7 are the month:
    // 2015-03-09 gives 3.
    return g_firm->postgres() ? u"EXTRACT(MONTH FROM \"DATO\")"_s
                              : u"CAST(substr(\"DATO\", 6, 2) AS INTEGER)"_s;
}

QString dayOf()
{
    // Drops the time of day, so several records on one date count as one day.
    return g_firm->postgres() ? u"CAST(\"DATO\" AS date)"_s : u"substr(\"DATO\", 1, 10)"_s;
}

// The overview's figures straight from SQL: per month, absence or not, away or not.
double rawOverview(const QString& condition, const QVariantList& params)
{
    double total = 0;
    // The condition stands before the date tests, so it must be empty or end in AND, and its
    // parameters must come ahead of the year bounds because the question marks are filled in
    // order. The grouping numbers refer to the first three selected columns. Adding up one column
    // makes sure every row is fetched.
    connection().run(u"SELECT %2, \"TIMETYPE2\" = 16, \"EKSTERN\", SUM(\"TIMER\"), SUM(\"OVERTID_50\"), "
                     u"SUM(\"OVERTID_10\") FROM %1 WHERE %3 \"DATO\" >= ? AND \"DATO\" < ? "
                     u"GROUP BY 1, 2, 3"_s.arg(hoursTable(), monthOf(), condition),
                     params + yearBounds(), [&](const QSqlQuery& q) { total += q.value(3).toDouble(); });
    return total;
}

int projectOf(int iteration)
{
    // 37 shares no factor with 2000, so 2000 iterations visit each project from 1 to 2000 once: 1,
    // 38, 75 and so on, with iteration 55 wrapping round to 36.
    return 1 + (iteration * 37) % 2000;
}

void OverviewProject(benchmark::State& state)
{
    Table& t = dm().TidTable;
    int i = 0;
    g_board.time(state, "project", [&] {
        // Setting the filter is part of the timed work, just as the raw query carries its own
        // condition. A new project each time keeps one project's size from deciding the result.
        tableops::filterTable(t, u"PROSJEKTNR="_s + QString::number(projectOf(i++)));
        benchmark::DoNotOptimize(scanHoursOverview(t, kYear));
    });
    // The table is shared, so the filter is taken off for the benchmarks that read every record.
    t.setFiltered(false);
}

void RawOverviewProject(benchmark::State& state)
{
    int i = 0;
    g_board.time(state, "rawproject", [&] {
        // Starts from iteration 0 as well, so it walks through the projects in the same order as
        // the table version.
        benchmark::DoNotOptimize(rawOverview(u"\"PROSJEKTNR\" = ? AND"_s, {double(projectOf(i++))}));
    });
}

void OverviewAll(benchmark::State& state)
{
    Table& t = dm().TidTable;
    t.setFiltered(false);
    g_board.time(state, "all", [&] { benchmark::DoNotOptimize(scanHoursOverview(t, kYear)); });
}

void RawOverviewAll(benchmark::State& state)
{
    g_board.time(state, "rawall", [] { benchmark::DoNotOptimize(rawOverview(QString(), {})); });
}

void AbsenceYear(benchmark::State& state)
{
    Table& t = dm().TidTable;
    t.setFiltered(false);
    // Covers both the scan of the records and the building of the grid from them.
    g_board.time(state, "absence", [&] { benchmark::DoNotOptimize(absenceGrid(scanAbsence(t, kYear, 0))); });
}

void RawAbsenceYear(benchmark::State& state)
{
    g_board.time(state, "rawabsence", [] {
        double sum = 0;
        // One pass gives the hours by kind and, beside them, the part whose text mentions an
        // occupational injury. UPPER makes the match independent of case, as the generated text is
        // written 'Yrkesskade'.
        connection().run(
            u"SELECT \"TIMETYPE2\" = 16, \"TYPE\", SUM(\"TIMER\" + \"OVERTID_50\" + \"OVERTID_10\"), "
            u"SUM(CASE WHEN UPPER(\"TEKST\") LIKE '%YRKESSKADE%' THEN \"TIMER\" + \"OVERTID_50\" + "
            u"\"OVERTID_10\" ELSE 0 END) FROM %1 WHERE \"DATO\" >= ? AND \"DATO\" < ? "
            u"GROUP BY 1, 2"_s.arg(hoursTable()),
            yearBounds(), [&](const QSqlQuery& q) { sum += q.value(2).toDouble(); });
        benchmark::DoNotOptimize(sum);
    });
}

void OvertimePage(benchmark::State& state)
{
    const QString path = g_firm->path(u"Overtid.htm"_s);
    // Writing the page to disk is timed too, which the raw query has no counterpart for. The same
    // file is used for every iteration.
    g_board.time(state, "overtime",
                 [&] { writeOvertimePage(path, overtimeLines(dm().TidTable, dm().PersonTable, kYear)); });
}

// The overtime page's figures straight from SQL: days, hours and overtime per employee in the year.
double rawOvertime()
{
    double sum = 0;
    // Days are counted as distinct dates: three records on one date and one on another make 2.
    connection().run(
        u"SELECT \"INITIALER\", COUNT(DISTINCT %2), SUM(\"TIMER\" + \"OVERTID_50\" + "
        u"\"OVERTID_10\"), SUM(\"OVERTID_50\" + \"OVERTID_10\") FROM %1 "
        u"WHERE \"DATO\" >= ? AND \"DATO\" < ? GROUP BY \"INITIALER\""_s.arg(hoursTable(), dayOf()),
        yearBounds(), [&](const QSqlQuery& q) { sum += q.value(1).toDouble(); });
    return sum;
}

void RawOvertime(benchmark::State& state)
{
    g_board.time(state, "rawovertime", [] { benchmark::DoNotOptimize(rawOvertime()); });
}

void OvertimeLimitsPage(benchmark::State& state)
{
    const QString path = g_firm->path(u"Overtid-grenser.htm"_s);
    rules::OvertimeLimits limits;
    // Only the switch is set; the limits themselves keep their default values.
    limits.enabled = true;
    g_board.time(state, "limits", [&] {
        // The order matters: the lines must exist before the limit figures are added to them, and
        // both must be there before the page is written.
        std::vector<OvertimeLine> lines = overtimeLines(dm().TidTable, dm().PersonTable, kYear);
        addLimitFigures(lines, dm().TidTable, kYear, limits);
        writeOvertimePage(path, lines, limits);
    });
}

// The same with the limits: the year's figures, then the overtime per employee and day of the year and
// the 363 days before it.
void RawOvertimeLimits(benchmark::State& state)
{
    g_board.time(state, "rawlimits", [] {
        double sum = rawOvertime();
        // The range starts on 3 January 2014. Those 363 days and 1 January 2015 make 364, or 52
        // weeks, so the first day of the year already has a full period behind it. Records without
        // overtime are left out before grouping.
        connection().run(
            u"SELECT \"INITIALER\", %2, SUM(\"OVERTID_50\" + \"OVERTID_10\") FROM %1 "
            u"WHERE \"DATO\" >= ? AND \"DATO\" < ? AND (\"OVERTID_50\" <> 0 OR \"OVERTID_10\" <> 0) "
            u"GROUP BY 1, 2"_s.arg(hoursTable(), dayOf()),
            bounds(QDate(kYear, 1, 1).addDays(-363), QDate(kYear + 1, 1, 1)),
            [&](const QSqlQuery& q) { sum += q.value(2).toDouble(); });
        benchmark::DoNotOptimize(sum);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is made, since Qt picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_target.postgres = !qEnvironmentVariableIsEmpty("TAV_BENCH_PG");
    g_target.conninfo = qEnvironmentVariable("TAV_BENCH_PG");
    g_target.folder = qEnvironmentVariable("TAV_BENCH_DIR", u"/tmp/tav-bench-statistics"_s);
    // Unset, zero, negative or unreadable values all give the default of a million.
    const int records = qEnvironmentVariableIntValue("TAV_BENCH_RECORDS") > 0
                            ? qEnvironmentVariableIntValue("TAV_BENCH_RECORDS")
                            : 1000000;
    prepareFirm(records);
    std::printf("back end: %s; firm of %d hours records\n",
                g_firm->postgres() ? "PostgreSQL (TCP/IP)" : "SQLite (Single User)", records);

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
    benchmark::RegisterBenchmark("Overtid.htm with the overtime limits", OvertimeLimitsPage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: the same and overtime per employee and day", RawOvertimeLimits)
        ->Unit(benchmark::kMillisecond);
    // Takes the library's own options from the command line, after the firm is ready and the
    // benchmarks are registered.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each line names a measured key and its raw SQL partner; the spelling must match the keys
    // used in the benchmarks above.
    g_board.ratio("hours overview, one project", "project", "rawproject");
    g_board.ratio("hours overview, every record", "all", "rawall");
    g_board.ratio("absence statistics, one year", "absence", "rawabsence");
    g_board.ratio("Overtid.htm, 30 employees", "overtime", "rawovertime");
    g_board.ratio("Overtid.htm with the limits", "limits", "rawlimits");
    // Released here so that the firm and its session close while the application object is still
    // alive.
    g_firm.reset();
    return 0;
}
