/*
 * Gives offers, invoices, orders, purchases, calculations and complaints their numbers, start
 * values and line totals through table events. A before-insert handler finds the next number and
 * leaves it in a TradeState shared by the handlers, where the new-record handler picks it up. For
 * document headers, a pair of post handlers then carries a number changed by the save into
 * Systemnr. Inserting a line first saves a header that is still new, and a change to price,
 * quantity, discount or cost recalculates the line.
 */
#include "traderules.h"

#include "core/messages.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/abort.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "tradelines.h"
#include "tradenumbers.h"
#include "tradeterms.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;
using table::TableError;
using table::TableState;

// The tag rides on the table object, so any caller holding the table can set it.
const char* const kTagProperty = "tav_lineTag";

QDateTime today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// What the numbering rules hand from a table's before-insert to its new record.
struct TradeState
{
    // One slot for the four document tables and the element table. Each before-insert overwrites
    // it, so it is meant only for the new-record handler of the same insert.
    double nextSaleNumber = 0;
    int nextComplaintId = 0;
};

// A document header being inserted with the number it was proposed, so a number that another PC took
// meanwhile (and the save replaced) reaches Systemnr too.
struct HeaderInsert
{
    bool inserting = false;
    double proposed = 0;
    bool systemFollows = false;
};

// Selects the start status, the due date, the delivery address, the refusal to delete and how
// table errors are handled.
enum class DocumentKind { Offer, Invoice, Order, Purchase };

// Pairs a header table with its line table; the pointers do not own them.
struct Document
{
    Table* header;
    Table* lines;
    DocumentKind kind;
};

QString startStatus(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Invoice:
        return u"Ufakturert"_s;
    case DocumentKind::Order:
        return u"Ikke startet"_s;
    case DocumentKind::Purchase:
        return u"Ikke bestilt"_s;
    // An offer starts with an empty status.
    case DocumentKind::Offer:
        break;
    }
    return QString();
}

void reportError(const QString& code)
{
    message(code, QString(), QString(), MessageKind::Error);
}

// Saved at once: the record is stored and taken back into edit, so it holds its number meanwhile.
void saveAtOnce(Table& t)
{
    t.post();
    t.edit();
}

void documentNewRecord(Table& t, DocumentKind kind, double number)
{
    Settings& s = settings();
    t.setValue(u"Dato"_s, today());
    t.setValue(u"Nummer"_s, number);
    // Equal numbers here are what later tells installHeaderNumbering() that Systemnr should follow
    // Nummer.
    t.setValue(u"Systemnr"_s, number);
    t.setValue(u"Status"_s, startStatus(kind));
    t.setValue(u"Valuta"_s, u"NOK"_s);
    for (const QString& flag :
         {u"Purring"_s, u"Kreditnota"_s, u"Rentenota"_s, u"Betalt"_s, u"Fakturert"_s, u"ErFastpris"_s})
        t.setValue(flag, false);
    t.setValue(u"MVApliktig"_s, true);
    for (const QString& date : {u"Fakturadato"_s, u"Purredato"_s, u"DatoBetalt"_s})
        t.field(date).clear();
    const QString terms = s.readString(u"FakturaDager"_s);
    t.setValue(u"Betalingsbetingelse"_s, terms);
    // Only invoices get a due date, worked out from the same terms text that was just stored.
    if (kind == DocumentKind::Invoice)
        t.setValue(u"Forfalldato"_s, dueDate(terms));
    // A purchase is delivered to the user's own company: its name goes in the street field, and
    // street and postal address are joined in the next.
    if (kind == DocumentKind::Purchase) {
        t.setValue(u"LeverGateadresse"_s, s.readString(u"Firma_Navn"_s));
        t.setValue(u"LeverPostadresse"_s,
                   s.readString(u"Firma_GateAdresse"_s) + u" "_s + s.readString(u"Firma_PostAdresse"_s));
        t.setValue(u"LeverPostnr"_s, s.readString(u"Firma_PostNr"_s));
        t.setValue(u"LeverPoststed"_s, s.readString(u"Firma_PostSted"_s));
    }
    // This must stay last, because it posts the record with the values set so far. The record is
    // then in edit, so a later post no longer counts as an insert.
    if (tableops::saveNewRecords())
        saveAtOnce(t);
}

// Every document number is backed by a unique index; the save that first writes a record takes the
// next free number when another PC took the proposed one.
void makeNumberUnique(Table& t)
{
    table::TableDef def = t.definition();
    for (table::IndexDef& index : def.indexes) {
        // Only an index on Nummer alone is made unique; one that combines it with another field is
        // left as it is.
        if (index.fields == QStringList{u"Nummer"_s})
            index.options |= table::IndexUnique;
    }
    t.setDefinition(def);
    t.setUniqueNumber(u"Nummer"_s);
}

