/*
 * Gives a cable record its text key just before it is posted, so that sorting by SORTERING groups
 * terminals by cabinet, then component. The key comes from the record's own fields and one
 * program-wide order mode.
 */
#include "cablerules.h"

#include "data/datafiler.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

// Changing this rewrites no stored key; a record takes up the new order at its next post.
TerminalOrder g_order = TerminalOrder::TypeOrder;

constexpr int kPartWidth = 20;

} // namespace

TerminalOrder cableTerminalOrder()
{
    return g_order;
}

void setCableTerminalOrder(TerminalOrder order)
{
    g_order = order;
}

QString cableSortKey(const QString& cabinet, const QString& component, const QString& terminal, double order,
                     TerminalOrder mode)
{
    if (component == kCableRowMarker)
        return cabinet + u"   "_s;
    const QString prefix = (cabinet + u'.' + component).left(kPartWidth);
    QString key =
        (mode == TerminalOrder::TerminalNumber ? terminal : QString::number(qint64(order))).left(kPartWidth);
    if (key == kCableRowMarker)
        key = u"   "_s;
    // Zeros let text order follow number order: A1, K2 and 7 give A1.K2.007, ahead of A1.K2.010.
    // Longer numbers are not cut to three digits.
    return prefix + u'.' + key.rightJustified(3, u'0');
}

void applyCableSortKey(table::Table& kabel)
{
    const QString component = kabel.field(u"KOMPNR"_s).asString();
    if (component == kCableRowMarker) {
        kabel.setValue(u"SORTERNR"_s, -1);
    } else if (kabel.field(u"SORTERNR"_s).isNull()) {
        kabel.setValue(u"SORTERNR"_s, 0);
    }
    // Comes last because the key reads the SORTERNR filled in above.
    kabel.setValue(u"SORTERING"_s, cableSortKey(kabel.field(u"SKAPNR"_s).asString(), component,
                                                kabel.field(u"KLEMME"_s).asString(),
                                                kabel.field(u"SORTERNR"_s).asFloat(), g_order));
}

void installCableRules(TDataFiler& module)
{
    module.KabelTable.beforePost = [](table::Table& t) { applyCableSortKey(t); };
}

} // namespace tav::rules
