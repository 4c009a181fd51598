#include "bookkeepingrules.h"

#include "core/log.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "lastentry.h"

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;
using table::TableState;

constexpr int kPaymentType = 5;

double wholeNumber(const Table& t, const QString& field)
{
    return std::trunc(t.field(field).asFloat());
}

struct PostingNumbers
{
    double next = 1; // the REGNR of the next new posting
};

void postingAfterOpen(Table& t, PostingNumbers& numbers)
{
    if (t.indexName() != u"REGNR"_s)
        tableops::setIndex(t, u"REGNR"_s);
    t.last();
    numbers.next = (t.isEmpty() ? 0.0 : t.field(u"REGNR"_s).asFloat()) + 1;
}

void postingNewRecord(Table& t, PostingNumbers& numbers)
{
    const LastEntry& last = lastEntry();
    t.setValue(u"DATO"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
    t.setValue(u"MVAPROSENT"_s, settings().readFloat(u"Satser_MVA"_s));
    t.setValue(u"REGNR"_s, numbers.next);
    t.setValue(u"KONTOINN"_s, double(settings().lastAccountIn()));
    t.setValue(u"PROSJEKTNR"_s, last.project);
    t.setValue(u"UTSTYRNR"_s, last.equipment);
    t.setValue(u"NR"_s, 0.0);
    t.setValue(u"POSTTYPE"_s, 0.0);
    numbers.next += 1;
    // A posting saved at once keeps its number even when the user cancels it afterwards.
    if (tableops::saveNewRecords()) {
        t.post();
        // A filter that does not show the new posting (one company's postings) must not leave another
        // posting current to be edited in its place.
        if (!t.gotoBookmark(t.postedBookmark())) {
            t.setFiltered(false);
            t.gotoBookmark(t.postedBookmark());
        }
        t.edit();
    }
}

} // namespace

void teachCompanyAccounts(const Table& posting, Table& companies)
{
    if (!companies.isOpen() || companies.isEmpty())
        return;
    const double company = posting.field(u"NR"_s).asFloat();
    // Only the posting's own company learns; another company that happens to be current stays as it is.
    if (company == 0 || companies.field(u"Nr"_s).asFloat() != company)
        return;
    const double in = wholeNumber(posting, u"KONTOINN"_s);
    const double out = wholeNumber(posting, u"KONTOUT"_s);
    const bool learnIn = companies.field(u"KontoInn"_s).asInteger() == 0 && in != 0;
    const bool learnOut = companies.field(u"KontoUt"_s).asInteger() == 0 && out != 0;
    if (!learnIn && !learnOut)
        return;
    try {
        companies.edit();
        if (learnIn)
            companies.setValue(u"KontoInn"_s, in);
        if (learnOut)
            companies.setValue(u"KontoUt"_s, out);
        companies.post();
    } catch (const table::TableError& e) {
        // The posting is saved all the same; the company keeps the accounts it had.
        companies.cancel();
        log(u"DB: Lever: kan ikke lære kontoene fra posteringen: "_s + e.message());
    }
}

void rememberPosting(const Table& posting)
{
    const double out = wholeNumber(posting, u"KONTOUT"_s);
    const double in = wholeNumber(posting, u"KONTOINN"_s);
    if (out != 0)
        settings().setLastAccountOut(QString::number(out, 'f', 0));
    if (in != 0)
        settings().setLastAccountIn(int(in));
    LastEntry& last = lastEntry();
    last.project = posting.field(u"PROSJEKTNR"_s).asFloat();
    last.equipment = posting.field(u"UTSTYRNR"_s).asFloat();
    last.type = posting.field(u"POSTTYPE"_s).asInteger();
}

bool BetalFaktura(TDataFiler& m)
{
    Table& t = m.PosteringTable;
    if (!t.isOpen() || (t.isEmpty() && t.state() != TableState::Insert))
        return false;
    if (t.field(u"POSTTYPE"_s).asFloat() != 0)
        return false;
    const QVariant company = t.value(u"NR"_s);
    const QString name = t.field(u"NAVN"_s).displayText();
    const QVariant amount = t.value(u"POSTSUM"_s);
    const QVariant account = t.value(u"KONTOINN"_s);
    const QVariant invoice = t.value(u"FAKTURANR"_s);
    try {
        if (!t.append())
            return false;
        t.setValue(u"NR"_s, company);
        t.setValue(u"NAVN"_s, name);
        t.setValue(u"POSTSUM"_s, amount);
        t.setValue(u"KONTOINN"_s, settings().readFloat(u"PosteringKontoBank"_s));
        t.setValue(u"KONTOUT"_s, account);
        t.setValue(u"FAKTURANR"_s, invoice);
        t.setValue(u"POSTTYPE"_s, double(kPaymentType));
    } catch (const table::TableError& e) {
        log(u"DB: POSTER: "_s + e.message());
        tableops::cancelRecord(t);
        return false;
    }
    return tableops::saveRecord(t);
}

void installBookkeepingRules(TDataFiler& m)
{
    auto numbers = std::make_shared<PostingNumbers>();
    m.PosteringTable.afterOpen = [numbers](Table& t) { postingAfterOpen(t, *numbers); };
    m.PosteringTable.onNewRecord = [numbers](Table& t) { postingNewRecord(t, *numbers); };
    m.PosteringTable.beforeCancel = [numbers](Table& t) {
        if (t.state() == TableState::Insert)
            numbers->next -= 1;
    };
    m.PosteringTable.beforePost = [&m](Table& t) { teachCompanyAccounts(t, m.FirmaTable); };
    m.PosteringTable.afterPost = rememberPosting;
    m.KontoTable.afterInsert = [](Table& t) { t.setValue(u"KONTOLIKVI"_s, false); };
}

} // namespace tav::rules
