// The sum of every account over a year of postings, beside one GROUP BY on the same database.
// Usage: bench_accountsums [postings (TAV_BENCH_RECORDS or 150000)] [accounts (200)] [rounds (5)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.
// Stops with an error when a stored account differs in any bit from a walk over the postings.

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

// Every account as one walk of the cursor over the period's postings in the view's order gives it.
std::map<double, rules::AccountTally> walkedTallies(TDataFiler& dm)
{
    std::map<double, rules::AccountTally> tallies;
    table::Table& k = dm.KontoTable;
    for (k.first(); !k.eof(); k.next()) {
        const double n = k.field(u"KONTONR"_s).asFloat();
        tallies.emplace(n, rules::AccountTally(n, k.field(u"KONTOLIKVI"_s).asBoolean()));
    }
    table::Table& p = dm.PosteringTable;
    p.disableControls();
    for (p.first(); !p.eof(); p.next()) {
        const double in = p.field(u"KONTOINN"_s).asFloat(), out = p.field(u"KONTOUT"_s).asFloat();
        rules::Distribution shares{};
        for (size_t d = 0; d < shares.size(); ++d)
            shares[d] = p.field(u"FORDELING"_s + QString::number(d + 1)).asFloat();
        const double amount = p.field(u"POSTSUM"_s).asFloat(), vat = p.field(u"MVAPROSENT"_s).asFloat();
        // A posting with the same account on both sides reaches it once (add() takes both sides).
        const auto reach = [&](double account) {
            const auto it = tallies.find(account);
            if (it != tallies.end())
                it->second.add(in, out, amount, vat, shares);
        };
        reach(in);
        if (out != in)
            reach(out);
    }
    p.enableControls();
    return tallies;
}

// The number of accounts whose stored sums differ from the walk's in any bit.
int differingAccounts(TDataFiler& dm)
{
    const std::map<double, rules::AccountTally> want = walkedTallies(dm);
    int differ = 0;
    table::Table& k = dm.KontoTable;
    for (k.first(); !k.eof(); k.next()) {
        const rules::AccountTally& t = want.at(k.field(u"KONTONR"_s).asFloat());
        bool same = k.field(u"KONTOSUM"_s).asFloat() == t.balance();
        for (size_t d = 0; d < t.distribution().size(); ++d)
            same = same && k.field(u"FORDELING"_s + QString::number(d + 1)).asFloat() == t.distribution()[d];
        if (!same) {
            std::printf("account %.0f: stored %.17g, the walk gives %.17g\n", t.accountNumber(),
                        k.field(u"KONTOSUM"_s).asFloat(), t.balance());
            ++differ;
        }
    }
    return differ;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int records = qEnvironmentVariableIntValue("TAV_BENCH_RECORDS");
    const int postings = argc > 1 ? std::atoi(argv[1]) : records > 0 ? records : 150000;
    const int accounts = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    bench::BenchFirm firm;
    appState().periodFilter = u"DATO<='31.12.2011' AND DATO>='01.01.2011'"_s;
    TDataFiler& dm = firm.data();
    if (!firm.open({&dm.KontoTable, &dm.PosteringTable}))
        return 1;

    const double fillMs = bench::timedMs([&] { bench::loadPostings(dm, postings, accounts); });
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
    if (const int differ = differingAccounts(dm)) {
        std::printf("%d accounts differ from the walk over the postings\n", differ);
        return 1;
    }
    const double w = bench::median(walk), g = bench::median(raw);
    std::printf("SummerAlleKontoer %.1f ms, GROUP BY %.1f ms, ratio %.2fx (median of %d; %d accounts "
                "checked, all exactly as walked)\n",
                w, g, w / g, rounds, checked);
    return 0;
}
