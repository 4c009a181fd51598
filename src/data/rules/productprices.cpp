/*
 * Computes a product's cost price, markup and sale price and writes them to its record. The update
 * functions share one path: readPrices copies the record into a ProductPrices, a compute function
 * changes that copy without touching the table, and writeToProduct stores the fields belonging to
 * that computation. Nothing here saves the record; it is left in edit state with the new values.
 * The VAT path works backwards, from a typed price to the markup that produces it.
 */
#include "productprices.h"

#include "core/messages.h"
#include "core/settings.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "numberparser.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

// Fields written by each computation, so a field the user did not ask for is left alone.
void writeSalePrice(Table& t, const ProductPrices& p)
{
    t.setValue(u"Kostpris"_s, p.kostpris);
    t.setValue(u"Utpris"_s, p.utpris);
}

void writeMarkupAndSalePrice(Table& t, const ProductPrices& p)
{
    t.setValue(u"Paaslag"_s, p.paaslag);
    writeSalePrice(t, p);
}

void writePurchaseUnit(Table& t, const ProductPrices& p)
{
    t.setValue(u"LeverKostpris"_s, p.leverKostpris);
    t.setValue(u"LeverUtpris"_s, p.leverUtpris);
    t.setValue(u"Paaslag"_s, p.paaslag);
    t.setValue(u"Innpris"_s, p.innpris);
    t.setValue(u"Direktekost"_s, p.direktekost);
    t.setValue(u"PaaLager"_s, p.paaLager);
    writeSalePrice(t, p);
}

// Puts the product into edit state and writes; a field that cannot hold its value leaves the record as
// it was before the computation.
template <class Write> bool writeToProduct(Table& t, const ProductPrices& p, Write write)
{
    // An empty table has no record to write to unless a new one is being inserted, which isEditing
    // lets through.
    if (!t.isOpen() || (t.isEmpty() && !t.isEditing()))
        return false;
    if (!tableops::editRecord(t))
        return false;
    const ProductPrices before = readPrices(t);
    try {
        write(t, p);
    } catch (const table::TableError&) {
        try {
            // writePurchaseUnit covers the fields of all three writers, so it can undo any of
            // them. A writer given another field needs it added there too, or a failed write would
            // leave that field changed.
            writePurchaseUnit(t, before);
        } catch (const table::TableError&) {
        }
        return false;
    }
    return true;
}

// Gives the divisor that takes VAT off a price: type 0 at 25 percent gives 1.25, so 125 becomes
// 100. Types other than 0 and 1 carry no VAT and give 1.
double vatFactor(int vatType, double rate, double reducedRate)
{
    switch (vatType) {
    case 0:
        return 1 + rate / 100;
    case 1:
        return 1 + reducedRate / 100;
    default:
        return 1;
    }
}

} // namespace

double roundToKroner(double amount)
{
    // llround has no defined result for NaN or infinity, so those pass through unchanged.
    if (!std::isfinite(amount))
        return amount;
    const long long ore = std::llround(amount * 100);
    long long kroner = ore / 100;
    const long long rest = std::llabs(ore % 100);
    // The sign must come from the øre amount, because the kroner part can be 0: -0.60 gives -60
    // øre, kroner 0 and rest 60, and becomes -1. Likewise -115.50 has the odd kroner -115 and
    // becomes -116.
    const int sign = ore < 0 ? -1 : 1;
    if (rest > 50 || (rest == 50 && kroner % 2 != 0))
        kroner += sign;
    return double(kroner);
}

bool hasUnitConversion(double variabel)
{
    // Requiring a value above 0 also protects computePurchaseUnit, which divides by it.
    return variabel > 0 && variabel != 1;
}

void computeSalePrice(ProductPrices& p)
{
    // The discount reduces the purchase price only, not the direct cost. With innpris 100, rabatt
    // 10 and direktekost 5 the cost is 95; a paaslag of 20 then gives 114 as percent or 115 as
    // kroner.
    p.kostpris = p.direktekost + p.innpris - p.innpris * p.rabatt / 100;
    p.utpris = p.percentMarkup ? p.kostpris * p.paaslag / 100 + p.kostpris : p.kostpris + p.paaslag;
    if (p.roundKroner)
        p.utpris = roundToKroner(p.utpris);
}

void computePurchaseUnit(ProductPrices& p)
{
    if (!hasUnitConversion(p.variabel)) {
        computeSalePrice(p);
        return;
    }
    // Prices are worked out in the purchase unit and then scaled by variabel. With variabel 0.5,
    // leverInnpris 200, rabatt 10, leverDirektekost 10 and 20 percent markup, the unit costs 190
    // and sells at 228, so the own unit costs 95 and sells at 114.
    p.leverKostpris = p.leverInnpris - p.rabatt * p.leverInnpris / 100 + p.leverDirektekost;
    if (p.percentMarkup) {
        p.leverUtpris = p.leverKostpris * p.leverPaaslag / 100 + p.leverKostpris;
        p.paaslag = p.leverPaaslag;
    } else {
        p.leverUtpris = p.leverKostpris + p.leverPaaslag;
        // A markup in kroner belongs to one purchase unit and has to be scaled like the prices,
        // while a percentage is the same for both units.
        p.paaslag = p.variabel * p.leverPaaslag;
    }
    p.innpris = p.variabel * p.leverInnpris;
    p.direktekost = p.variabel * p.leverDirektekost;
    p.kostpris = p.variabel * p.leverKostpris;
    p.utpris = p.variabel * p.leverUtpris;
    // Stock goes the other way from prices: 10 purchase units at variabel 0.5 are 20 own units.
    p.paaLager = p.leverPaalager / p.variabel;
    // Only the own unit's sale price is rounded; leverUtpris keeps its exact value.
    if (p.roundKroner)
        p.utpris = roundToKroner(p.utpris);
}

