/*
 * Fills in a posting from its type or from a company in the register, and splits its amount over
 * departments. The results go into the current row of the postings table with setValue; nothing
 * here posts the row, so saving or cancelling is left to the caller. chooseCompany runs on into
 * applyTypeDefaults, which reads POSTTYPE back from the row, so the type has to be written before
 * the defaults are asked for. Both company functions move the current row of `companies` with
 * locate and then copy from that row.
 */
#include "postingentry.h"

#include "data/rules/bookkeepingrules.h"
#include "data/rules/ownview.h"
#include "data/table/table.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

// A number missing from the switch, such as 5, gives nullopt, and applyTypeDefaults then leaves
// the row untouched.
std::optional<TypeDefaults> typeDefaults(int type)
{
    switch (type) {
    case 1:
        return TypeDefaults{1210, 3010, 25};
    case 2:
        return TypeDefaults{6010, 2010, 25};
    case 3:
        return TypeDefaults{2010, 2180, 25};
    case 4:
        return TypeDefaults{4010, 2010, 25};
    case 6:
        return TypeDefaults{2180, 1210, 25};
    case 8:
        return TypeDefaults{1910, 2010, 25};
    case 10:
        return TypeDefaults{3010, 1210, 25};
    case 12:
        return TypeDefaults{6510, 2010, 25};
    default:
        return std::nullopt;
    }
}

bool applyTypeDefaults(table::Table& postings)
{
    if (!rules::isNewPosting(postings))
        return false;
    const auto d = typeDefaults(postings.field(u"POSTTYPE"_s).asInteger());
    if (!d)
        return false;
    postings.setValue(u"KONTOINN"_s, d->in);
    postings.setValue(u"KONTOUT"_s, d->out);
    postings.setValue(u"MVAPROSENT"_s, d->vat);
    return true;
}

namespace {

// Copies from the current row of `companies`, so a successful locate must come first.
void takeCompany(table::Table& postings, const table::Table& companies)
{
    postings.setValue(u"NAVN"_s, companies.field(u"Navn"_s).asString());
    postings.setValue(u"NR"_s, companies.field(u"Nr"_s).asFloat());
}

} // namespace

bool chooseCompany(table::Table& postings, table::Table& companies, double number)
{
    if (!postings.isEditing() || !companies.isOpen())
        return false;
    // The posting is first written after this succeeds, so an unknown number leaves it unchanged.
    if (!companies.locate({u"Nr"_s}, {number}))
        return false;
    takeCompany(postings, companies);
    const double in = companies.field(u"KontoInn"_s).asFloat();
    const double out = companies.field(u"KontoUt"_s).asFloat();
    // Zero counts as no account: a company with KontoInn 0 and KontoUt 2400 replaces KONTOUT
    // alone.
    if (in != 0)
        postings.setValue(u"KONTOINN"_s, in);
    if (out != 0)
        postings.setValue(u"KONTOUT"_s, out);
    if (!rules::isNewPosting(postings))
        return true;
    const int type = postings.field(u"POSTTYPE"_s).asInteger();
    int chosen = type;
    // Customer is tested first, so a company marked as both gets type 1; one marked as neither
    // keeps the posting's type.
    if (companies.field(u"Kunde"_s).asBoolean())
        chosen = 1;
    else if (companies.field(u"Leverandor"_s).asBoolean())
        chosen = 2;
    // The defaults come only with a change of type, and then replace the company accounts set
    // above. A supplier with KontoInn 4300 on a new type 1 posting ends with type 2 and KONTOINN
    // 6010; had the type been 2 already, 4300 would stay.
    if (chosen != type) {
        postings.setValue(u"POSTTYPE"_s, double(chosen));
        applyTypeDefaults(postings);
    }
    return true;
}

bool findCompany(table::Table& postings, table::Table& companies, const QString& text)
{
    if (!postings.isEditing() || !companies.isOpen())
        return false;
    // Both sides are upper-cased for the comparison. An empty text is contained in any name, so it
    // finds the first company of the view.
    const QString wanted = text.toUpper();
    double found = 0;
    bool any = false;
    {
        // In the order and under the filter the register shows.
        auto view = rules::openOwnView(companies, companies.isFiltered() ? companies.filter() : QString(),
                                       companies.indexFields());
        // After a match next() still runs once before !any ends the loop, so the number is saved
        // in the body and not read from the view afterwards.
        for (view->first(); !view->eof() && !any; view->next()) {
            if (view->field(u"Navn"_s).asString().toUpper().contains(wanted)) {
                found = view->field(u"Nr"_s).asFloat();
                any = true;
            }
        }
    }
    if (!any || !companies.locate({u"Nr"_s}, {found}))
        return false;
    takeCompany(postings, companies);
    return true;
}

rules::Distribution toggleDistribution(const rules::Distribution& shares, int index, double amount)
{
    rules::Distribution out = shares;
    // The old shares serve only as marks, nonzero meaning marked. The amount put in here is a
    // placeholder that the sharing below overwrites.
    out[size_t(index)] = out[size_t(index)] != 0 ? 0 : amount;
    int marked = 0;
    for (double v : out)
        marked += v != 0 ? 1 : 0;
    if (marked == 0)
        return out;
    // In whole øre, so the parts add up to the amount exactly.
    const long long total = std::llround(amount * 100);
    // Integer division leaves a remainder for the first marked department: 100.00 over three is
    // 10000 øre, 3333 each and 1 left, giving 33.34, 33.33 and 33.33. A negative amount works the
    // same way, as the remainder takes its sign.
    const long long each = total / marked;
    long long rest = total - each * marked;
    for (double& v : out) {
        if (v == 0)
            continue;
        long long part = each;
        if (rest != 0) {
            part += rest;
            rest = 0;
        }
        v = double(part) / 100;
    }
    return out;
}

void toggleDistribution(table::Table& postings, int index)
{
    if (!postings.isEditing())
        postings.edit();
    rules::Distribution shares{};
    for (size_t i = 0; i < shares.size(); ++i)
        shares[i] = postings.field(u"FORDELING"_s + QString::number(i + 1)).asFloat();
    shares = toggleDistribution(shares, index, postings.field(u"POSTSUM"_s).asFloat());
    // All shares are written back, since one toggle changes the parts of the other marked
    // departments too. Index 0 is field FORDELING1.
    for (size_t i = 0; i < shares.size(); ++i)
        postings.setValue(u"FORDELING"_s + QString::number(i + 1), shares[i]);
}

} // namespace tav::bookkeeping
