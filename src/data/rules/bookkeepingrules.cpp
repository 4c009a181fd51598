#include "bookkeepingrules.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "lastentry.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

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

// Posting numbers are read from the stored postings whenever one is numbered, never counted since the
// table was opened, so programs on several PCs never hand out the same number unasked.
struct PostingNumbers
{
    std::optional<double> given;  // the number the new-record rule gave the posting being inserted
    std::optional<double> chosen; // "#": the number the next new posting takes
    std::optional<double> taken;  // a number another program took before this posting was saved
    double replacement = 0;       // and the number the posting got instead
    std::optional<table::Bookmark> savedAtOnce; // a new posting saved at once, being typed still
};

void postingAfterOpen(Table& t)
{
    if (t.indexName() != u"REGNR"_s)
        tableops::setIndex(t, u"REGNR"_s);
}

// Runs inside the locked insert. A number another program took meanwhile is replaced by the next free one,
// unless the user set it ("-" shares the previous voucher's number, "#" chooses one).
QVariant numberAtSave(Table& t, const QVariant& proposed, PostingNumbers& numbers)
{
    const std::optional<double> given = numbers.given;
    if (!given || proposed.isNull() || proposed.toDouble() != *given)
        return proposed;
    if (t.storedCount(u"REGNR="_s + QString::number(*given, 'f', 0)) == 0)
        return proposed;
    const double next = t.nextNumber(u"REGNR"_s);
    // The user is told after the save, not while the other programs wait for the lock.
    if (!tableops::saveNewRecords()) {
        numbers.taken = *given;
        numbers.replacement = next;
    }
    return next;
}

void tellRenumbered(PostingNumbers& numbers)
{
    if (!numbers.taken)
        return;
    const double taken = *std::exchange(numbers.taken, std::nullopt);
    message(
        u"Bilagsnummer %1 ble tatt av en annen bruker mens posteringen ble skrevet."_s.arg(taken, 0, 'f', 0),
        u"Posteringen er lagret med bilagsnummer %1."_s.arg(numbers.replacement, 0, 'f', 0));
}

void postingNewRecord(Table& t, PostingNumbers& numbers)
{
    const LastEntry& last = lastEntry();
    t.setValue(u"DATO"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
    t.setValue(u"MVAPROSENT"_s, settings().readFloat(u"Satser_MVA"_s));
    if (numbers.chosen) {
        t.setValue(u"REGNR"_s, *std::exchange(numbers.chosen, std::nullopt));
        numbers.given.reset();
    } else {
        numbers.given = t.nextNumber(u"REGNR"_s);
        t.setValue(u"REGNR"_s, *numbers.given);
    }
    t.setValue(u"KONTOINN"_s, double(settings().lastAccountIn()));
    t.setValue(u"PROSJEKTNR"_s, last.project);
    t.setValue(u"UTSTYRNR"_s, last.equipment);
    t.setValue(u"NR"_s, 0.0);
    t.setValue(u"POSTTYPE"_s, 0.0);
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
        numbers.savedAtOnce = t.bookmark();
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

namespace {
// The numbering of each module's postings, for the entry window's "#".
std::map<const Table*, std::weak_ptr<PostingNumbers>> g_numbers;
} // namespace

void setNextPostingNumber(Table& postings, double number)
{
    if (const auto numbers = g_numbers[&postings].lock())
        numbers->chosen = number;
}

bool isNewPosting(const Table& postings)
{
    if (postings.state() == TableState::Insert)
        return true;
    if (postings.state() != TableState::Edit)
        return false;
    const auto it = g_numbers.find(&postings);
    const auto numbers = it == g_numbers.end() ? nullptr : it->second.lock();
    return numbers && numbers->savedAtOnce && *numbers->savedAtOnce == postings.bookmark();
}

bool usePreviousPostingNumber(Table& postings)
{
    if (!postings.isEditing())
        return false;
    postings.setValue(u"REGNR"_s, postings.field(u"REGNR"_s).asFloat() - 1);
    return true;
}

void installBookkeepingRules(TDataFiler& m)
{
    auto numbers = std::make_shared<PostingNumbers>();
    g_numbers[&m.PosteringTable] = numbers;
    QObject::connect(&m.PosteringTable, &QObject::destroyed,
                     [table = &m.PosteringTable] { g_numbers.erase(table); });
    m.PosteringTable.setUniqueNumber(u"REGNR"_s, [numbers](Table& t, const QVariant& proposed) {
        return numberAtSave(t, proposed, *numbers);
    });
    m.PosteringTable.afterOpen = postingAfterOpen;
    m.PosteringTable.onNewRecord = [numbers](Table& t) { postingNewRecord(t, *numbers); };
    m.PosteringTable.beforeCancel = [numbers](Table& t) {
        if (t.state() == TableState::Insert)
            numbers->given.reset();
        numbers->savedAtOnce.reset();
    };
    m.PosteringTable.beforePost = [&m](Table& t) { teachCompanyAccounts(t, m.FirmaTable); };
    m.PosteringTable.afterPost = [numbers](Table& t) {
        numbers->given.reset();
        numbers->savedAtOnce.reset();
        rememberPosting(t);
        tellRenumbered(*numbers);
    };
    m.KontoTable.afterInsert = [](Table& t) { t.setValue(u"KONTOLIKVI"_s, false); };
}

} // namespace tav::rules
