/*
 * Recomputes the balance and turnover stored on company records from their postings. SaldoFirma
 * does it for the current company, OppdaterSaldoliste for the records of the current selection;
 * both let the database sum amounts by posting type, add the sums into CompanyTotals and pass the
 * result to writeTotals. A table error caught on the way goes to failed, which reports it and
 * takes the company table out of edit mode. Both functions also leave the postings table filtered
 * to the current company, SaldoFirma before it sums and OppdaterSaldoliste at the end.
 */
#include "companybalance.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "data/datafiler.h"
#include "data/table/detachedcontrols.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"

#include <cmath>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace tav::rules {

using table::Table;

namespace {

// The type the payment registration gives the payment of a type-0 invoice.
constexpr int kRegisteredPayment = 5;

// A company whose figures are as stored is not written: another PC editing it meanwhile is not told
// that the record changed under it.
void writeTotals(Table& companies, const CompanyTotals& totals)
{
    const double balance = totals.balance();
    const double turnover = totals.turnover(companies.field(u"Kunde"_s).asBoolean(),
                                            companies.field(u"Leverandor"_s).asBoolean());
    // The null checks matter for a company with no postings: its computed figures are 0, and a
    // field that is still empty must be written even if it reads as equal to 0.
    if (companies.field(u"Saldo"_s).asFloat() == balance &&
        companies.field(u"Omsetning"_s).asFloat() == turnover && !companies.field(u"Saldo"_s).isNull() &&
        !companies.field(u"Omsetning"_s).isNull())
        return;
    companies.edit();
    companies.setValue(u"Saldo"_s, balance);
    companies.setValue(u"Omsetning"_s, turnover);
    companies.post();
}

void failed(Table& companies, const table::TableError& e)
{
    log(u"DB: Lever: "_s + e.message());
    showError(0, u"Kan ikke oppdatere saldo"_s, e.message());
    // The error has already been shown, so a second one from the clean-up, for instance while the
    // database is still out of reach, is swallowed. The edit is cancelled before the refresh so no
    // half-written record is left pending.
    try {
        if (companies.isEditing())
            companies.cancel();
        companies.refresh();
    } catch (const table::TableError&) {
    }
}

bool postingsOpen(TDataFiler& m)
{
    return m.PosteringTable.isOpen() || tableops::openTable(m.PosteringTable);
}

} // namespace

bool isInvoiceSide(double postingType)
{
    // The type arrives as a double and is rounded before the parity test. Testing for "not 0"
    // instead of "equal to 1" also catches negative odd types, whose remainder is -1 in C++. Types
    // 0, 1, 3 and 7 give true; 2, 4 and 5 give false.
    const long long type = std::llround(postingType);
    return type == 0 || (type % 2 != 0 && type != kRegisteredPayment);
}

void CompanyTotals::add(double postingType, double amount)
{
    (isInvoiceSide(postingType) ? invoiced : paid) += amount;
}

QString companyPostingsFilter(const QString& numberText)
{
    return u"NR="_s + (numberText.isEmpty() ? u"0"_s : numberText.left(12));
}

bool selectCompanyPostings(TDataFiler& m)
{
    if (!m.FirmaTable.isOpen() || !postingsOpen(m))
        return false;
    return tableops::filterTable(m.PosteringTable,
                                 companyPostingsFilter(m.FirmaTable.field(u"Nr"_s).asString()));
}

bool SaldoFirma(TDataFiler& m)
{
    Table& companies = m.FirmaTable;
    if (!companies.isOpen() || companies.isEmpty() || !postingsOpen(m))
        return false;
    // Pending changes are saved first, because writeTotals starts and posts an edit of its own on
    // this same record.
    if (!tableops::saveRecord(companies))
        return false;
    // The result is not needed here: the sums below get the company's filter text themselves, and
    // this call sets what the postings table shows.
    selectCompanyPostings(m);
    try {
        CompanyTotals totals;
        const QString own = companyPostingsFilter(companies.field(u"Nr"_s).asString());
        // A row is the posting type followed by its sum. Type 1 with 1000 and type 2 with 400 give
        // invoiced 1000 and paid 400, so the balance is 600 and a plain customer's turnover is
        // 1000.
        for (const QVariantList& row : m.PosteringTable.groupSums({u"POSTTYPE"_s}, {u"POSTSUM"_s}, own))
            totals.add(row.at(0).toDouble(), row.at(1).toDouble());
        writeTotals(companies, totals);
    } catch (const table::TableError& e) {
        failed(companies, e);
        return false;
    }
    return true;
}

bool OppdaterSaldoliste(TDataFiler& m)
{
    Table& companies = m.FirmaTable;
    Table& postings = m.PosteringTable;
    if (!companies.isOpen() || !postingsOpen(m) || !tableops::saveRecord(companies))
        return false;
    Progress& progressWindow = progress();
    progressWindow.begin(u"Oppdaterer saldoliste ....."_s, QString());
    bool ok = true;
    try {
        // The grouped sum below is given no filter, as it has to cover all companies, so a filter
        // left on a single company is lifted first.
        if (postings.isFiltered())
            postings.setFiltered(false);
        std::unordered_map<long long, CompanyTotals> totals;
        // A row is company number, posting type and sum. Several types of one company meet in the
        // same map entry, and the number is rounded to a whole key that matches the asInteger
        // lookup below.
        for (const QVariantList& row : postings.groupSums({u"NR"_s, u"POSTTYPE"_s}, {u"POSTSUM"_s}))
            totals[std::llround(row.at(0).toDouble())].add(row.at(1).toDouble(), row.at(2).toDouble());

        // Declared before the transaction, so it is destroyed after it; both are gone before the
        // catch block runs.
        table::DetachedControls off(companies);
        const table::Bookmark start = companies.bookmark();
        const int count = companies.recordCount();
        std::vector<table::Bookmark> marks;
        marks.reserve(size_t(count));
        // Bookmarks stay with their record where row positions do not: if the first of three
        // records left the selection when written, position 1 would suddenly mean the former
        // third.
        for (int row = 0; row < count; ++row) {
            companies.moveTo(row);
            marks.push_back(companies.bookmark());
        }
        table::Transaction transaction(companies);
        for (int i = 0; i < count; ++i) {
            if (!companies.gotoBookmark(marks[size_t(i)]))
                continue;
            // Looked up with find so that a company without postings gets zero totals, which
            // clears figures left from earlier postings.
            const auto found = totals.find(companies.field(u"Nr"_s).asInteger());
            progressWindow.setLabel(companies.field(u"Navn"_s).asString());
            writeTotals(companies, found == totals.end() ? CompanyTotals() : found->second);
            // Of three records the bar shows 33, 67 and 100. The division is by a count of at
            // least 1, since the loop does not run for an empty selection.
            progressWindow.setValue(int(std::lround((i + 1) * 100.0 / count)));
        }
        transaction.commit();
        if (start.isValid() && !companies.gotoBookmark(start))
            companies.first();
    } catch (const table::TableError& e) {
        failed(companies, e);
        ok = false;
    }
    // The catch block does not return, so the progress window is closed and the postings filter is
    // set again after a failure too.
    progressWindow.end();
    selectCompanyPostings(m);
    return ok;
}

} // namespace tav::rules
