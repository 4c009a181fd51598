// A program that saves hours records through the data module and its hours rules, one after another,
// and writes "lagret <n>" on standard output once record n is saved; the crash test kills it at a random
// moment. Usage: hours_writer sqlite|postgres <root> <schema prefix> <first n>
// Record n carries "krasj-<n>" in TEKST and 07:30 to 15:30 on a Monday, which the rules make 7.5 hours.
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/timecalc.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "support/testdatabase.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tav;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    const auto backend = args.at(1) == u"postgres" ? test::Backend::Postgres : test::Backend::Sqlite;
    qint64 n = args.at(4).toLongLong();
    settings().setUserName(QStringLiteral("KRASJ"));
    rules::WorkTimeSettings& work = rules::workTimeSettings();
    work = rules::WorkTimeSettings();
    work.pauseStart[0] = QStringLiteral("11:30");
    work.pauseMinutes[0] = 30;
    work.dayEnd = QStringLiteral("15:30");
    try {
        auto session = test::openTestSession(backend, args.at(2), args.at(3));
        TDataFiler dm(*session);
        table::Table& hours = dm.TidTable;
        if (!tableops::openTable(hours))
            return 1;
        for (;; ++n) {
            if (!hours.append())
                return 1;
            hours.setValue(QStringLiteral("DATO"), QDateTime(QDate(2010, 5, 3), QTime(0, 0)));
            hours.setValue(QStringLiteral("FRA"), QStringLiteral("730"));
            hours.setValue(QStringLiteral("TIL"), QStringLiteral("1530"));
            hours.setValue(QStringLiteral("INITIALER"), QStringLiteral("KRJ"));
            hours.setValue(QStringLiteral("TEKST"), QStringLiteral("krasj-%1").arg(n));
            if (!hours.post())
                return 1;
            std::printf("lagret %lld\n", static_cast<long long>(n));
            std::fflush(stdout);
        }
    } catch (const table::TableError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(e.message()), qPrintable(e.detail()));
        return 1;
    }
}
