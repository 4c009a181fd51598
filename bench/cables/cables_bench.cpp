// The cable register on a large table: re-keying every row, adding a component with its terminals and
// the terminal list print to PDF, each beside raw SQL doing the same work: the same per-row writes in
// one transaction, and for the print one query over the same rows printed as plain lines.
// Usage: bench_cables [rows (50000)] [rounds (3)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.

#include "cables/componentimport.h"
#include "cables/terminalprint.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/cablerules.h"
#include "data/table/connection.h"
#include "data/table/transaction.h"
#include "print/pdfdestination.h"
#include "print/prnproc.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"

#include <QGuiApplication>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tav;

namespace {

constexpr int kTerminalsPerComponent = 64;

QString q(const QString& name)
{
    return table::Connection::quote(name);
}

// Cabinets of 20 components of 64 terminals, each terminal wired to the next component.
void fill(table::Table& kabel, int rows)
{
    table::Transaction guard(kabel);
    for (int i = 0; i < rows; ++i) {
        const int component = i / kTerminalsPerComponent;
        const int terminal = i % kTerminalsPerComponent;
        kabel.append();
        kabel.setValue(u"SKAPNR"_s, u"S%1"_s.arg(component / 20));
        kabel.setValue(u"KOMPNR"_s, u"K%1"_s.arg(component));
        kabel.setValue(u"KLEMME"_s, terminal == 0 ? u"#"_s : QString::number(terminal));
        kabel.setValue(u"TILSKAPNR"_s, u"S%1"_s.arg((component + 1) / 20));
        kabel.setValue(u"TILKOMPNR"_s, u"K%1"_s.arg(component + 1));
        kabel.setValue(u"TILKLEMME"_s, QString::number(terminal));
        kabel.setValue(u"KABELNR"_s, u"W%1"_s.arg(component));
        kabel.setValue(u"FARGE"_s, terminal % 2 ? u"RØD"_s : u"BLÅ"_s);
        kabel.setValue(u"TEKST"_s, u"Klemme %1 på komponent %2"_s.arg(terminal).arg(component));
        kabel.setValue(u"TYPENR"_s, double(2 + (1 << 9)));
        // The library order runs against the terminal numbers, so each terminal order gives new keys.
        kabel.setValue(u"SORTERNR"_s, double(kTerminalsPerComponent - terminal));
        kabel.post();
    }
    guard.commit();
}

// The sort keys recomputed from one query and written back row by row in one transaction.
void rawRekey(table::Table& kabel, rules::TerminalOrder mode)
{
    table::Connection& c = kabel.connection();
    const QString from = c.qualified(kabel.tableName());
    struct Row
    {
        qint64 id;
        QString cabinet, component, terminal;
        double order;
    };
    std::vector<Row> rows;
    c.run(u"SELECT "_s + q(u"tav_id"_s) + u", "_s + q(u"SKAPNR"_s) + u", "_s + q(u"KOMPNR"_s) + u", "_s +
              q(u"KLEMME"_s) + u", "_s + q(u"SORTERNR"_s) + u" FROM "_s + from,
          {}, [&](const QSqlQuery& r) {
              rows.push_back({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(),
                              r.value(3).toString(), r.value(4).toDouble()});
          });
    const QString update = u"UPDATE "_s + from + u" SET "_s + q(u"SORTERING"_s) + u" = ?, "_s +
                           q(u"SORTERNR"_s) + u" = ? WHERE "_s + q(u"tav_id"_s) + u" = ?"_s;
    c.begin();
    for (const Row& r : rows)
        c.run(update, {rules::cableSortKey(r.cabinet, r.component, r.terminal, r.order, mode).left(20),
                       r.order, r.id});
    c.commit();
}

// The component row and its terminals as plain INSERTs in one transaction.
void rawComponent(table::Table& kabel, const QString& component)
{
    table::Connection& c = kabel.connection();
    const QString insert = u"INSERT INTO "_s + c.qualified(kabel.tableName()) + u" ("_s +
                           QStringList{q(u"SKAPNR"_s),  q(u"KOMPNR"_s),   q(u"KLEMME"_s),
                                       q(u"KABELNR"_s), q(u"SORTERNR"_s), q(u"SORTERING"_s)}
                               .join(u", "_s) +
                           u") VALUES (?, ?, ?, ?, ?, ?)"_s;
    c.begin();
    for (int i = 0; i <= kTerminalsPerComponent; ++i) {
        const QString terminal = i == 0 ? u"#"_s : QString::number(i);
        c.run(insert,
              {u"NY"_s, component, terminal, u"W99"_s, double(i),
               rules::cableSortKey(u"NY"_s, component, terminal, i, rules::TerminalOrder::TypeOrder)});
    }
    c.commit();
}

// Every row from one query, printed as one plain line each through the list printer.
void rawPrint(table::Table& kabel)
{
    table::Connection& c = kabel.connection();
    Prnproc& p = prnproc();
    p.SetupPrinter();
    p.BeginList(u"Bench"_s, u"S0"_s);
    p.PrintPageHeader();
    c.run(u"SELECT "_s + q(u"KLEMME"_s) + u", "_s + q(u"TILSKAPNR"_s) + u", "_s + q(u"TILKOMPNR"_s) +
              u", "_s + q(u"TILKLEMME"_s) + u", "_s + q(u"TEKST"_s) + u", "_s + q(u"KABELNR"_s) + u", "_s +
              q(u"FARGE"_s) + u" FROM "_s + c.qualified(kabel.tableName()) + u" ORDER BY "_s +
              q(u"SORTERING"_s),
          {}, [&](const QSqlQuery& r) {
              if (!p.PrintLine(r.value(0).toString() + u"  "_s + r.value(1).toString() + u"."_s +
                               r.value(2).toString() + u"."_s + r.value(3).toString() + u"  "_s +
                               r.value(4).toString() + u"  "_s + r.value(5).toString() + u"  "_s +
                               r.value(6).toString()))
                  p.NewListPage();
          });
    p.EndList();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    bench::BenchFirm firm;
    TDataFiler& dm = firm.data();
    table::Table& kabel = dm.KabelTable;
    if (!firm.open({&kabel}))
        return 1;
    settings().writeString(u"Skriver_VisDialog"_s, u"1"_s);
    PdfDestination pdf(firm.path(u"klemmer.pdf"_s), 300);
    setPrintDestination(&pdf);

    const double fillMs = bench::timedMs([&] { fill(kabel, rows); });
    std::printf("%s: %d cable rows written in %.1f s\n", firm.backendName(), rows, fillMs / 1000.0);
    kabel.setIndexName(u"SORTERING"_s);

    // Ours keys by terminal number, raw SQL back by type order: each side writes every row each round
    // but the rows where both orders give the same key.
    bench::Comparison rekey{"re-keying every row", {}, {}};
    for (int r = 0; r < rounds; ++r) {
        rekey.time(
            [&] {
                rules::setCableTerminalOrder(rules::TerminalOrder::TerminalNumber);
                std::printf("re-keying wrote %d of %d rows\n", cables::rekeyCables(kabel), rows);
            },
            [&] { rawRekey(kabel, rules::TerminalOrder::TypeOrder); });
    }
    rekey.report();

    cables::ComponentLibrary library;
    cables::ComponentLibrary::Type type{u"BENK"_s, {}};
    for (int i = 1; i <= kTerminalsPerComponent; ++i)
        type.lines << u">"_s + QString::number(i);
    library.types.push_back(type);
    bench::Comparison component{"adding a component of 64 terminals", {}, {}};
    for (int r = 0; r < std::max(rounds, 10); ++r) {
        cables::ComponentRequest request{.type = u"BENK"_s,
                                         .cabinet = u"NY"_s,
                                         .component = u"B%1"_s.arg(r),
                                         .cableNumber = u"W99"_s,
                                         .runningAddress = true,
                                         .startAddress = u"100"_s};
        component.time([&] { cables::addComponent(kabel, library, request); },
                       [&] { rawComponent(kabel, u"R%1"_s.arg(r)); });
    }
    component.report();

    // The whole table as one range: every row printed with its symbol, colour bar and buses.
    bench::Comparison print{"terminal print of every row to PDF", {}, {}};
    for (int r = 0; r < rounds; ++r)
        print.time(
            [&] {
                cables::printTerminalList(kabel, {u"S0"_s, u"K0"_s, true, true});
            },
            [&] { rawPrint(kabel); });
    print.report("raw SQL, plain lines");
    setPrintDestination(nullptr);
    return 0;
}
