/*
 * Adds hours records to the pay fixture's tables for the statistics tests, from a struct in which
 * a test names just the fields it needs.
 */
#pragma once

#include "../time/payfixture.h"

namespace tav::test {

// The pay fixture's tables, employees and printer, with hours records of every field the statistics read.
class StatisticsTest : public PayDataTest
{
protected:
    // Designated initializers must follow the order of the members, so moving a member breaks the
    // tests that name several. The defaults describe a record of OLA without hours.
    struct Entry
    {
        QString initials = u"OLA"_s;
        double normal = 0, half = 0, full = 0;
        int department = 0;
        int type = 0;
        bool away = false;
        double project = 0;
        QString text = {};
    };
    void entry(const QDateTime& date, const Entry& e)
    {
        add(dm->TidTable, [&](table::Table& t) {
            t.setValue(u"DATO"_s, date);
            t.setValue(u"INITIALER"_s, e.initials);
            t.setValue(u"TIMER"_s, e.normal);
            t.setValue(u"OVERTID_50"_s, e.half);
            // The member full goes into OVERTID_10, and half into OVERTID_50 above.
            t.setValue(u"OVERTID_10"_s, e.full);
            t.setValue(u"TIMETYPE2"_s, e.department);
            t.setValue(u"TYPE"_s, e.type);
            t.setValue(u"EKSTERN"_s, e.away);
            t.setValue(u"PROSJEKTNR"_s, e.project);
            t.setValue(u"TEKST"_s, e.text);
        });
    }
};

} // namespace tav::test
