#pragma once

#include "exportfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tav::table {
class Table;
}

namespace tav::goods {

// The HTML catalogue of the product register: pages in ISO-8859-1 as they declare, every text
// HTML-escaped, characters outside ISO-8859-1 as numeric references, file names from safeFileStem.
// Each writer reports a failing file once and returns false; a cancel through the progress returns false
// without a message.

// Text for a page: escaped and encoded.
QByteArray htmlText(const QString& text);

// The current product's page, "<number>.htm".
bool writeProductPage(const table::Table& products, const QString& folder);
// The list page of the products in view, "<register>.htm".
bool writeListPage(table::Table& products, const QString& folder, const ExportProgress& progress = {});
// "Lag HTML vareliste for denne database": the list page, then the page of every product in view.
bool writeRegisterCatalogue(table::Table& products, const QString& folder,
                            const ExportProgress& progress = {});
// "Lag HTML index for alle databaser": blank.htm, index.html, alias.htm with the given registers, and the
// register catalogue of the register in use.
bool writeCatalogueIndex(table::Table& products, const QStringList& registers, const QString& folder,
                         const ExportProgress& progress = {});

// The file names the catalogue uses.
QString productPageName(const QString& productNumber);
QString listPageName(const QString& registerName);

} // namespace tav::goods
