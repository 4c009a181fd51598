// The record rules that belong to the data module itself: the shared delete rule, the staff table's
// new-record defaults and the travel claims with their expense lines. The rules of the other table
// groups are attached by src/data/rules.

#include "datafiler.h"

#include "data/catalogue/tablecatalogue.h"
#include "data/table/abort.h"
#include "data/tableoperations.h"

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

void TDataFiler::installRules()
{
    for (const auto& spec : catalogue::allTableSpecs()) {
        if (spec.deleteRule) {
            table(spec.def.name)->beforeDelete = [](Table&) {
                if (!tableops::mayDelete())
                    throw table::Abort{};
            };
        }
    }
    PersonTable.onNewRecord = [this](Table& t) { PersonTableNewRecord(t); };

    // Claim numbers: the number shown while a claim is typed is a proposal; the save that writes the
    // claim takes the next free number in the same locked step, and the unique index on REGNR backs it.
    ReiseTable.setUniqueNumber(u"REGNR"_s);
    ReiseTable.onNewRecord = [this](Table& t) { ReiseTableNewRecord(t); };
    ReiseTable.beforePost = [this](Table& t) { ReiseTableBeforePost(t); };
    UtleggTable.beforeInsert = [this](Table& t) { UtleggTableBeforeInsert(t); };
}

void TDataFiler::PersonTableNewRecord(Table& t)
{
    t.setValue(u"FASTLONNET"_s, false);
    t.setValue(u"FASTANSATT"_s, false);
    t.setValue(u"STYREMEDLE"_s, false);
    t.setValue(u"GRADERING"_s, 1);
}

void TDataFiler::ReiseTableNewRecord(Table& t)
{
    t.setValue(u"REGNR"_s, t.nextNumber(u"REGNR"_s));
    t.setValue(u"UTBETALT"_s, false);
}

void TDataFiler::ReiseTableBeforePost(Table& t)
{
    // A claim not yet saved has no lines: a line is only posted after its claim was saved. Summing now
    // would add the lines of whichever saved claim holds the proposed number.
    if (t.state() != table::TableState::Edit)
        return;
    if (!UtleggTable.isOpen() && !tableops::openTable(UtleggTable))
        return;
    const double total = UtleggTable.sum({u"SUM"_s}).at(0);
    if (total != 0) {
        t.setValue(u"SUMUTGIFT"_s, total);
        t.setValue(u"TILGODE"_s,
                   total - t.field(u"PREBETALT"_s).asFloat() - t.field(u"FORSKUDD"_s).asFloat());
    }
}

void TDataFiler::UtleggTableBeforeInsert(Table&)
{
    // The claim is saved before its first line, so the line takes the claim's final number through the
    // master link and never one another PC may take meanwhile.
    if (ReiseTable.state() != table::TableState::Insert)
        return;
    if (!tableops::saveRecord(ReiseTable))
        throw table::Abort{};
    tableops::editRecord(ReiseTable);
}

} // namespace tav
