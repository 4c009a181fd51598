/*
 * Ties the life of a company record to the table's events. An insert first passes beforeInsert,
 * which may ask for the company type and picks a number, then afterInsert, which fills the
 * defaults and may save at once; the number is checked again when the record is written.
 * CompanyInsertState steers this for the whole process, and its switches last for a single insert
 * before they return to normal. A delete asks its questions in beforeDelete, which notes the
 * number so that afterDelete can remove the contacts.
 */
#include "companyrules.h"

#include "companynumbers.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/standalonetable.h"
#include "data/table/abort.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace tav::rules {

using table::Table;

namespace {

// Carries the number from beforeDelete to afterDelete, when the record itself can no longer be
// read. 0 means there is nothing to clean up.
struct DeleteState
{
    int number = 0; // the company being deleted
};

// "Registrer nytt firma": the two kinds as choices, "O&k" and "&Avbryt".
void askCompanyType(CompanyInsertState& s)
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = u"Registrer nytt firma"_s;
    r.texts = {u"Velg:"_s};
    r.buttons = {u"O&k"_s, u"&Avbryt"_s};
    r.details = {{u"choices"_s, QStringList{u"&"_s + companyKindWord(1), u"&"_s + companyKindWord(2)}},
                 {u"choice"_s, 0}};
    const PromptAnswer a = prompter().ask(r);
    s.cancelled = a.button != 0;
    // The choices stand in the order of kinds 1 and 2, so index 0 is a customer. After a cancel
    // the earlier value of customer stays.
    if (!s.cancelled)
        s.customer = a.details.value(u"choice"_s, 0).toInt() == 0;
}

// The customer and supplier flags start as opposites. An importer's record comes here with number
// 0 and gets its real one from the importer or when it is written.
void companyDefaults(Table& t, bool customer, int number)
{
    t.setValue(u"Nr"_s, number);
    t.setValue(u"Kunde"_s, customer);
    t.setValue(u"Leverandor"_s, !customer);
    for (const QString& flag : {u"Avtale"_s, u"Kreditt"_s, u"Fastkunde"_s, u"Utstyr"_s})
        t.setValue(flag, false);
    t.setValue(u"Mva"_s, true);
}

// Saves the new company at once so its number is taken, and keeps it current for the dialog that goes on
// editing it, also when the register's selection does not show it.
void saveAtOnce(Table& t)
{
    t.post();
    if (!t.gotoBookmark(t.postedBookmark())) {
        t.setFiltered(false);
        t.gotoBookmark(t.postedBookmark());
    }
    t.edit();
}

bool askDeleteCompany(const QString& name)
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = u"Slett"_s;
    r.texts = {u"vil du slette "_s + name + u" ?"_s};
    r.buttons = {u"O&k"_s, u"&Avbryt"_s};
    r.details = {{u"defaultButton"_s, 1}};
    return prompter().ask(r).button == 0;
}

bool askDeleteWithPostings(const QString& name, int number, int postings)
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = u"ADVARSEL"_s;
    r.texts = {name + u" har "_s + QString::number(postings) + u" posteringer i kontoboken."_s,
               u"Posteringene blir stående med firmanummer "_s + QString::number(number) +
                   u", og nummeret blir ikke gitt til et nytt firma."_s,
               u"Vil du likevel slette firmaet ?"_s};
    r.buttons = {u"O&k"_s, u"&Avbryt"_s};
    r.details = {{u"defaultButton"_s, 1}};
    return prompter().ask(r).button == 0;
}

void deleteContactsOf(Table& like, int number)
{
    try {
        // The filter is set on a separate copy, so the contact table given as a model keeps its
        // own filter and position.
        const auto contacts = openStandaloneCopy(like, false);
        contacts->setFilter(u"Nr="_s + QString::number(number));
        contacts->setFiltered(true);
        table::Transaction transaction(*contacts);
        // A removed record leaves the filtered copy, so taking the first until it is empty reaches
        // them all.
        while (!contacts->isEmpty()) {
            contacts->first();
            contacts->remove();
        }
        transaction.commit();
    } catch (const table::TableError& e) {
        // Reported but not thrown on: this runs from afterDelete, and the contacts have a
        // transaction of their own.
        log(u"DB: Kontakt: "_s + e.message());
        showError(0, u"Kan ikke slette kontaktene til firmaet"_s, e.message());
    }
}

