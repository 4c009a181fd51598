/*
 * Adds a component with its terminal rows to the cable table, lists the cabinets and recomputes
 * stored sort keys. addComponent checks the request, has terminalRows expand the library type, and
 * writes one component row followed by the terminal rows, with the table's controls detached and
 * inside one transaction. rekeyCables instead works through a view of its own with the same filter
 * and refreshes the caller's table at the end. Both write SORTERING, the key the list is ordered
 * by, so it has to follow every change of the fields it is built from.
 */
#include "componentimport.h"

#include "core/progress.h"
#include "data/filtervalues.h"
#include "data/rules/cablerules.h"
#include "data/rules/ownview.h"
#include "data/table/detachedcontrols.h"
#include "data/table/field.h"
#include "data/table/transaction.h"

using namespace Qt::StringLiterals;

namespace tav::cables {

namespace {

// Blanks around the number are accepted. Empty text, "12.5" and values beyond 64 bits give no
// number, which the callers turn into an error.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// An empty value leaves the field as append() left it instead of storing an empty text.
void setText(table::Table& t, const QString& field, const QString& value)
{
    if (!value.isEmpty())
        t.setValue(field, value);
}

// The sort key is worked out from the row's present values, so call this last, after all fields of
// the row are set.
void post(table::Table& t)
{
    rules::applyCableSortKey(t);
    t.post();
}

// The progress window for the length of a scope, also when the work fails.
struct ProgressScope
{
    ProgressScope() { progress().begin(u"Sorterer"_s, u"Sorterer tabellen på nytt"_s); }
    ~ProgressScope() { progress().end(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
};

// A filter that is set but switched off counts as no filter.
QString viewFilter(const table::Table& kabel)
{
    return kabel.isFiltered() ? kabel.filter() : QString();
}

} // namespace

ComponentAdded addComponent(table::Table& kabel, const ComponentLibrary& library,
                            const ComponentRequest& request)
{
    ComponentAdded result;
    const std::optional<qint64> start = wholeNumber(request.startAddress);
    // The start address is checked even when running addresses are off, so the request must carry
    // a number in either case.
    if (!start) {
        result.error = u"Start IR må være et heltall, ikke «"_s + request.startAddress + u"»"_s;
        return result;
    }
    const QString equipmentText = request.equipmentNumber.trimmed();
    // An empty equipment number means 0; a negative one is refused together with text that is no
    // number.
    const std::optional<qint64> equipment = equipmentText.isEmpty() ? 0 : wholeNumber(equipmentText);
    if (!equipment || *equipment < 0) {
        result.error = u"Utstyrnr. må være et heltall, ikke «"_s + request.equipmentNumber + u"»"_s;
        return result;
    }
    const ComponentLibrary::Type* type = library.find(request.type);
    const std::vector<TerminalRow> terminals =
        type ? terminalRows(type->lines, request, *start) : std::vector<TerminalRow>();

    // Written through the shared table itself, so no second view is opened for a few rows; its grid is
    // detached meanwhile.
    table::Table* rows = &kabel;
    // Declared before the transaction, so it is destroyed after it: the controls come back only
    // when the rows are committed or undone.
    const table::DetachedControls detached(kabel);
    table::Transaction transaction(kabel);
    rows->append();
    rows->setValue(u"SKAPNR"_s, request.cabinet);
    rows->setValue(u"KOMPNR"_s, request.component);
    rows->setValue(u"UTSTYRNR"_s, double(*equipment));
    rows->setValue(u"KLEMME"_s, rules::kCableRowMarker);
    rows->setValue(u"KOMPTYPE"_s, request.type);
    rows->setValue(u"TEKST"_s, request.text);
    post(*rows);
    // Taken before the terminal rows are posted, since the next post would make the bookmark point
    // to another row.
    result.componentRow = rows->postedBookmark();
    for (const TerminalRow& r : terminals) {
        rows->append();
        rows->setValue(u"SKAPNR"_s, request.cabinet);
        rows->setValue(u"KOMPNR"_s, request.component);
        rows->setValue(u"KLEMME"_s, r.terminal);
        setText(*rows, u"KABELNR"_s, r.cableNumber);
        setText(*rows, u"FARGE"_s, r.colour);
        setText(*rows, u"PARNR"_s, r.pair);
        setText(*rows, u"PLSNR"_s, r.controller);
        setText(*rows, u"PLSUTGANG"_s, r.module);
        setText(*rows, u"IR_NR"_s, r.address);
        setText(*rows, u"POLARITET"_s, r.polarity);
        setText(*rows, u"KLEMTYPE"_s, r.function);
        setText(*rows, u"TEKST"_s, r.text);
        if (r.order)
            rows->setValue(u"SORTERNR"_s, *r.order);
        post(*rows);
    }
    transaction.commit();
    result.rows = 1 + int(terminals.size());
    return result;
}

QStringList cabinetNames(const table::Table& kabel)
{
    // Grouping the cabinet rows by SKAPNR gives each name once, and the separate view leaves the
    // caller's position alone.
    auto all = rules::openOwnView(kabel, QString());
    QStringList names;
    for (const QVariantList& group :
         all->groupSums({u"SKAPNR"_s}, {}, filtervalue::equalsText(u"KOMPNR"_s, rules::kCableRowMarker))) {
        const QString name = group.value(0).toString();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

int rekeyCables(table::Table& kabel)
{
    auto rows = rules::openOwnView(kabel, viewFilter(kabel), {}, true);
    const int total = rows->recordCount();
    const rules::TerminalOrder mode = rules::cableTerminalOrder();
    // The fields once, not by name on every row of a long table.
    const table::Field& cabinet = rows->field(u"SKAPNR"_s);
    const table::Field& component = rows->field(u"KOMPNR"_s);
    const table::Field& terminal = rows->field(u"KLEMME"_s);
    table::Field& order = rows->field(u"SORTERNR"_s);
    table::Field& key = rows->field(u"SORTERING"_s);
    ProgressScope shown;
    table::Transaction transaction(*rows);
    int written = 0;
    int seen = 0;
    for (rows->first(); !rows->eof(); rows->next()) {
        const QString componentText = component.asString();
        const bool isCabinet = componentText == rules::kCableRowMarker;
        const QVariant stored = order.value();
        // Cabinet rows get the fixed order -1. Other rows keep their number, and a null reads as
        // 0.
        const double wantedOrder = isCabinet ? -1 : stored.toDouble();
        // The key is cut to the field's length before the comparison. An uncut key would differ
        // from the stored one each time, and the row would be rewritten on every run.
        const QString wantedKey =
            rules::cableSortKey(cabinet.asString(), componentText, terminal.asString(), wantedOrder, mode)
                .left(key.size());
        // The null test is needed because null also converts to 0: without it a row with no
        // SORTERNR could pass as unchanged and keep its null.
        if (wantedKey != key.asString() || stored.isNull() || stored.toDouble() != wantedOrder) {
            rows->edit();
            order.setValue(wantedOrder);
            key.setValue(wantedKey);
            rows->post();
            ++written;
        }
        // The window is updated at every 500th row only; row 500 of 2000 shows 25.
        if (total > 0 && ++seen % 500 == 0)
            progress().setValue(seen * 100 / total);
    }
    transaction.commit();
    // The rows were written through another view, so the caller's table has to read them again.
    if (kabel.isOpen())
        kabel.refresh();
    return written;
}

} // namespace tav::cables