// Example: 105 is proposed for both Nummer and Systemnr, but another PC saves 105 first and this
// record is stored as 106. The after-post handler sees 106 against the proposed 105 and sets
// Systemnr to 106. A Systemnr that already differed from Nummer before the save is kept.
void installHeaderNumbering(Table& t, std::shared_ptr<HeaderInsert> insert)
{
    t.beforePost = [insert](Table& h) {
        insert->inserting = h.state() == TableState::Insert;
        insert->proposed = h.field(u"Nummer"_s).asFloat();
        insert->systemFollows = h.field(u"Systemnr"_s).asFloat() == insert->proposed;
    };
    t.afterPost = [insert](Table& h) {
        if (!insert->inserting)
            return;
        insert->inserting = false;
        const double taken = h.field(u"Nummer"_s).asFloat();
        if (!insert->systemFollows || taken == insert->proposed)
            return;
        // This second post runs the same two handlers again. The record is no longer being
        // inserted, so the inner after-post returns at once and the chain ends.
        h.edit();
        h.setValue(u"Systemnr"_s, taken);
        h.post();
    };
}

void installDocument(const Document& doc, std::shared_ptr<TradeState> state)
{
    Table& header = *doc.header;
    makeNumberUnique(header);
    // Each header table has its own insert memory, unlike the shared `state`, so posts in
    // different tables do not mix.
    installHeaderNumbering(header, std::make_shared<HeaderInsert>());
    const DocumentKind kind = doc.kind;

    header.beforeInsert = [state, kind](Table& t) {
        try {
            // The filter has to go before the number is sought: if it showed records only up to 40
            // while the table reached 57, the proposal would be 41. It stays off afterwards.
            t.setFiltered(false);
            t.setFilter(QString());
            state->nextSaleNumber = HentNesteSalgNummer(t);
        } catch (const TableError&) {
            // HentNesteSalgNummer() handles its own table errors, so this concerns the filter
            // calls. An order shows a code and goes on, while the other kinds pass the error to
            // the caller.
            if (kind != DocumentKind::Order)
                throw;
            reportError(u"Feil 992"_s);
        }
    };
    header.onNewRecord = [state, kind](Table& t) {
        try {
            documentNewRecord(t, kind, state->nextSaleNumber);
        } catch (const TableError&) {
            if (kind == DocumentKind::Order)
                reportError(u"Feil 991"_s);
        }
    };
    header.afterOpen = [](Table& t) { t.last(); };
    if (kind == DocumentKind::Invoice) {
        header.beforeDelete = [](Table&) {
            message(
                u"Kan ikke slette faktura"_s,
                u"Du kan sette faktura som feil-faktura ved å velge \"Mulihgeter|Merke faktura som feil\"."_s,
                QString(), MessageKind::Information);
            // The exception is what stops the delete; the message only explains it.
            throw table::Abort{};
        };
    }

    Table& lines = *doc.lines;
    lines.onNewRecord = [kind](Table& t) {
        try {
            t.setValue(u"Dato"_s, today());
        } catch (const TableError&) {
            if (kind == DocumentKind::Order)
                reportError(u"Feil 993"_s);
        }
    };
}

// A line hangs on its header's final number: a header still being inserted is saved first.
void saveHeaderBeforeLine(Table& lines, Table& header)
{
    lines.beforeInsert = [&header](Table&) {
        // A header saved at once on creation is already past the insert state and needs nothing
        // here.
        if (header.state() != TableState::Insert)
            return;
        // A header that cannot be saved also cancels the new line, which would otherwise lack a
        // final number to hang on.
        if (!tableops::saveRecord(header))
            throw table::Abort{};
        // Back into edit, so the user can go on filling in the header.
        tableops::editRecord(header);
    };
}

void installLineArithmetic(Table& lines, LineKind kind)
{
    lines.onFieldChange = [kind](table::Field& f) {
        // The totals are not in this list, so writing them from recalculateLine() does not start
        // another recalculation.
        static const QStringList inputs{u"Pris"_s, u"Antall"_s, u"Rabatt"_s, u"Kostpris"_s};
        if (inputs.contains(f.name(), Qt::CaseInsensitive))
            recalculateLine(f.table(), kind);
    };
}

