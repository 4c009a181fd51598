#pragma once

#include "data/rules/trade_fixture.h"
#include "data/table/table.h"

namespace tav::test {

// The trade fixture with the goods tables open and a helper that adds products.
class GoodsTest : public TradeTest
{
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        open({&TDataFiler::VareRegister, &TDataFiler::VareTable2, &TDataFiler::VareTable,
              &TDataFiler::ButikkTable, &TDataFiler::ProsjektTable});
    }

    void addProduct(const QString& number, const QString& text, double stock, double cost, double price,
                    const QString& unit = u"stk"_s, const QString& internal = QString())
    {
        add(dm->VareRegister, [&](table::Table& t) {
            t.setValue(u"Varenr"_s, number);
            t.setValue(u"Tekst"_s, text);
            t.setValue(u"Interntekst"_s, internal);
            t.setValue(u"PaaLager"_s, stock);
            t.setValue(u"Kostpris"_s, cost);
            t.setValue(u"Utpris"_s, price);
            t.setValue(u"Enhet"_s, unit);
        });
    }

    // The stored stock of a product as another PC reads it.
    double storedStock(const QString& number)
    {
        table::Table& t = second().VareRegister;
        if (!t.isOpen()) {
            EXPECT_TRUE(tableops::openTable(t));
        }
        t.refresh();
        EXPECT_TRUE(t.locate({u"Varenr"_s}, {number})) << number.toStdString();
        return t.field(u"PaaLager"_s).asFloat();
    }
};

} // namespace tav::test