VatPriceResult computeFromPriceWithVat(ProductPrices& p, const QString& priceWithVat, int vatType,
                                       const QString& vatRate, const QString& reducedVatRate)
{
    if (vatRate.trimmed().isEmpty() || reducedVatRate.trimmed().isEmpty())
        return VatPriceResult::MissingRates;
    if (priceWithVat.trimmed().isEmpty())
        return VatPriceResult::Empty;
    const std::optional<double> typed = parseNumberStrict(priceWithVat);
    if (!typed)
        return VatPriceResult::NotANumber;
    // The work is done on a copy, so the ZeroCost return further down leaves the caller's prices
    // untouched.
    ProductPrices result = p;
    const double salePrice = *typed / vatFactor(vatType, parseNumber(vatRate), parseNumber(reducedVatRate));
    // The markup is taken against the cost the chain computes, so the sale price below comes out as typed.
    computeSalePrice(result);
    if (result.percentMarkup) {
        if (result.kostpris == 0)
            return VatPriceResult::ZeroCost;
        // With a typed price of 250 at 25 percent VAT the sale price is 200; on a cost of 160 the
        // markup becomes 25 percent, and the second computeSalePrice gives 200 again. When
        // roundKroner is set, that last step rounds the sale price while the markup stays exact.
        result.paaslag = (salePrice - result.kostpris) / result.kostpris * 100;
    } else {
        result.paaslag = salePrice - result.kostpris;
    }
    computeSalePrice(result);
    p = result;
    return VatPriceResult::Done;
}

// The result is both the input of the computations and the snapshot writeToProduct puts back. A
// field added to writePurchaseUnit must be read here as well, or a restore would write its default
// of 0.
ProductPrices readPrices(const Table& t)
{
    ProductPrices p;
    auto f = [&t](const QString& name) { return t.field(name).asFloat(); };
    p.innpris = f(u"Innpris"_s);
    p.rabatt = f(u"Rabatt"_s);
    p.direktekost = f(u"Direktekost"_s);
    p.kostpris = f(u"Kostpris"_s);
    p.paaslag = f(u"Paaslag"_s);
    p.utpris = f(u"Utpris"_s);
    p.paaLager = f(u"PaaLager"_s);
    p.percentMarkup = t.field(u"PaaslagProsent"_s).asBoolean();
    p.roundKroner = t.field(u"IBestilling"_s).asBoolean();
    p.variabel = f(u"Variabel"_s);
    p.leverInnpris = f(u"LeverInnpris"_s);
    p.leverDirektekost = f(u"InklMva"_s);
    p.leverKostpris = f(u"LeverKostpris"_s);
    p.leverPaaslag = f(u"Fraktpris"_s);
    p.leverUtpris = f(u"LeverUtpris"_s);
    p.leverPaalager = f(u"LeverPaalager"_s);
    return p;
}

bool updateSalePrice(Table& t)
{
    if (!t.isOpen())
        return false;
    ProductPrices p = readPrices(t);
    computeSalePrice(p);
    return writeToProduct(t, p, writeSalePrice);
}

bool updatePurchaseUnitPrices(Table& t)
{
    if (!t.isOpen())
        return false;
    ProductPrices p = readPrices(t);
    const bool conversion = hasUnitConversion(p.variabel);
    computePurchaseUnit(p);
    // Without a conversion only cost and sale price were computed, so the purchase unit's fields
    // are not written.
    return conversion ? writeToProduct(t, p, writePurchaseUnit) : writeToProduct(t, p, writeSalePrice);
}

bool updatePriceFromVat(Table& t, const QString& priceWithVat)
{
    if (!t.isOpen())
        return false;
    ProductPrices p = readPrices(t);
    // The computation runs before the record is put into edit state, so a refused price leaves the
    // record as it was.
    const VatPriceResult result = computeFromPriceWithVat(p, priceWithVat, t.field(u"Flagg"_s).asInteger(),
                                                          settings().readString(u"Satser_MVA"_s),
                                                          settings().readString(u"Satser_MVA12"_s));
    switch (result) {
    case VatPriceResult::Done:
        return writeToProduct(t, p, writeMarkupAndSalePrice);
    case VatPriceResult::MissingRates:
        message(u"Angi merverdi avgiftene i oppsettet!!"_s);
        return false;
    case VatPriceResult::Empty:
        return false;
    case VatPriceResult::NotANumber:
        message(u"Prisen inkludert merverdiavgift er ikke et tall:"_s, u"\""_s + priceWithVat + u"\""_s,
                QString(), MessageKind::Error);
        return false;
    case VatPriceResult::ZeroCost:
        message(u"Kostprisen er 0, så påslaget kan ikke regnes i prosent."_s,
                u"Legg inn innpris eller direktekost først, eller bruk påslag i kroner."_s, QString(),
                MessageKind::Error);
        return false;
    }
    return false;
}

} // namespace tav::rules
