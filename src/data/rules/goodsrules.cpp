/*
 * Fills in starting values for new withdrawals, products, shop sales and pictures, and computes
 * the amount of a withdrawal or sale just before it is saved. The functions run as table handlers
 * once they are installed. Saving a withdrawal also writes its project, part, equipment and
 * department to the shared last-entry memory, where the next new withdrawal picks them up.
 */
#include "goodsrules.h"

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/table.h"
#include "lastentry.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

QDateTime today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

double openValue(const Table& t, const QString& field)
{
    return t.isOpen() ? t.field(field).asFloat() : 0.0;
}

} // namespace

void goodsNewRecord(Table& t)
{
    const LastEntry& last = lastEntry();
    t.setValue(u"DATO"_s, today());
    t.setValue(u"PROSJEKTNR"_s, last.project);
    t.setValue(u"SYSTEMNR"_s, last.part);
    t.setValue(u"UTSTYRNR"_s, last.equipment);
    t.setValue(u"UTSTYRDEL"_s, last.equipmentPart);
    t.setValue(u"AVLEST"_s, false);
    t.setValue(u"TILLEGG"_s, false);
    t.setValue(u"TIMETYPE2"_s, last.department);
}

void goodsBeforePost(Table& t)
{
    // Recomputed at each save, so a TOTAL set by other means is overwritten: a SUM of 12.5 and an
    // ANTALL of 4 give 50.
    t.setValue(u"TOTAL"_s, t.field(u"SUM"_s).asFloat() * t.field(u"ANTALL"_s).asFloat());
    LastEntry& last = lastEntry();
    // Project and part are remembered as whole numbers; the equipment number keeps its decimals.
    last.project = std::round(t.field(u"PROSJEKTNR"_s).asFloat());
    last.part = std::round(t.field(u"SYSTEMNR"_s).asFloat());
    last.equipment = t.field(u"UTSTYRNR"_s).asFloat();
    last.department = t.field(u"TIMETYPE2"_s).asInteger();
}

void productNewRecord(Table& t)
{
    for (const QString& flag : {u"Arbeid"_s, u"IBestilling"_s, u"ToEnheter"_s, u"Egenproduksjon"_s})
        t.setValue(flag, false);
    t.setValue(u"Variabel"_s, 0.0);
    t.setValue(u"Flagg"_s, 0);
    t.setValue(u"PaaslagProsent"_s, true);
}

void shopSaleNewRecord(Table& t)
{
    t.setValue(u"Transnr"_s, 0);
    t.setValue(u"Dato"_s, QDateTime::currentDateTime());
    t.setValue(u"Antall"_s, 1.0);
    t.setValue(u"INITIALER"_s, settings().userName().toUpper());
    t.setValue(u"Avdeling"_s, 0);
}

void shopSaleBeforePost(Table& t)
{
    t.setValue(u"Sum"_s, t.field(u"Pris"_s).asFloat() * t.field(u"Antall"_s).asFloat());
}

bool filtersOnCompany(const QString& filterText)
{
    // A field name is a whole word: "NR" preceded by a letter, digit or "_" is another field.
    static const QRegularExpression company(u"(?<![\\w])NR\\s*="_s,
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    // "NR = 5" and "(nr=5)" match. "REGNR=5" does not, since a letter stands before NR, and
    // neither does "NR>5", since an equals sign must follow.
    return company.match(filterText).hasMatch();
}

void pictureNewRecord(Table& t, const Table& companies, const Table& postings)
{
    // A filter text that is set but not switched on gives the picture no owner.
    if (t.isFiltered()) {
        const QString filter = t.filter();
        if (filtersOnCompany(filter))
            t.setValue(u"nr"_s, openValue(companies, u"Nr"_s));
        // This comes after the company check so that, when the filter names both fields, the
        // posting's NR replaces the company's.
        if (filter.contains(u"REGNR="_s)) {
            t.setValue(u"regnr"_s, openValue(postings, u"REGNR"_s));
            t.setValue(u"nr"_s, openValue(postings, u"NR"_s));
        }
    }
    t.setValue(u"strekk"_s, false);
}

void installGoodsRules(TDataFiler& m)
{
    m.VareTable.onNewRecord = goodsNewRecord;
    m.VareTable.beforePost = goodsBeforePost;
    m.VareRegister.onNewRecord = productNewRecord;
    m.ButikkTable.onNewRecord = shopSaleNewRecord;
    m.ButikkTable.beforePost = shopSaleBeforePost;
    // The other two tables are read when a picture is added, not now. The module is held by
    // reference and must outlive the handler.
    m.BildeTable.onNewRecord = [&m](Table& t) { pictureNewRecord(t, m.FirmaTable, m.PosteringTable); };
}

} // namespace tav::rules