void installElement(TDataFiler& m, std::shared_ptr<TradeState> state)
{
    Table& element = m.KalkulerTable;
    // The number is guarded as for documents, but no Systemnr is set here, so the header post
    // handlers are not needed.
    makeNumberUnique(element);
    element.beforeInsert = [state](Table& t) { state->nextSaleNumber = HentNesteSalgNummer(t); };
    element.onNewRecord = [state](Table& t) {
        t.setValue(u"Nummer"_s, state->nextSaleNumber);
        t.setValue(u"Metode"_s, 1);
        t.setValue(u"Antall"_s, 1.0);
        t.setValue(u"Exporttype"_s, 0);
        t.setValue(u"MomsType"_s, 0);
        saveAtOnce(t); // whatever "LagreNyPost" says
    };
    // The calculation lines have no field "Fast" in this schema; where a database has one it starts false.
    m.KalkulerVaretable.onNewRecord = [](Table& t) {
        if (table::Field* fixed = t.findField(u"Fast"_s))
            fixed->setValue(false);
    };
}

void installComplaints(Table& complaints, std::shared_ptr<TradeState> state)
{
    // The last id of all complaints, the closed ones that "aktiv<10" hides included.
    complaints.beforeInsert = [state](Table& t) { state->nextComplaintId = int(t.nextNumber(u"id"_s)); };
    complaints.onNewRecord = [state](Table& t) {
        // The value 1 keeps a new complaint visible under the "aktiv<10" filter.
        t.setValue(u"aktiv"_s, 1);
        t.setValue(u"varseldato"_s, today());
        t.setValue(u"id"_s, state->nextComplaintId);
        if (tableops::saveNewRecords())
            saveAtOnce(t);
    };
    complaints.afterOpen = [](Table& t) { t.last(); };
}

} // namespace

// A table that was never tagged gives 0, which leaves recalculation on.
int lineTag(const Table& lines)
{
    return lines.property(kTagProperty).toInt();
}

// Any tag other than 0 stops recalculateLine() for this table until the tag is set back to 0, so a
// caller can change several fields without new totals each time.
void setLineTag(Table& lines, int tag)
{
    lines.setProperty(kTagProperty, tag);
}

// Writes the three totals from the line's current inputs, or leaves all three as they were. It
// does nothing while the table is tagged or not being edited.
void recalculateLine(Table& t, LineKind kind)
{
    if (lineTag(t) != 0 || !t.isEditing())
        return;
    static const QStringList outputs{u"TotalKostpris"_s, u"Totalpris"_s, u"Fortjeneste"_s};
    QVariantList before;
    try {
        const LineTotals totals =
            lineTotals(kind, t.field(u"Pris"_s).asFloat(), t.field(u"Antall"_s).asFloat(),
                       t.field(u"Rabatt"_s).asFloat(), t.field(u"Kostpris"_s).asFloat());
        // The old values are all read before the first write, so a failure at the second or third
        // total can still undo the earlier ones.
        for (const QString& name : outputs)
            before << t.value(name);
        t.setValue(outputs[0], totals.totalCost);
        t.setValue(outputs[1], totals.totalPrice);
        t.setValue(outputs[2], totals.profit);
    } catch (const TableError&) {
        // A line that cannot hold its totals keeps the ones it had.
        try {
            // `before` is empty when the inputs could not be read, and then nothing is put back.
            // An error while restoring is dropped.
            for (int i = 0; i < before.size(); ++i)
                t.setValue(outputs[i], before[i]);
        } catch (const TableError&) {
        }
    }
}

void installTradeRules(TDataFiler& m)
{
    // The handlers share ownership of this state, so it lives on after the function returns.
    auto state = std::make_shared<TradeState>();
    const Document documents[] = {
        {&m.TilbudTable, &m.TilbudVareTable, DocumentKind::Offer},
        {&m.Fakturatable, &m.FakturaVareTable, DocumentKind::Invoice},
        {&m.OrdreTable, &m.OrdreVareTable, DocumentKind::Order},
        {&m.InnkjopTable, &m.InnkjopVareTable, DocumentKind::Purchase},
    };
    for (const Document& doc : documents) {
        installDocument(doc, state);
        saveHeaderBeforeLine(*doc.lines, *doc.header);
        installLineArithmetic(*doc.lines,
                              doc.kind == DocumentKind::Purchase ? LineKind::Purchase : LineKind::Sale);
    }
    installElement(m, state);
    // The element table acts as header for its calculation lines, whose discount lowers the cost
    // as in a purchase.
    saveHeaderBeforeLine(m.KalkulerVaretable, m.KalkulerTable);
    installLineArithmetic(m.KalkulerVaretable, LineKind::Purchase);
    installComplaints(m.ReklamasjonTable, state);
}

} // namespace tav::rules
