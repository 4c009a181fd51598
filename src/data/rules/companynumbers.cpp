/*
 * Hands out company numbers and moves a company to a new one. nextCompanyNumber finds the highest
 * number of a series and steps past those that companyNumberHeld reports as in use.
 * renumberCompany builds on it: it saves the current record, asks the user, then changes the
 * company and its contacts inside one transaction and refreshes both tables whatever the outcome.
 */
#include "companynumbers.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "data/datafiler.h"
#include "data/rules/projectfilters.h"
#include "data/rules/standalonetable.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tav::rules {

using table::Table;

namespace {

bool refersTo(Table& t, const QString& field, int number)
{
    return t.isOpen() && t.storedCount(field + u"="_s + QString::number(number)) > 0;
}

int highest(Table& companies, const QString& filter)
{
    // The maximum is null when no company matches; 0 then lets the caller's lower limit decide the
    // first number.
    const QVariant top = companies.storedMax(u"Nr"_s, filter);
    return top.isNull() ? 0 : top.toInt();
}

bool askRenumber()
{
    PromptRequest r;
    r.kind = PromptKind::Question;
    r.texts = {u"Er du helt sikker på at du vil endre nummeret ?"_s};
    r.buttons = {u"&Ja"_s, u"&Nei"_s};
    // Button 1, "Nei", is preselected, and any answer other than button 0 counts as a refusal.
    r.details = {{u"dialog"_s, u"yesno"_s}, {u"defaultButton"_s, 1}};
    return prompter().ask(r).button == 0;
}

} // namespace

QString companyNumberText(double number)
{
    return filterNumber(number);
}

bool companyNumberHeld(TDataFiler& m, int number)
{
    return refersTo(m.FirmaTable, u"Nr"_s, number) || refersTo(m.KontaktTable, u"Nr"_s, number) ||
           refersTo(m.PosteringTable, u"NR"_s, number);
}

int nextCompanyNumber(TDataFiler& m, NumberSeries series)
{
    Table& companies = m.FirmaTable;
    int next = 0;
    switch (series) {
    case NumberSeries::Customers:
        // With 12044 as the highest customer the count starts at 12045; with no customers it is
        // max(12001, 1) = 12001.
        next = std::max(kFirstCustomerNumber, highest(companies, u"Kunde=TRUE"_s) + 1);
        break;
    case NumberSeries::NewSupplier:
        // Counts over all companies: a highest number of 20010 gives 20011, while 12044 gives
        // 20001.
        next = std::max(kFirstSupplierNumber, highest(companies, QString()) + 1);
        break;
    case NumberSeries::Suppliers:
        next = std::max(kFirstSupplierNumber, highest(companies, u"Leverandor=TRUE"_s) + 1);
        break;
    }
    // Numbers of deleted companies can live on in contacts or postings. If 12045 is still used
    // there, 12046 is tried next.
    while (companyNumberHeld(m, next))
        ++next;
    return next;
}

bool renumberCompany(TDataFiler& m, bool customer)
{
    Table& companies = m.FirmaTable;
    if (!companies.isOpen() || companies.isEmpty() || !tableops::saveRecord(companies))
        return false;
    // Changing a number others know the company by is asked on both tabs.
    if (!askRenumber())
        return false;
    // Read before the company is changed, as the contacts are found by the old number.
    const int old = companies.field(u"Nr"_s).asInteger();
    bool moved = false;
    try {
        table::Transaction transaction(companies);
        const int number = nextCompanyNumber(m, customer ? NumberSeries::Customers : NumberSeries::Suppliers);
        companies.edit();
        companies.setValue(u"Nr"_s, number);
        // Only the flag of the chosen series is set and the other is left as it was, so a company
        // can end up as both customer and supplier.
        companies.setValue(customer ? u"Kunde"_s : u"Leverandor"_s, true);
        companies.post();
        const auto contacts = openStandaloneCopy(m.KontaktTable, false);
        contacts->setFilter(u"Nr="_s + QString::number(old));
        contacts->setFiltered(true);
        // A contact given the new number no longer matches the filter and drops out, so the first
        // record is taken until none is left. This ends because the new number differs from the
        // old one, which the company itself still held when the next number was sought.
        while (!contacts->isEmpty()) {
            contacts->first();
            contacts->edit();
            contacts->setValue(u"Nr"_s, number);
            contacts->post();
        }
        transaction.commit();
        moved = true;
    } catch (const table::TableError& e) {
        log(u"DB: Lever: "_s + e.message());
        showError(0, u"Kan ikke endre firmanummeret"_s, e.message());
    }
    try {
        // Runs after success and failure alike, so the tables show what the database really holds.
        if (companies.isEditing())
            companies.cancel();
        companies.refresh();
        if (m.KontaktTable.isOpen())
            m.KontaktTable.refresh();
    } catch (const table::TableError&) {
    }
    return moved;
}

} // namespace tav::rules
