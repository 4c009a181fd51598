// The sum of every account over a year of postings, beside one GROUP BY on the same database.
// Usage: bench_accountsums [postings (150000)] [accounts (200)] [rounds (5)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.

#include "core/appstate.h"
#include "data/datafiler.h"
#include "data/rules/accountsums.h"
#include "data/table/connection.h"
#include "data/tableoperations.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"

#include "postingsfill.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tav;

namespace {

struct Sums
{
    double balance = 0;
    double shares[8] = {};
};

// One statement: every posting once as an in-posting and once, negated, as an out-posting.
std::map<double, Sums> groupBy(table::Table& postings)
{
    table::Connection& c = postings.connection();
    const auto q = [](const char16_t* name) { return table::Connection::quote(QString::fromUtf16(name)); };
    QString shares, negated, sums;
    for (int d = 1; d <= 8; ++d) {
        const QString f = table::Connection::quote(u"FORDELING"_s + QString::number(d));
        shares += u", "_s + f;
        negated += u", -"_s + f;
        sums += u", SUM("_s + f + u")"_s;
    }
    const QString from = c.qualified(postings.tableName());
    const QString where = u" WHERE "_s + q(u"DATO") + u" >= ? AND "_s + q(u"DATO") + u" < ?"_s;
    const QString sql = u"SELECT k, SUM(s)"_s + sums + u" FROM (SELECT "_s + q(u"KONTOINN") + u" AS k, "_s +
                        q(u"POSTSUM") + u" AS s"_s + shares + u" FROM "_s + from + where +
                        u" UNION ALL SELECT "_s + q(u"KONTOUT") + u", -"_s + q(u"POSTSUM") + negated +
                        u" FROM "_s + from + where + u") AS u GROUP BY k"_s;
    const QString lo = u"2011-01-01"_s, hi = u"2012-01-01"_s;
    std::map<double, Sums> result;
    c.run(sql, {lo, hi, lo, hi}, [&](const QSqlQuery& r) {
        Sums& s = result[r.value(0).toDouble()];
        s.balance = r.value(1).toDouble();
        for (int d = 0; d < 8; ++d)
            s.shares[d] = r.value(2 + d).toDouble();
    });
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int postings = argc > 1 ? std::atoi(argv[1]) : 150000;
    const int accounts = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    bench::BenchFirm firm;
    appState().periodFilter = u"DATO<='31.12.2011' AND DATO>='01.01.2011'"_s;
    TDataFiler& dm = firm.data();
    if (!firm.open({&dm.KontoTable, &dm.PosteringTable}))
        return 1;

    const double fillMs = bench::timedMs([&] { bench::fillPostings(dm, postings, accounts); });
    std::printf("%s: %d postings, %d accounts written in %.1f s\n", firm.backendName(), postings, accounts,
                fillMs / 1000.0);

    std::vector<double> walk, raw;
    std::map<double, Sums> grouped;
    for (int r = 0; r < rounds; ++r) {
        // Each round starts unfiltered, so the sum pays for applying the period filter too.
        dm.PosteringTable.setFiltered(false);
        bool summed = false;
        walk.push_back(bench::timedMs([&] { summed = rules::SummerAlleKontoer(dm); }));
        if (!summed)
            return 1;
        raw.push_back(bench::timedMs([&] { grouped = groupBy(dm.PosteringTable); }));
    }

    // The plain accounts agree with the GROUP BY (up to the order of additions).
    int checked = 0;
    for (dm.KontoTable.first(); !dm.KontoTable.eof(); dm.KontoTable.next()) {
        if (dm.KontoTable.field(u"KONTOLIKVI"_s).asBoolean())
            continue;
        const Sums& s = grouped[dm.KontoTable.field(u"KONTONR"_s).asFloat()];
        if (std::abs(s.balance - dm.KontoTable.field(u"KONTOSUM"_s).asFloat()) > 1e-6 ||
            std::abs(s.shares[0] - dm.KontoTable.field(u"FORDELING1"_s).asFloat()) > 1e-6) {
            std::printf("account %.0f differs\n", dm.KontoTable.field(u"KONTONR"_s).asFloat());
            return 1;
        }
        ++checked;
    }
    const double w = bench::median(walk), g = bench::median(raw);
    std::printf(
        "SummerAlleKontoer %.1f ms, GROUP BY %.1f ms, ratio %.2fx (median of %d; %d accounts checked)\n", w,
        g, w / g, rounds, checked);
    return 0;
}
