#pragma once

#include "exportfile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tav::table {
class Table;
}

namespace tav::goods {

// A number in the fixed real-number form of the XML price file: 15 significant digits in scientific
// notation with a four-digit exponent, right-aligned in 23 characters (" 1.50000000000000E+0002").
QString xmlNumberText(double value);
// Text for an XML element: UTF-8, "&", "<" and ">" escaped, characters XML cannot hold dropped.
QByteArray xmlText(const QString& text);

// The weight (Vekt of Varer2) of every product, read in one walk of a table of its own, so the export
// neither moves the product's detail record nor asks once per product.
QHash<QString, double> productWeights(table::Table& varer2);

// "XML utpris": the products in view with number, texts, sale price and weight; lines end with CR LF.
bool writeXmlPriceFile(table::Table& products, const QHash<QString, double>& weights, const QString& path,
                       const ExportProgress& progress = {});

// CSV for spreadsheets: UTF-8 with a byte order mark, ";" between fields, lines ending with CR LF, a
// field holding ";", a quote or a line break quoted. Numbers as the fields' plain text.
QByteArray csvField(const QString& text);
// "Prisliste for regneark, csv".
bool writePriceListCsv(table::Table& products, const QString& path, const ExportProgress& progress = {});
// "Lagerliste for regneark, csv": ends with the sum of stock times cost price.
bool writeStockListCsv(table::Table& products, const QString& path, const ExportProgress& progress = {});

} // namespace tav::goods
