// The project totals and the hours rules on the generated firm database, each beside raw SQL.
//   tav_bench_rules [benchmark options]
// builds the firm once (TAV_BENCH_RECORDS hours records, 1,000,000 by default, plus a project of 200
// parts and 50,000 hours) in TAV_BENCH_DIR (SQLite, /tmp/tav-bench-rules by default) or on the PostgreSQL
// server of TAV_BENCH_PG, and reuses it while it still holds what it should.
#include "bigproject.h"
#include "firmdatabase.h"
#include "rawtotals.h"

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/lastentry.h"
#include "data/rules/projecttotals.h"
#include "data/rules/timecalc.h"
#include "data/table/connection.h"
#include "data/table/table.h"
#include "data/tableoperations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;
using namespace tav;
using table::Table;
using tav::bench::kBigProject;

namespace {

bench::BenchTarget g_target;
// The module is built on the session, so the session is declared first: at exit the globals are
// destroyed in reverse order and the module goes before it.
std::unique_ptr<table::Session> g_session;
std::unique_ptr<TDataFiler> g_module;
std::map<std::string, double> g_seconds; // mean seconds per iteration of each benchmark
// Upper limit on the records one pass of EditPostHours changes; TAV_BENCH_POSTS replaces it.
int g_posts = 100000;

// Used on both sides of the comparison: main writes these to the settings for the project sum, and
// the raw SQL gets them as an argument. If the two differed, compareTotals would stop the program.
const bench::Rates kRates{3.5, 1, 0.5, 2};
// Both end days are included. The big project's hours begin in 2019, so this filter leaves them
// out and the posts never touch the records being summed.
const QString kYear = u"DATO>='01.01.2015' AND DATO<='31.12.2015'"_s;

void record(benchmark::State& state, const char* name, const QElapsedTimer& timer)
{
    // The benchmark library may call a function several times with growing iteration counts. Each
    // call overwrites the entry, so the last run is the one the ratios use. This is wall time,
    // taken over the whole loop.
    g_seconds[name] = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
}

void openModule()
{
    // An open module must be closed before this is called, since the assignment destroys the
    // session the old module still refers to.
    g_session = g_target.openSession();
    g_module = std::make_unique<TDataFiler>(*g_session);
    TDataFiler& m = *g_module;
    for (Table* t : {&m.TidTable, &m.KmTable, &m.DokumentTable, &m.FirmaTable, &m.ProsjektTable,
                     &m.SystemTable, &m.VareTable, &m.PosteringTable, &m.ReiseTable, &m.UtleggTable,
                     &m.OrdreTable, &m.Utstyrtable, &m.JobbTable}) {
        if (!tableops::openTable(*t))
            qFatal("cannot open %s", qPrintable(t->tableName()));
    }
}

void closeModule()
{
    // Module before session, the reverse of how they were made.
    g_module.reset();
    g_session.reset();
}

// Builds the firm unless the database already holds it.
void prepareFirm(int records)
{
    // The check itself needs open tables, so the database is opened first even when it turns out
    // to need building.
    openModule();
    if (bench::holdsBigProject(*g_module, records))
        return;
    // The generator works from the target and not from this session, so the database is let go
    // before it starts.
    closeModule();
    QElapsedTimer timer;
    timer.start();
    bench::generateFirmDatabase(g_target, records);
    openModule();
    TDataFiler& m = *g_module;
    // The hours table is left out on purpose: its generated records are the firm's hours, and the
    // big project adds 50,000 to them. The others are emptied so that they hold the big project's
    // rows alone.
    for (Table* t :
         {&m.ProsjektTable, &m.SystemTable, &m.VareTable, &m.PosteringTable, &m.KmTable, &m.ReiseTable})
        t->emptyTable();
    bench::loadBigProject(m);
    closeModule();
    std::printf("built the firm: %d hours records and project %g in %.1f s\n", records, kBigProject,
                double(timer.elapsed()) / 1000.0);
    // The bulk rows went in by SQL, past the open tables, so the tables are opened anew on what
    // the database now holds.
    openModule();
}

table::Connection& raw()
{
    // The raw queries share the connection of the tables they are compared with, so both sides
    // meet the same back end and session.
    return g_module->ProsjektTable.connection();
}

void goToBigProject()
{
    // The project sum is handed the module and no project number, so the current row of the
    // project table decides what is summed. Callers must not move that row before the sum.
    if (!g_module->ProsjektTable.locate({u"PROSJEKTNR"_s}, {kBigProject}))
        qFatal("project %g is missing", kBigProject);
}

void SumWholeProject(benchmark::State& state)
{
    // Finding the project is kept outside the timed part. Each iteration stores the same totals
    // again, as the underlying records do not change.
    goToBigProject();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (!rules::SummerHeleProsjektet(*g_module))
            state.SkipWithError("the sum failed");
    }
    record(state, "sum", timer);
}

