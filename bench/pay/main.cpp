// The pay basis of one employee and month, and the pay sheets of all 30 employees printed to PDF, on
// the generated firm database (1,000,000 hours by default, TAV_BENCH_RECORDS to change), each beside
// raw SQL sums of the same records.
//   tav_bench_pay [benchmark options]
// The firm lives in TAV_BENCH_DIR (SQLite, /tmp/tav-bench-pay by default) or on the PostgreSQL server of
// TAV_BENCH_PG, and is reused while it holds what it should.
#include "firmdatabase.h"

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/paybasis.h"
#include "data/table/connection.h"
#include "data/table/sqlbuilder.h"
#include "data/table/table.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "print/pdfdestination.h"
#include "print/printdestination.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"
#include "time/payprint.h"

#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tav;
using table::Table;

namespace {

constexpr int kEmployees = 30;
constexpr int kYear = 2015;
constexpr int kMonth = 3;

// These three are shared by all benchmarks. main fills g_target first, prepareFirm then creates
// g_firm from it, and g_board collects times under the keys that main later pairs into ratios.
bench::BenchTarget g_target;
std::unique_ptr<bench::BenchFirm> g_firm;
bench::RatioBoard g_board;

QString initialsOf(int i)
{
    return u"A"_s + QString::number(i);
}

// Valid only while g_firm exists. prepareFirm may replace the firm, so a reference taken before
// that must not be used afterwards.
TDataFiler& dm()
{
    return g_firm->data();
}

// The firm with the settings of the run: printing without a dialog, and the car's kilometre rate.
void openFirm()
{
    // The firm must exist before the rest, since dm() reaches through it. The settings are written
    // on each opening because prepareFirm can open a second, new firm.
    g_firm = std::make_unique<bench::BenchFirm>(g_target.openSession());
    settings().writeString(u"Skriver_VisDialog"_s, u"1"_s);
    settings().writeString(u"Skriver_Index"_s, u"-1"_s);
    settings().writeFloat(u"Arbeid_KmSumBil"_s, 3.5);
    // qFatal ends the process, so code after openFirm can count on the three tables being open.
    if (!g_firm->open({&dm().TidTable, &dm().KmTable, &dm().PersonTable}))
        qFatal("cannot open the hours, mileage and employee tables");
}

// The firm's hours from the shared generator, its 30 employees, and ten trips a month per employee.
void prepareFirm(int records)
{
    openFirm();
    // The firm is reused only when both counts fit; asking for another number of records rebuilds
    // it. Trips are not counted here, so a change to the trip data below needs a fresh database to
    // take effect.
    if (dm().TidTable.count() == records && dm().PersonTable.count() == kEmployees)
        return;
    // The session is closed before the generator works on the same target, and opened again to add
    // employees and trips.
    g_firm.reset();
    bench::generateFirmDatabase(g_target, records);
    openFirm();
    Table& km = dm().KmTable;
    // Trips left from an earlier build would otherwise be added to the new ones and raise the
    // kilometre sums.
    km.emptyTable();
    {
        table::Connection& conn = km.connection();
        conn.run(u"DELETE FROM %1"_s.arg(conn.qualified(u"Ansatt"_s)));
        // The adjacent literals join into one before arg fills in the table name. Wages differ per
        // employee: number 7 gets 207.0 an hour, and i % 10 == 0 marks numbers 0, 10 and 20 as
        // FASTLONNET.
        for (int i = 0; i < kEmployees; ++i)
            conn.run(u"INSERT INTO %1 (\"INITIALER\", \"NAVN\", \"NR\", \"TIMELONN\", \"FASTLONN\", "
                     u"\"FASTLONNET\") "
                     u"VALUES (?, ?, ?, ?, ?, ?)"_s.arg(conn.qualified(u"Ansatt"_s)),
                     {initialsOf(i), u"Ansatt nr. "_s + QString::number(i), QString::number(i), 200.0 + i,
                      30000.0, i % 10 == 0});
    }
    // One transaction covers all 30 * 12 * 10 = 3600 trips.
    table::Transaction transaction(km);
    for (int i = 0; i < kEmployees; ++i) {
        for (int month = 1; month <= 12; ++month) {
            for (int d = 1; d <= 10; ++d) {
                km.append();
                km.setValue(u"DATO"_s, QDateTime(QDate(kYear, month, d), QTime(0, 0)));
                km.setValue(u"INITIALER"_s, initialsOf(i));
                // The values vary with the day so that each sum has different groups: days 1 to 7
                // give types 1 to 7, day 8 gives 0, and days 9 and 10 give 1 and 2. HENGER is set
                // on days 3, 6 and 9.
                km.setValue(u"TIMETYPE2"_s, d % 8);
                km.setValue(u"KMTOTAL"_s, 10.0 * d);
                km.setValue(u"HENGER"_s, d % 3 == 0);
                km.setValue(u"PASSASJERE"_s, d % 4);
                km.post();
            }
        }
    }
    transaction.commit();
    // The employees were inserted by plain SQL, past PersonTable, so it is refreshed before anyone
    // reads them through it.
    dm().PersonTable.refresh();
}

// Builds the full employee list to pick one, which is why PayBasisOne calls it before its timed
// part. The index must lie within the list.
rules::Employee employee(int i)
{
    return rules::allEmployees(dm().PersonTable).at(std::size_t(i));
}

// The same figures by grouped SQL sums: normal, 50 % and 100 % hours by department, away hours, and
// the kilometres of the trips. The away days need the dates, so they are a count of distinct dates.
double rawPayBasis(const QString& initials)
{
    table::Connection& conn = dm().TidTable.connection();
    // The month is a half-open range: from 1 March 2015 up to, but not including, 1 April. kMonth
    // must stay below 12, as kMonth + 1 has to be a valid month. toSql gives the dates the form
    // used for DateTime columns.
    const QVariantList params{
        initials,
        table::SqlBuilder::toSql(table::FieldType::DateTime, QDateTime(QDate(kYear, kMonth, 1), QTime(0, 0))),
        table::SqlBuilder::toSql(table::FieldType::DateTime,
                                 QDateTime(QDate(kYear, kMonth + 1, 1), QTime(0, 0)))};
    // Hours and kilometres are added into one figure that has no meaning as pay; it makes the
    // callbacks read the rows and gives the benchmark a result to keep.
    double total = 0;
    // Both statements share this condition, and its three placeholders follow the order of params.
    const QString where = u"WHERE \"INITIALER\" = ? AND \"DATO\" >= ? AND \"DATO\" < ?"_s;
    // The CASE inside COUNT has no ELSE, so rows without EKSTERN give NULL, which COUNT leaves
    // out: three external records on one date count as one day.
    conn.run(u"SELECT \"TIMETYPE2\", \"TYPE\", SUM(\"TIMER\"), SUM(\"OVERTID_50\"), SUM(\"OVERTID_10\"), "
             u"SUM(CASE WHEN \"EKSTERN\" THEN \"TIMER\" + \"OVERTID_50\" + \"OVERTID_10\" ELSE 0 END), "
             u"COUNT(DISTINCT CASE WHEN \"EKSTERN\" THEN \"DATO\" END) FROM %1 %2 "
             u"GROUP BY \"TIMETYPE2\", \"TYPE\""_s.arg(conn.qualified(u"TIMER"_s), where),
             params, [&](const QSqlQuery& q) { total += q.value(2).toDouble(); });
    // Passenger kilometres are weighted per trip: day 3 has 30 km and 3 passengers and adds 90,
    // while day 4 has none and adds 0.
    conn.run(u"SELECT \"TIMETYPE2\", SUM(\"KMTOTAL\"), "
             u"SUM(CASE WHEN \"HENGER\" THEN \"KMTOTAL\" ELSE 0 END), SUM(\"KMTOTAL\" * \"PASSASJERE\") "
             u"FROM %1 %2 GROUP BY \"TIMETYPE2\""_s.arg(conn.qualified(u"KM"_s), where),
             params, [&](const QSqlQuery& q) { total += q.value(1).toDouble(); });
    return total;
}

void PayBasisOne(benchmark::State& state)
{
    const rules::Employee e = employee(7);
    const rules::PaySettings settings = rules::PaySettings::fromSettings();
    g_board.time(state, "pay", [&] {
        rules::PayBasis b = rules::computePayBasis(dm().TidTable, dm().KmTable, e, kYear, kMonth, settings);
        benchmark::DoNotOptimize(b);
    });
}

void RawPayBasisOne(benchmark::State& state)
{
    g_board.time(state, "rawpay", [] { benchmark::DoNotOptimize(rawPayBasis(u"A7"_s)); });
}

void PrintAll(benchmark::State& state)
{
    PdfDestination pdf(g_firm->path(u"lonn.pdf"_s), 300);
    setPrintDestination(&pdf);
    const rules::PaySettings settings = rules::PaySettings::fromSettings();
    g_board.time(state, "all", [&] {
        // Computing and printing are timed together. ComputeAll times the same allPaySheets call
        // alone, so the difference between the two is roughly the printing.
        const auto sheets =
            allPaySheets(dm().TidTable, dm().KmTable, dm().PersonTable, kYear, kMonth, settings);
        printPaySheets(sheets, settings, kMonth, kYear);
    });
    // pdf is local, so the global pointer must be cleared before the function returns and destroys
    // it.
    setPrintDestination(nullptr);
}

void RawAll(benchmark::State& state)
{
    g_board.time(state, "rawall", [] {
        // Two statements per employee make 60 queries a pass.
        for (int i = 0; i < kEmployees; ++i)
            benchmark::DoNotOptimize(rawPayBasis(initialsOf(i)));
    });
}

void ComputeAll(benchmark::State& state)
{
    const rules::PaySettings settings = rules::PaySettings::fromSettings();
    g_board.time(state, "computeall", [&] {
        benchmark::DoNotOptimize(
            allPaySheets(dm().TidTable, dm().KmTable, dm().PersonTable, kYear, kMonth, settings));
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin when it is
    // constructed; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the PDF printer measures fonts
    g_target.postgres = !qEnvironmentVariableIsEmpty("TAV_BENCH_PG");
    g_target.conninfo = qEnvironmentVariable("TAV_BENCH_PG");
    g_target.folder = qEnvironmentVariable("TAV_BENCH_DIR", u"/tmp/tav-bench-pay"_s);
    // An unset variable, text that is not a number, or a value of 0 or less gives one million.
    const int records = qEnvironmentVariableIntValue("TAV_BENCH_RECORDS") > 0
                            ? qEnvironmentVariableIntValue("TAV_BENCH_RECORDS")
                            : 1000000;
    // The benchmarks read g_firm, so the firm must be ready before they run.
    prepareFirm(records);
    std::printf("back end: %s; firm of %d hours records\n",
                g_firm->postgres() ? "PostgreSQL (TCP/IP)" : "SQLite (Single User)", records);

    benchmark::RegisterBenchmark("pay basis, one employee and month", PayBasisOne)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: grouped sums of the same records", RawPayBasisOne)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pay basis of all 30 employees", ComputeAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Utskrift alle: 30 sheets and the wage costs to PDF", PrintAll)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw SQL: grouped sums for 30 employees", RawAll)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The names must match the keys given to g_board.time. Both of the last two ratios are set
    // against rawall, so the printing ratio includes the computing.
    g_board.ratio("pay basis, one employee", "pay", "rawpay");
    g_board.ratio("pay basis, 30 employees", "computeall", "rawall");
    g_board.ratio("Utskrift alle to PDF", "all", "rawall");
    // g_firm is global and would otherwise outlive app; closing it here ends the database session
    // while the application object still exists.
    g_firm.reset();
    return 0;
}
