#include "postingsfill.h"

#include "data/datafiler.h"
#include "data/table/transaction.h"

#include <QDateTime>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace tav::bench {

void fillPostings(TDataFiler& dm, int postings, int accounts)
{
    table::Table& k = dm.KontoTable;
    table::Table& p = dm.PosteringTable;
    {
        table::Transaction guard(k);
        for (int a = 0; a < accounts; ++a) {
            k.append();
            k.setValue(u"KONTONR"_s, 1000.0 + a * 10);
            k.setValue(u"KONTOLIKVI"_s, a % 20 == 0);
            k.post();
        }
        guard.commit();
    }
    QRandomGenerator random(42);
    table::Transaction guard(p);
    for (int i = 0; i < postings; ++i) {
        p.append();
        // Two years, so the period filter leaves half of them out.
        p.setValue(u"DATO"_s, QDateTime(QDate(2010, 1, 1).addDays(random.bounded(730)), QTime(0, 0)));
        p.setValue(u"NR"_s, double(1 + random.bounded(2000)));
        p.setValue(u"NAVN"_s, u"Firma %1 Bygg & Sønn"_s.arg(random.bounded(2000)));
        p.setValue(u"POSTTEKST"_s, u"Faktura %1 for arbeid og materiell"_s.arg(i));
        p.setValue(u"POSTSUM"_s, random.bounded(100000) / 100.0);
        p.setValue(u"MVAPROSENT"_s, 25.0);
        p.setValue(u"KONTOINN"_s, 1000.0 + random.bounded(accounts) * 10);
        p.setValue(u"KONTOUT"_s, 1000.0 + random.bounded(accounts) * 10);
        for (int d = 1; d <= 8; ++d)
            p.setValue(u"FORDELING"_s + QString::number(d), random.bounded(1000) / 10.0);
        p.post();
    }
    guard.commit();
}

} // namespace tav::bench
