// The project list print and the project list with accounts (without recompute) into a PDF, and the
// search for a name near the end of the list, on a firm of 2,000 projects with five parts each, each
// beside one SQL query that reads the same columns.
// Usage: bench_projects [projects (2000)] [rounds (3)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.
// Neither print reads the hours, so the hours of the generated firm are left out here.

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "print/pdfdestination.h"
#include "projects/projectaccounts.h"
#include "projects/projectlistprint.h"
#include "projects/projectsearch.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"

#include <QGuiApplication>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tav;

namespace {

void fill(TDataFiler& dm, int projects)
{
    table::Table& p = dm.ProsjektTable;
    table::Transaction guard(p);
    for (int i = 1; i <= projects; ++i) {
        p.append();
        p.setValue(u"PROSJEKTNR"_s, double(i));
        p.setValue(u"PROSNAVN"_s, u"Anlegg %1 for kunde %2"_s.arg(i).arg(i % 97));
        for (const QString& f : {u"SUMTIMER"_s, u"CALTIMER"_s, u"SUMVARER"_s, u"SUMDIVERSE"_s,
                                 u"SUMFAKTURA"_s, u"KOSTPRIS"_s, u"UTFAKTURER"_s, u"REST"_s, u"FORTJENEST"_s})
            p.setValue(f, double(i % 1000) * 3.5);
        p.post();
    }
    guard.commit();
}

// The columns both reports read, from one query in number order.
double rawRead(table::Table& projects)
{
    table::Connection& c = projects.connection();
    QStringList columns;
    for (const QString& f :
         {u"PROSJEKTNR"_s, u"PROSNAVN"_s, u"SUMTIMER"_s, u"CALTIMER"_s, u"SUMVARER"_s, u"SUMDIVERSE"_s,
          u"SUMFAKTURA"_s, u"KOSTPRIS"_s, u"UTFAKTURER"_s, u"REST"_s, u"FORTJENEST"_s})
        columns << table::Connection::quote(f);
    double sum = 0;
    c.run(u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + c.qualified(projects.tableName()) +
              u" ORDER BY "_s + columns.front(),
          {}, [&](const QSqlQuery& r) {
              sum += r.value(0).toDouble() + r.value(1).toString().size();
              for (int i = 2; i < 11; ++i)
                  sum += r.value(i).toDouble();
          });
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int projects = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    bench::BenchFirm firm;
    settings().writeString(u"Skriver_VisDialog"_s, u"1"_s);
    settings().writeString(u"Firma_Navn"_s, u"Elektro Bench AS"_s);
    TDataFiler& dm = firm.data();
    if (!firm.open({&dm.ProsjektTable, &dm.SystemTable, &dm.OrdreTable}))
        return 1;
    fill(dm, projects);
    table::Table& p = dm.ProsjektTable;
    if (!tableops::setIndex(p, u"PROSJEKTNR"_s))
        return 1;
    std::printf("%s: %d projects\n", firm.backendName(), projects);

    PdfDestination pdf(firm.path(u"liste.pdf"_s), 300);
    setPrintDestination(&pdf);
    bench::Comparison list{"project list print (PDF)", {}, {}};
    bench::Comparison accounts{"project list with accounts (PDF)", {}, {}};
    bench::Comparison search{"search for a name near the end", {}, {}};
    const QString needle = u"ANLEGG %1 FOR"_s.arg(projects - 2);
    for (int r = 0; r < rounds; ++r) {
        list.time([&] { printProjectList(p); }, [&] { rawRead(p); });
        accounts.ours.push_back(bench::timedMs([&] { printProjectListAccounts(dm, false); }));
        accounts.raw.push_back(list.raw.back());
        search.time([&] { searchProjects(p, needle, ProjectSearchStart::First); }, [&] { rawRead(p); });
    }
    setPrintDestination(nullptr);
    for (const bench::Comparison* c : {&list, &accounts, &search})
        c->report("one query");
    return 0;
}
