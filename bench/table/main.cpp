// Table-layer benchmarks on the firm database, each beside the same work done by raw SQL.
//   tav_bench_table generate [records]     fills the database (SQLite in TAV_BENCH_DIR, or PostgreSQL in
//   TAV_BENCH_PG) tav_bench_table [benchmark options]    runs the benchmarks and prints the ratios
#include "firmdatabase.h"

#include "data/table/connection.h"
#include "data/table/table.h"
#include "data/table/tablemodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using namespace tav::table;
using tav::bench::BenchTarget;

namespace {

BenchTarget g_target;
std::unique_ptr<Session> g_session;
std::map<std::string, double> g_seconds; // mean seconds per iteration of each benchmark

std::unique_ptr<Table> hours(const QString& name = QStringLiteral("TIMER"))
{
    auto t = std::make_unique<Table>();
    t->setSession(g_session.get());
    t->setDatabaseName(QStringLiteral("Tavlorinken"));
    t->setDefinition(tav::bench::hoursTable(name));
    return t;
}

// A raw connection to the same database, to time the SQL the layer stands in for.
std::unique_ptr<Table> holder;
Connection& raw()
{
    if (!holder) {
        holder = hours();
        holder->open();
    }
    return holder->connection();
}

QString rawName(const QString& table)
{
    return raw().qualified(table);
}

void record(benchmark::State& state, const char* name, double seconds)
{
    g_seconds[name] = seconds / double(state.iterations());
}

const QString kYear = QStringLiteral("DATO>='01.01.2015' AND DATO<='31.12.2015'");

void OpenFilterYearFirst50(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        auto t = hours();
        t->open();
        t->setFilter(kYear);
        t->setFiltered(true);
        t->first();
        double sum = 0;
        for (int i = 0; i < 50 && !t->eof(); ++i) {
            sum += t->field(QStringLiteral("TIMER")).asFloat();
            benchmark::DoNotOptimize(t->field(QStringLiteral("TEKST")).asString());
            t->next();
        }
        benchmark::DoNotOptimize(sum);
        t->close();
    }
    record(state, "year50", double(timer.nsecsElapsed()) / 1e9);
}

void RawYearFirst50(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    const QString sql =
        QStringLiteral("SELECT \"TIMER\", \"TEKST\" FROM %1 WHERE \"DATO\" >= ? AND \"DATO\" <= ? "
                       "ORDER BY \"DATO\" LIMIT 50")
            .arg(rawName(QStringLiteral("TIMER")));
    for (auto _ : state) {
        double sum = 0;
        raw().run(sql, {QStringLiteral("2015-01-01 00:00:00.000"), QStringLiteral("2015-12-31 00:00:00.000")},
                  [&](const QSqlQuery& q) {
                      sum += q.value(0).toDouble();
                      benchmark::DoNotOptimize(q.value(1).toString());
                  });
        benchmark::DoNotOptimize(sum);
    }
    record(state, "year50raw", double(timer.nsecsElapsed()) / 1e9);
}

// Walks one project's hours in the view's order adding three fields.
double walkProject(Table& t, int project)
{
    t.setFiltered(false);
    t.setFilter(QStringLiteral("PROSJEKTNR=%1").arg(project));
    t.setFiltered(true);
    double sum = 0;
    t.disableControls();
    t.first();
    Field& a = t.field(QStringLiteral("TIMER"));
    Field& b = t.field(QStringLiteral("OVERTID_50"));
    Field& c = t.field(QStringLiteral("OVERTID_10"));
    while (!t.eof()) {
        sum += a.asFloat() + b.asFloat() + c.asFloat();
        t.next();
    }
    t.enableControls();
    return sum;
}

double rawProjectSum(int project)
{
    const QString sql =
        QStringLiteral("SELECT SUM(\"TIMER\" + \"OVERTID_50\" + \"OVERTID_10\") FROM %1 WHERE "
                       "\"PROSJEKTNR\" = ?")
            .arg(rawName(QStringLiteral("TIMER")));
    return raw().scalar(sql, {double(project)}).toDouble();
}