void openIfClosed(Table& t)
{
    if (!t.isOpen())
        tableops::openTable(t);
}

} // namespace

CompanyInsertState& companyInsertState()
{
    static CompanyInsertState state;
    return state;
}

void importNextCompany()
{
    CompanyInsertState& s = companyInsertState();
    // Has to be called before each imported insert, since the insert events switch both the
    // question and the saving at once back on.
    s.askType = false;
    s.customer = true;
    s.cancelled = false;
    s.saveAtOnce = false;
}

QString companyKindWord(int kind)
{
    static const QString builtIn[] = {u"Kunde"_s, u"Leverandør"_s, u"Utstyrsleverandør"_s, u"Bransje"_s};
    // Keeps kind - 1 within the four built-in words; other kinds give an empty word.
    if (kind < 1 || kind > 4)
        return QString();
    const QString word = settings().readString(u"FirmaDef"_s + QString::number(kind));
    return word.isEmpty() ? builtIn[kind - 1] : word;
}

void installCompanyRules(TDataFiler& m)
{
    // Shared between the two insert handlers, which outlive this function; a plain local variable
    // would be gone by the time they run.
    auto proposed = std::make_shared<int>(0);
    Table& companies = m.FirmaTable;

    companies.beforeInsert = [&m, proposed](Table&) {
        CompanyInsertState& s = companyInsertState();
        if (s.askType) {
            askCompanyType(s);
            s.saveAtOnce = true;
        }
        // Switched on before the cancel check, because the Abort leaves the handler and a later
        // insert must ask again.
        s.askType = true;
        if (s.cancelled)
            throw table::Abort{};
        // Contacts and postings keep the numbers of deleted companies: they are asked too.
        openIfClosed(m.KontaktTable);
        openIfClosed(m.PosteringTable);
        // An importer's company is numbered where it is written; a company the user fills shows its number.
        *proposed = s.saveAtOnce ? nextCompanyNumber(m, s.customer ? NumberSeries::Customers
                                                                   : NumberSeries::NewSupplier)
                                 : 0;
    };
    companies.afterInsert = [proposed](Table& t) {
        CompanyInsertState& s = companyInsertState();
        companyDefaults(t, s.customer, *proposed);
        // The switch is read and put back before the save, so an import affects just this one
        // insert even if the save throws.
        const bool now = s.saveAtOnce;
        s.saveAtOnce = true;
        if (now && tableops::saveNewRecords())
            saveAtOnce(t);
    };
    // Checked again where the record is written, under the number lock: a number another PC took
    // meanwhile, or one typed that is held, gives way to the next free one of the company's series.
    companies.setUniqueNumber(u"Nr"_s, [&m](Table& t, const QVariant& typed) -> QVariant {
        // An empty or unreadable number converts to 0 and so gets a new one. A free positive
        // number is kept even outside the series: 1000 stays 1000, although customers are counted
        // from 12001.
        const int number = typed.toInt();
        if (number > 0 && !companyNumberHeld(m, number))
            return number;
        // The customer flag decides, so a company marked as both is numbered among the customers.
        const bool customer = t.field(u"Kunde"_s).asBoolean();
        return nextCompanyNumber(m, customer ? NumberSeries::Customers : NumberSeries::NewSupplier);
    });

    auto deleting = std::make_shared<DeleteState>();
    companies.beforeDelete = [&m, deleting](Table& t) {
        const QString name = t.field(u"Navn"_s).asString();
        // Abort stops the deletion before anything is changed; the same holds for the second
        // question, which is put only when postings refer to the number.
        if (!askDeleteCompany(name))
            throw table::Abort{};
        const int number = t.field(u"Nr"_s).asInteger();
        openIfClosed(m.PosteringTable);
        if (m.PosteringTable.isOpen()) {
            const int postings = m.PosteringTable.storedCount(u"NR="_s + QString::number(number));
            if (postings > 0 && !askDeleteWithPostings(name, number, postings))
                throw table::Abort{};
        }
        // Set once all questions are answered with yes, so a refused delete leaves nothing for
        // afterDelete to act on.
        deleting->number = number;
    };
    companies.afterDelete = [&m, deleting](Table&) {
        // A company without a number must not take along the contacts that have Nr 0.
        if (deleting->number != 0)
            deleteContactsOf(m.KontaktTable, deleting->number);
        deleting->number = 0;
    };
}

} // namespace tav::rules
