#pragma once

namespace tav::rules {

// Which side of a line the discount works on: it lowers the selling price of offers, invoices and
// orders, and the cost of purchases and element calculations.
enum class LineKind { Sale, Purchase };

struct LineTotals
{
    double totalCost = 0;  // TotalKostpris
    double totalPrice = 0; // Totalpris
    double profit = 0;     // Fortjeneste
};

// The line arithmetic of the document and calculation lines; `discount` is a percent.
LineTotals lineTotals(LineKind kind, double price, double quantity, double discount, double cost);

} // namespace tav::rules