// The generated values are halves and whole numbers, so every order of addition gives the same sum:
// the walk and SUM must agree exactly. Stops the run when one project differs.
void checkWalkAgainstSum()
{
    auto t = hours();
    t->open();
    for (int project = 1; project <= 2000; project += 97) {
        const double walked = walkProject(*t, project), summed = rawProjectSum(project);
        if (walked != summed) {
            std::fprintf(stderr, "project %d: the walk gives %.17g, SUM gives %.17g\n", project, walked,
                         summed);
            std::exit(1);
        }
    }
}

void WalkProjectSum(benchmark::State& state)
{
    auto t = hours();
    t->open();
    QElapsedTimer timer;
    timer.start();
    int project = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(walkProject(*t, project));
        project = project % 2000 + 1;
    }
    record(state, "walk", double(timer.nsecsElapsed()) / 1e9);
}

void RawProjectSum(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    int project = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawProjectSum(project));
        project = project % 2000 + 1;
    }
    record(state, "walkraw", double(timer.nsecsElapsed()) / 1e9);
}

// One pass of 10,000 single posts through the layer into the emptied TIMERNY; seconds spent posting.
double postThroughLayer()
{
    auto t = hours(QStringLiteral("TIMERNY"));
    t->open();
    t->emptyTable();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10000; ++i) {
        t->append();
        t->setValue(QStringLiteral("DATO"), QDateTime(QDate(2020, 1, 1).addDays(i % 365), QTime(0, 0)));
        t->setValue(QStringLiteral("INITIALER"), QStringLiteral("KL"));
        t->setValue(QStringLiteral("TIMER"), 7.5);
        t->setValue(QStringLiteral("PROSJEKTNR"), i % 100);
        t->post();
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// The same rows as single autocommit INSERTs of raw SQL on the same connection.
double postRaw()
{
    auto t = hours(QStringLiteral("TIMERNY"));
    t->open();
    t->emptyTable();
    Connection& conn = t->connection();
    const QString sql = QStringLiteral("INSERT INTO %1 (\"DATO\", \"INITIALER\", \"TIMER\", \"PROSJEKTNR\") "
                                       "VALUES (?, ?, ?, ?)")
                            .arg(conn.qualified(QStringLiteral("TIMERNY")));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10000; ++i)
        conn.run(sql, {QDateTime(QDate(2020, 1, 1).addDays(i % 365), QTime(0, 0))
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                       QStringLiteral("KL"), 7.5, double(i % 100)});
    return double(timer.nsecsElapsed()) / 1e9;
}

