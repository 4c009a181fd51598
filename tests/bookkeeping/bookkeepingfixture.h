/*
 * Gives the bookkeeping tests their common ground: SetUp fixes the working year and opens the
 * tables, addPosting writes one posting, and the macro runs a suite against both SQLite and
 * Postgres. The period is fixed at 2011, so a posting meant to fall outside it needs another year.
 */
#pragma once

#include "data/rules/trade_fixture.h"

#include <QDateTime>

namespace tav::test {

// Data modules with the accounts, postings and company tables open and the working year 2011.
class BookkeepingWindowTest : public TradeTest
{
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is checked here before
        // the tables are opened.
        if (IsSkipped())
            return;
        appState().workingYear = u"2011"_s;
        appState().periodStart = u"01.01.2011"_s;
        appState().periodEnd = u"31.12.2011"_s;
        appState().periodFilter = u"DATO<='31.12.2011' AND DATO>='01.01.2011'"_s;
        open({&TDataFiler::KontoTable, &TDataFiler::PosteringTable, &TDataFiler::FirmaTable});
    }
    // Filled by position: the amount leaves account out and enters account in. Department shares
    // are set afterwards.
    struct Posting
    {
        QDate date;
        double company = 0;
        QString name;
        double out = 0;
        double in = 0;
        double amount = 0;
        QString text;
    };
    void addPosting(const Posting& p)
    {
        add(dm->PosteringTable, [&](table::Table& t) {
            t.setValue(u"DATO"_s, QDateTime(p.date, QTime(0, 0)));
            t.setValue(u"NR"_s, p.company);
            t.setValue(u"NAVN"_s, p.name);
            t.setValue(u"KONTOUT"_s, p.out);
            t.setValue(u"KONTOINN"_s, p.in);
            t.setValue(u"POSTSUM"_s, p.amount);
            t.setValue(u"POSTTEKST"_s, p.text);
        });
    }
    int count() { return dm->PosteringTable.recordCount(); }
};

#define TAV_BOOKKEEPING_STORES(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite,                                                                  \
                             ::testing::Values(tav::test::Backend::Sqlite, tav::test::Backend::Postgres),    \
                             tav::test::backendName)

} // namespace tav::test
