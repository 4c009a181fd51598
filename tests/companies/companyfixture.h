#pragma once

#include "data/rules/companyrules.h"
#include "data/rules/trade_fixture.h"

namespace tav::test {

// Data modules with the company, contact and posting tables open; the type question not yet asked.
class CompanyTest : public TradeTest
{
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        rules::companyInsertState() = rules::CompanyInsertState();
        openCompanies(*dm);
    }
    void openCompanies(TDataFiler& module)
    {
        open(module, {&TDataFiler::FirmaTable, &TDataFiler::KontaktTable, &TDataFiler::PosteringTable});
    }

    // A company as stored: inserted as an importer does, then given its number, kinds and name.
    void seed(int number, bool customer, bool supplier, const QString& name = QString())
    {
        rules::importNextCompany();
        add(dm->FirmaTable, [&](table::Table& t) {
            t.setValue(u"Nr"_s, number);
            t.setValue(u"Kunde"_s, customer);
            t.setValue(u"Leverandor"_s, supplier);
            t.setValue(u"Navn"_s, name.isEmpty() ? u"Firma "_s + QString::number(number) : name);
        });
    }
    // Answers "Registrer nytt firma" with the first (customer) or second (supplier) kind.
    void chooseKind(bool customer) { script.answer(0, QString(), {{u"choice"_s, customer ? 0 : 1}}); }
    // A new company through the insert rules, saved; its number.
    int insertNew(bool customer, TDataFiler* module = nullptr)
    {
        TDataFiler& m = module ? *module : *dm;
        chooseKind(customer);
        EXPECT_TRUE(tableops::insertRecord(m.FirmaTable));
        EXPECT_TRUE(tableops::saveRecord(m.FirmaTable));
        return m.FirmaTable.field(u"Nr"_s).asInteger();
    }
    void addContact(const QString& name)
    {
        add(dm->KontaktTable, [&](table::Table& t) { t.setValue(u"Kontakt"_s, name); });
    }
    void addPosting(int company, double amount, double type)
    {
        add(dm->PosteringTable, [&](table::Table& t) {
            t.setValue(u"NR"_s, double(company));
            t.setValue(u"POSTSUM"_s, amount);
            t.setValue(u"POSTTYPE"_s, type);
        });
    }
    bool gotoCompany(int number, TDataFiler* module = nullptr)
    {
        TDataFiler& m = module ? *module : *dm;
        return m.FirmaTable.locate({u"Nr"_s}, {number});
    }
};

#define TAV_COMPANY_STORES(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite,                                                                  \
                             ::testing::Values(tav::test::Backend::Sqlite, tav::test::Backend::Postgres),    \
                             tav::test::backendName)

} // namespace tav::test