// Every value of the posted rows in the order they were written, to check that both sides store the same.
QStringList storedNewRows()
{
    QStringList columns;
    for (const FieldDef& f : tav::bench::hoursTable().fields)
        columns << Connection::quote(f.name);
    QStringList rows;
    raw().run(QStringLiteral("SELECT %1 FROM %2 ORDER BY \"tav_id\"")
                  .arg(columns.join(u", "), rawName(QStringLiteral("TIMERNY"))),
              {}, [&](const QSqlQuery& q) {
                  QStringList values;
                  for (int i = 0; i < columns.size(); ++i)
                      values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
                  rows << values.join(u'|');
              });
    return rows;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The layer's posts and the raw inserts in turns, which goes first swapping each round, so both meet the
// same load, flushes and table state; the medians of the rounds are compared (each iteration is a round).
// Stops the run when the two store different rows.
void InsertsBesideRaw(benchmark::State& state)
{
    std::vector<double> layer, direct, ratios;
    for (auto _ : state) {
        const bool layerFirst = layer.size() % 2 == 0;
        QStringList stored[2];
        for (int turn = 0; turn < 2; ++turn) {
            const bool layerNow = (turn == 0) == layerFirst;
            (layerNow ? layer : direct).push_back(layerNow ? postThroughLayer() : postRaw());
            stored[layerNow ? 0 : 1] = storedNewRows();
        }
        if (stored[0] != stored[1]) {
            std::fprintf(stderr, "the layer stored other rows than raw SQL (%lld against %lld)\n",
                         qlonglong(stored[0].size()), qlonglong(stored[1].size()));
            std::exit(1);
        }
        ratios.push_back(direct.back() / layer.back());
    }
    state.counters["layer posts/s"] = 10000.0 / median(layer);
    state.counters["raw posts/s"] = 10000.0 / median(direct);
    state.counters["rate ratio"] = median(ratios);
    state.counters["lowest ratio"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["highest ratio"] = *std::max_element(ratios.begin(), ratios.end());
    g_seconds["insert"] = median(layer);
    g_seconds["insertraw"] = median(direct);
}

long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// What the time registration window does on opening: the whole hours table in date order in a grid,
// the cursor put on today's date (or the last record), the rows around it painted.
void OpenGridOnToday(benchmark::State& state)
{
    for (auto _ : state) {
        auto t = hours();
        t->setIndexName(QStringLiteral("DATO"));
        t->open();
        TableModel model(t.get());
        t->findNearest({QDateTime(QDate::currentDate(), QTime(0, 0))});
        const int current = t->currentRow();
        const int columns = model.columnCount();
        for (int r = std::max(0, current - 15); r < std::min(model.rowCount(), current + 15); ++r) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        }
        state.counters["rows"] = model.rowCount();
        t->close();
    }
    state.counters["peak MB"] = double(peakKb()) / 1024.0;
}

// Scrolls a grid's model over every row of the whole table, reading each cell as a view paints it.
void ScrollWholeTableInModel(benchmark::State& state)
{
    for (auto _ : state) {
        auto t = hours();
        t->open();
        TableModel model(t.get());
        const int rows = model.rowCount();
        const int columns = model.columnCount();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        }
        state.counters["rows"] = rows;
        t->close();
    }
    state.counters["peak MB"] = double(peakKb()) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_target.postgres = !qEnvironmentVariableIsEmpty("TAV_BENCH_PG");
    g_target.conninfo = qEnvironmentVariable("TAV_BENCH_PG");
    g_target.folder = qEnvironmentVariable("TAV_BENCH_DIR", QStringLiteral("/tmp/tav-bench"));
    if (argc > 1 && QByteArray(argv[1]) == "generate") {
        const int records = argc > 2 ? QByteArray(argv[2]).toInt()
                            : qEnvironmentVariableIntValue("TAV_BENCH_RECORDS") > 0
                                ? qEnvironmentVariableIntValue("TAV_BENCH_RECORDS")
                                : 1000000;
        QElapsedTimer timer;
        timer.start();
        tav::bench::generateFirmDatabase(g_target, records);
        std::printf("generated %d records in %.1f s\n", records, double(timer.elapsed()) / 1000.0);
        return 0;
    }
    g_session = g_target.openSession();
    std::printf("back end: %s\n", g_target.postgres ? "PostgreSQL (TCP/IP)" : "SQLite (Single User)");
    // First, so its peak memory is its own.
    benchmark::RegisterBenchmark("open all hours in a grid on today's date", OpenGridOnToday)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open TIMER, filter a year, first 50", OpenFilterYearFirst50)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: a year's first 50", RawYearFirst50)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("walk one project's filter, sum 3 fields", WalkProjectSum)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: SUM over the project", RawProjectSum)
        ->Unit(benchmark::kMillisecond);
    const int insertRounds = qEnvironmentVariableIntValue("TAV_BENCH_INSERT_ROUNDS");
    benchmark::RegisterBenchmark("10,000 inserts, one post each, in turns with raw SQL", InsertsBesideRaw)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(insertRounds > 0 ? insertRounds : 3);
    benchmark::RegisterBenchmark("scroll the whole table in the item model", ScrollWholeTableInModel)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // After the runs, so the first one's peak memory stays its own.
    checkWalkAgainstSum();
    auto ratio = [](const char* what, const char* a, const char* b) {
        if (g_seconds.count(a) && g_seconds.count(b) && g_seconds[b] > 0)
            std::printf("ratio %-48s %6.2f x raw SQL (%.2f ms vs %.2f ms)\n", what,
                        g_seconds[a] / g_seconds[b], g_seconds[a] * 1000, g_seconds[b] * 1000);
    };
    ratio("open, filter a year, first 50", "year50", "year50raw");
    ratio("walk a project adding three fields", "walk", "walkraw");
    ratio("10,000 inserts, one post each", "insert", "insertraw");
    holder.reset();
    g_session->disconnect();
    g_session.reset();
    return 0;
}
