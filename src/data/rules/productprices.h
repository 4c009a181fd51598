#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::rules {

// Rounds an amount to whole øre first, then to whole kroner with halves to the even neighbour, so a
// computed 115.4999999 is taken as 115.50 and becomes 116, while 114.50 becomes 114.
double roundToKroner(double amount);

// The price fields of one product (Varer), as the product dialog computes them.
struct ProductPrices
{
    // Own unit.
    double innpris = 0;
    double rabatt = 0; // percent, shared by both units
    double direktekost = 0;
    double kostpris = 0;
    double paaslag = 0;
    double utpris = 0;
    double paaLager = 0;
    bool percentMarkup = false; // PaaslagProsent
    bool roundKroner = false;   // IBestilling, "Bruk øreavrunding"
    // Purchase unit: the price of one own unit in purchase units (Variabel), and that unit's prices.
    double variabel = 0;
    double leverInnpris = 0;
    double leverDirektekost = 0; // stored in InklMva
    double leverKostpris = 0;
    double leverPaaslag = 0; // stored in Fraktpris
    double leverUtpris = 0;
    double leverPaalager = 0;
};

// A conversion between the purchase unit and the own unit is in force.
bool hasUnitConversion(double variabel);

// Cost price from purchase price, discount and direct cost; sale price from the markup; rounding.
void computeSalePrice(ProductPrices& p);
// The purchase unit's prices and the own unit's prices that follow from them; without a conversion in
// force, the sale price alone.
void computePurchaseUnit(ProductPrices& p);

enum class VatPriceResult {
    Done,
    MissingRates, // "Satser_MVA" or "Satser_MVA12" is empty
    Empty,        // nothing typed
    NotANumber,
    ZeroCost, // a percent markup cannot be taken on a cost price of 0
};
// The sale price excluding VAT worked back from a price including VAT, with the markup that gives it;
// then the sale price computation. Nothing changes unless the result is Done.
VatPriceResult computeFromPriceWithVat(ProductPrices& p, const QString& priceWithVat, int vatType,
                                       const QString& vatRate, const QString& reducedVatRate);

// The price fields of the current product.
ProductPrices readPrices(const table::Table& products);

// The product dialog's computations on the current product: the record is put into edit state when it
// is browsing, the fields are written, and false is returned when that could not be done (the fields
// then keep the values they had).
bool updateSalePrice(table::Table& products);
bool updatePurchaseUnitPrices(table::Table& products);
// Shows the reason in the message window when the price cannot be taken (missing rates, not a number,
// markup on zero cost); an empty text does nothing.
bool updatePriceFromVat(table::Table& products, const QString& priceWithVat);

} // namespace tav::rules
