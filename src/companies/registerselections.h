#pragma once

#include <QString>
#include <QStringList>

namespace tav::companies {

// The register's selections ("SortBox" and the "&Vis" / "&Utvalg" menu), indexes 0 .. 9.
enum Selection {
    AllCompanies = 0,
    Customers,
    Suppliers,
    EquipmentSuppliers,
    CustomersAndSuppliers,
    Industry,
    CreditLimit,
    NoCreditLimit,
    NegativeBalance,
    NonNegativeBalance,
};

// The items of the selection list, with the kind words of the settings.
QStringList selectionItems();
// The filter of a selection; empty for "Alle". The industry is the current company's, taken as one
// quoted value whatever it holds.
QString selectionFilter(int selection, const QString& industry);
// The title of the telephone list and the part after "Adresser " of the address list.
QString telephoneListTitle(int selection, const QString& industry);
QString addressListTitle(int selection, const QString& industry);

// The town of a postcode of the register's completion table; empty for any other postcode.
QString postcodeTown(const QString& postcode);

// A number as the register's large phone display shows it: eight characters with a blank after the
// fourth ("1234 5678"), any other as it is.
QString largePhoneText(const QString& number);

// A text value quoted for a filter: in single quotes, a quote inside doubled.
QString filterText(const QString& value);

} // namespace tav::companies
