/*
 * Gives the project tests their shared ground: a fixed working year, short ways to add and find
 * projects, and the numbers the list currently shows. The helpers work on the one project table in
 * dm, so they share its filter, order and current record.
 */
#pragma once

#include "../time/payfixture.h"

#include "support/windowtest.h"

namespace tav::test {

// The pay fixture with projects and parts made through the tables' own rules, and scripted dialogs.
class ProjectsTest : public WindowTest<PayDataTest>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip in the base SetUp doesn't end this one, so it has to be tested for.
        if (IsSkipped())
            return;
        appState().workingYear = u"2026"_s;
    }

    // Fields left out keep these defaults; an empty QVariant stands for a field without a value.
    struct Project
    {
        QString name = u"Prosjekt"_s;
        QVariant department = {}, customer = {};
        QString initials = {};
        QVariant start = {}, end = {};
        double rest = 0, profit = 0, budget = 0;
    };
    void project(double number, const Project& p)
    {
        add(dm->ProsjektTable, [&](table::Table& t) {
            t.setValue(u"PROSJEKTNR"_s, number);
            t.setValue(u"PROSNAVN"_s, p.name);
            t.setValue(u"TYPE2"_s, p.department);
            t.setValue(u"NR"_s, p.customer);
            t.setValue(u"INITIALER"_s, p.initials);
            t.setValue(u"DATOSTART"_s, p.start);
            t.setValue(u"DATOSLUTT"_s, p.end);
            t.setValue(u"REST"_s, p.rest);
            t.setValue(u"FORTJENEST"_s, p.profit);
            t.setValue(u"CALFORTJEN"_s, p.budget);
        });
    }
    // The project numbers the list shows, in its order.
    QList<int> shown()
    {
        QList<int> numbers;
        table::Table& t = dm->ProsjektTable;
        // The row is put back afterwards, so that a test can look at the list between two steps
        // that depend on the current project.
        const int row = t.currentRow();
        for (int r = 0; r < t.recordCount(); ++r)
            numbers << t.valueAt(r, t.field(u"PROSJEKTNR"_s).index()).toInt();
        if (row >= 0)
            t.moveTo(row);
        return numbers;
    }
    bool gotoProject(double number) { return dm->ProsjektTable.locate({u"PROSJEKTNR"_s}, {number}); }
};

} // namespace tav::test
