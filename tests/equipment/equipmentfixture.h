#pragma once

#include "../projects/projectsfixture.h"

#include "data/rules/ownview.h"

namespace tav::test {

// The projects fixture with equipment items and companies, and a count of the runs of the equipment
// table's after-scroll rule (the standard jobs following the current item).
class EquipmentTest : public ProjectsTest
{
protected:
    void SetUp() override
    {
        ProjectsTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(tableops::openTable(dm->KontoTable));
        ASSERT_TRUE(tableops::openTable(dm->BildeTable));
    }

    struct Item
    {
        QString name = u"Komponent"_s;
        double owner = 0, part = 0;
        double supplier = 0;
        QString supplierName = {};
    };
    void item(double number, const Item& i)
    {
        add(dm->Utstyrtable, [&](table::Table& t) {
            t.setValue(u"UTSTYRNR"_s, number);
            t.setValue(u"KOMPONENT"_s, i.name);
            t.setValue(u"LINKUTSTYR"_s, i.owner);
            t.setValue(u"LINKDEL"_s, i.part);
            t.setValue(u"NR"_s, i.supplier);
            t.setValue(u"NAVN"_s, i.supplierName);
        });
    }
    void job(double equipment, double number)
    {
        auto jobs = rules::openOwnView(dm->JobbTable, QString(), {}, true);
        ASSERT_TRUE(jobs->append());
        jobs->setValue(u"UTSTYRNR"_s, equipment);
        jobs->setValue(u"JOBB"_s, number);
        ASSERT_TRUE(jobs->post());
        dm->JobbTable.refresh();
    }
    // A company written beside the register's rules, with the number given.
    void company(int number, const QString& name)
    {
        auto companies = rules::openOwnView(dm->FirmaTable, QString(), {}, true);
        ASSERT_TRUE(companies->append());
        companies->setValue(u"Nr"_s, number);
        companies->setValue(u"Navn"_s, name);
        ASSERT_TRUE(companies->post());
        dm->FirmaTable.refresh();
    }
    bool gotoItem(double number) { return dm->Utstyrtable.locate({u"UTSTYRNR"_s}, {number}); }
    // The numbers the equipment list shows, in its order; the cursor stays.
    QList<int> shownItems()
    {
        table::Table& t = dm->Utstyrtable;
        QList<int> numbers;
        for (int r = 0; r < t.recordCount(); ++r)
            numbers << t.valueAt(r, t.field(u"UTSTYRNR"_s).index()).toInt();
        return numbers;
    }
    // The numbers of the standard jobs the job list shows.
    QList<int> shownJobs()
    {
        table::Table& t = dm->JobbTable;
        QList<int> numbers;
        for (int r = 0; r < t.recordCount(); ++r)
            numbers << t.valueAt(r, t.field(u"JOBB"_s).index()).toInt();
        return numbers;
    }
    // Counts the after-scroll rule's runs from now on.
    void countScrollRule()
    {
        scrollRuns = 0;
        if (!jobRule)
            jobRule = dm->Utstyrtable.afterScroll;
        dm->Utstyrtable.afterScroll = [this](table::Table& t) {
            ++scrollRuns;
            jobRule(t);
        };
    }

    int scrollRuns = 0;
    std::function<void(table::Table&)> jobRule;
};

} // namespace tav::test
