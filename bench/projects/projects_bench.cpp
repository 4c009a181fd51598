// The project list print and the project list with accounts (without recompute) into a PDF, and the
// search for a name near the end of the list, on a firm of 2,000 projects with five parts each, each
// beside one SQL query that reads the same columns.
// Usage: bench_projects [projects (2000)] [rounds (3)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.
// Neither print reads the hours, so the hours of the generated firm are left out here.

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/session.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "print/pdfdestination.h"
#include "projects/projectaccounts.h"
#include "projects/projectlistprint.h"
#include "projects/projectsearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tav;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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

struct Pair
{
    const char* name;
    std::vector<double> ours, raw;
};

void report(const Pair& p)
{
    const double a = median(p.ours), b = median(p.raw);
    std::printf("%-34s %9.1f ms   one query %9.1f ms   ratio %.2fx\n", p.name, a, b, a / b);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int projects = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + u"/share"_s).toUtf8());
    settings().reset();
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    settings().writeString(u"Skriver_VisDialog"_s, u"1"_s);
    settings().writeString(u"Firma_Navn"_s, u"Elektro Bench AS"_s);

    table::Session session;
    const QString root = home.filePath(u"db"_s);
    QDir().mkpath(root + u"/ff2"_s);
    session.setAliasFolder(root);
    const bool pg = !qEnvironmentVariableIsEmpty("TAV_TEST_PG");
    if (pg) {
        session.setProtocol(table::Protocol::TcpIp);
        session.setServer(qEnvironmentVariable("TAV_TEST_PG"));
        session.setSchemaPrefix(u"tavbench_"_s + QUuid::createUuid().toString(QUuid::Id128).left(10));
    } else {
        session.setProtocol(table::Protocol::SingleUser);
    }
    session.connect();
    session.addAlias(u"Tavlorinken"_s, root + u"/ff2"_s);
    TDataFiler dm(session);
    for (table::Table* t : {&dm.ProsjektTable, &dm.SystemTable, &dm.OrdreTable})
        if (!tableops::openTable(*t))
            return 1;
    fill(dm, projects);
    table::Table& p = dm.ProsjektTable;
    if (!tableops::setIndex(p, u"PROSJEKTNR"_s))
        return 1;
    std::printf("%s: %d projects\n", pg ? "PostgreSQL" : "SQLite", projects);

    PdfDestination pdf(home.filePath(u"liste.pdf"_s), 300);
    setPrintDestination(&pdf);
    Pair list{"project list print (PDF)", {}, {}};
    Pair accounts{"project list with accounts (PDF)", {}, {}};
    Pair search{"search for a name near the end", {}, {}};
    const QString needle = u"ANLEGG %1 FOR"_s.arg(projects - 2);
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        timer.restart();
        printProjectList(p);
        list.ours.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        rawRead(p);
        list.raw.push_back(timer.nsecsElapsed() / 1e6);
        accounts.raw.push_back(list.raw.back());

        timer.restart();
        printProjectListAccounts(dm, false);
        accounts.ours.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        searchProjects(p, needle, ProjectSearchStart::First);
        search.ours.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        rawRead(p);
        search.raw.push_back(timer.nsecsElapsed() / 1e6);
    }
    setPrintDestination(nullptr);
    for (const Pair* pair : {&list, &accounts, &search})
        report(*pair);
    return 0;
}