void RawAggregates(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    // Reads only, and so the lower bound for the sum; handing one figure to DoNotOptimize keeps
    // the result in use.
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rawProjectTotals(raw(), kBigProject, kRates).hours);
    record(state, "sumraw", timer);
}

void RawAggregatesStored(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    // Closer to the work of the project sum, since the totals are also written back and committed
    // in each iteration.
    for (auto _ : state)
        bench::storeRawTotals(raw(), kBigProject, bench::rawProjectTotals(raw(), kBigProject, kRates));
    record(state, "sumrawstored", timer);
}

// A year of the firm's hours: about 100,000 records of the million.
Table& hoursOfOneYear()
{
    Table& t = g_module->TidTable;
    // The filter stays on the table afterwards. The project sum is registered ahead of both
    // callers, so in the normal order it runs before any filter is set.
    if (!tableops::filterTable(t, kYear))
        qFatal("cannot filter TIMER");
    return t;
}

void SplitHoursRead(benchmark::State& state)
{
    Table& t = hoursOfOneYear();
    // The row limit and the column indexes are settled before the clock starts, leaving the loop
    // with reads by index and the split itself.
    const int rows = std::min(t.recordCount(), 100000);
    const int date = t.field(u"DATO"_s).index(), from = t.field(u"FRA"_s).index(),
              to = t.field(u"TIL"_s).index();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        double sum = 0;
        for (int row = 0; row < rows; ++row) {
            const rules::HoursSplit h = rules::splitHours(
                rules::normaliseTime(t.valueAt(row, from).toString()),
                rules::normaliseTime(t.valueAt(row, to).toString()),
                rules::weekdayOf(t.valueAt(row, date).toDateTime().date()), rules::workTimeSettings());
            sum += h.normal + h.half + h.full;
        }
        benchmark::DoNotOptimize(sum);
    }
    record(state, "split", timer);
    // The library multiplies this kind of counter by the iterations and divides by CPU time:
    // 100,000 rows, 10 iterations and 2 seconds give 500,000 records/s.
    state.counters["records/s"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

// The typed times the posts cycle through, so every branch of the split runs.
const QString kFrom[] = {u"7"_s, u"730"_s, u"06:00"_s, u"1400"_s, u"0800"_s};
// Five start times against seven end times share no factor, so 35 different pairs come up before
// they repeat. Post 18 pairs 1400 with 1200, an end before its start.
const QString kTo[] = {u"1530"_s, u"18"_s, u"2230"_s, u"23:00"_s, u"1200"_s, u"1715"_s, u"21"_s};

void EditPostHours(benchmark::State& state)
{
    Table& t = hoursOfOneYear();
    rules::timeSwitches().recalculate = true; // every post splits its hours again
    int posts = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        t.disableControls();
        t.first();
        // A year with fewer records than g_posts ends the pass early, which is why posts are
        // counted and not assumed. The changed times stay in the database, but the record count
        // does not change, so the firm is still reused next time.
        for (int i = 0; i < g_posts && !t.eof(); ++i) {
            t.edit();
            t.setValue(u"FRA"_s, kFrom[i % 5]);
            t.setValue(u"TIL"_s, kTo[i % 7]);
            t.post();
            ++posts;
            t.next();
        }
        t.enableControls();
    }
    record(state, "post", timer);
    // The switch is shared by the whole program, so it is turned off again for whatever runs next.
    rules::timeSwitches().recalculate = false;
    state.counters["posts"] = posts;
    // A plain rate, because posts already adds up over all iterations.
    state.counters["posts/s"] = benchmark::Counter(double(posts), benchmark::Counter::kIsRate);
}

