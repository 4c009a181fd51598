#pragma once

#include "data/rules/cablerules.h"

#include "../time/payfixture.h"

namespace tav::test {

// The fields of a test row besides its cabinet, component and terminal.
struct CableRow
{
    QString to_cabinet = {}, to_component = {}, to_terminal = {};
    QString text = {}, cable = {}, colour = {};
    double word = 0;
    std::optional<double> order = {};
    double equipment = 0;
};

// The rules fixture with KABEL open, the terminal order at its start (type order) and the printer of
// the pay fixture; rows are added through the table's own rules.
class CableTest : public PayDataTest
{
protected:
    void SetUp() override
    {
        PayDataTest::SetUp();
        if (IsSkipped())
            return;
        rules::setCableTerminalOrder(rules::TerminalOrder::TypeOrder);
        ASSERT_TRUE(tableops::openTable(dm->KabelTable));
    }
    void TearDown() override
    {
        rules::setCableTerminalOrder(rules::TerminalOrder::TypeOrder);
        PayDataTest::TearDown();
    }

    // One row of cabinet, component and terminal, with the other fields as given.
    void row(const QString& cabinet, const QString& component, const QString& terminal,
             const CableRow& r = {})
    {
        add(dm->KabelTable, [&](table::Table& t) {
            t.setValue(u"SKAPNR"_s, cabinet);
            t.setValue(u"KOMPNR"_s, component);
            t.setValue(u"KLEMME"_s, terminal);
            t.setValue(u"TILSKAPNR"_s, r.to_cabinet);
            t.setValue(u"TILKOMPNR"_s, r.to_component);
            t.setValue(u"TILKLEMME"_s, r.to_terminal);
            t.setValue(u"TEKST"_s, r.text);
            t.setValue(u"KABELNR"_s, r.cable);
            t.setValue(u"FARGE"_s, r.colour);
            t.setValue(u"TYPENR"_s, r.word);
            t.setValue(u"UTSTYRNR"_s, r.equipment);
            if (r.order)
                t.setValue(u"SORTERNR"_s, *r.order);
        });
    }
    // A field of every row of the view, in its order.
    QStringList column(const QString& field)
    {
        QStringList values;
        dm->KabelTable.readInOrder(dm->KabelTable.isFiltered() ? dm->KabelTable.filter() : QString(), {field},
                                   [&](const std::vector<QVariant>& v) { values << v[0].toString(); });
        return values;
    }
};

} // namespace tav::test