// Checks that the sum stored what the aggregates give, part by part and on the project.
void compareTotals()
{
    goToBigProject();
    rules::SummerHeleProsjektet(*g_module);
    const bench::ProjectTotalsRaw want = bench::rawProjectTotals(raw(), kBigProject, kRates);
    int differences = 0;
    auto check = [&](const char* what, double stored, double expected) {
        // Every difference is counted, but only the first five are printed. Exact comparison works
        // because the generated amounts and the rates are multiples of a quarter or a half.
        if (stored != expected && ++differences <= 5)
            std::printf("  %s: the sum stored %.17g, SQL gives %.17g\n", what, stored, expected);
    };
    table::Connection& conn = raw();
    // The parts are read back by SQL, so the check sees what reached the database and not what a
    // table object holds.
    conn.run(
        u"SELECT \"SYSTEMNR\", \"ARBEID\", \"VARER\", \"INNFAKT\", \"UTFAKT\", \"DIVERSE\" FROM %1 WHERE "
        u"\"PROSJEKTNR\" = ?"_s.arg(conn.qualified(u"SYSTEMER"_s)),
        {kBigProject}, [&](const QSqlQuery& q) {
            // at() throws for an unknown part, but both sides take their part numbers from
            // SYSTEMER, so each one is found.
            const bench::PartTotals& p = want.parts.at(q.value(0).toDouble());
            check("ARBEID", q.value(1).toDouble(), p.hours);
            check("VARER", q.value(2).toDouble(), p.goods);
            check("INNFAKT", q.value(3).toDouble(), p.incoming);
            check("UTFAKT", q.value(4).toDouble(), p.invoiced);
            check("DIVERSE", q.value(5).toDouble(), p.sundry);
        });
    // Relies on the project table still standing on the row the sum was run for.
    Table& project = g_module->ProsjektTable;
    check("SUMTIMER", project.field(u"SUMTIMER"_s).asFloat(), want.hours);
    check("SUMVARER", project.field(u"SUMVARER"_s).asFloat(), want.goods);
    check("SUMFAKTURA", project.field(u"SUMFAKTURA"_s).asFloat(), want.incoming);
    check("UTFAKTURER", project.field(u"UTFAKTURER"_s).asFloat(), want.invoiced);
    check("INNBETALT", project.field(u"INNBETALT"_s).asFloat(), want.paidIn);
    check("SUMDIVERSE", project.field(u"SUMDIVERSE"_s).asFloat(), want.sundry);
    // The dates are compared first and the outcome passed on as 1 or 0, so a wrong date is printed
    // as 0 against 1.
    check("DATOSTART", project.field(u"DATOSTART"_s).asDateTime() == want.start, 1);
    check("DATOSLUTT", project.field(u"DATOSLUTT"_s).asDateTime() == want.end, 1);
    std::printf("the sum and the SQL aggregates agree on %zu parts and the project: %s\n", want.parts.size(),
                differences == 0 ? "yes" : "NO");
    // Stops before any timing, as the speed of a wrong sum says nothing.
    if (differences != 0)
        qFatal("the project sum differs from the walk's sums");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_target.postgres = !qEnvironmentVariableIsEmpty("TAV_BENCH_PG");
    g_target.conninfo = qEnvironmentVariable("TAV_BENCH_PG");
    g_target.folder = qEnvironmentVariable("TAV_BENCH_DIR", u"/tmp/tav-bench-rules"_s);
    // An unset variable or one that is not a number reads as 0 and falls back to the default.
    const int records = qEnvironmentVariableIntValue("TAV_BENCH_RECORDS") > 0
                            ? qEnvironmentVariableIntValue("TAV_BENCH_RECORDS")
                            : 1000000;
    if (qEnvironmentVariableIntValue("TAV_BENCH_POSTS") > 0)
        g_posts = qEnvironmentVariableIntValue("TAV_BENCH_POSTS");

    // The rates must be in place before compareTotals, which runs the first sum.
    settings().writeFloat(u"Arbeid_KmSumBil"_s, kRates.car);
    settings().writeFloat(u"Arbeid_KmSumHenger"_s, kRates.trailer);
    settings().writeFloat(u"Arbeid_KmSumPassasjer"_s, kRates.passenger);
    settings().writeFloat(u"Arbeid_KmSumUtstyr"_s, kRates.forest);
    rules::WorkTimeSettings& work = rules::workTimeSettings();
    // Two half-hour pauses; the two remaining places are empty and count zero minutes.
    work.pauseStart = {u"11:30"_s, u"19:00"_s, QString(), QString()};
    work.pauseMinutes = {30, 30, 0, 0};
    work.dayEnd = u"15:30"_s;

    prepareFirm(records);
    std::printf("back end: %s; firm of %d hours records\n",
                g_target.postgres ? "PostgreSQL (TCP/IP)" : "SQLite (Single User)", records);
    compareTotals();

    benchmark::RegisterBenchmark("SummerHeleProsjektet, 200 parts, 50,000 hours", SumWholeProject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: the same totals by grouped aggregates", RawAggregates)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: aggregates and UPDATEs of parts and project", RawAggregatesStored)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("splitHours on a year of TIMER read through the table", SplitHoursRead)
        ->Unit(benchmark::kMillisecond);
    // One iteration only, since a pass rewrites up to g_posts records and a second would find the
    // times already changed.
    benchmark::RegisterBenchmark("edit + post a year of TIMER through the rules", EditPostHours)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto ratio = [](const char* what, const char* a, const char* b) {
        // The count tests come first because [] would add a missing name with 0 seconds. A
        // benchmark left out by a command line filter therefore just drops its line. With 0.3 s
        // against 0.1 s the ratio is 3.00.
        if (g_seconds.count(a) && g_seconds.count(b) && g_seconds[b] > 0)
            std::printf("ratio %-44s %6.2f x raw SQL (%.1f ms vs %.1f ms)\n", what,
                        g_seconds[a] / g_seconds[b], g_seconds[a] * 1000, g_seconds[b] * 1000);
    };
    ratio("project sum vs aggregates", "sum", "sumraw");
    ratio("project sum vs aggregates + UPDATEs", "sum", "sumrawstored");
    // Closes the database while the application object still exists, not during the destruction of
    // globals.
    closeModule();
    return 0;
}
