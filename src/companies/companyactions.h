#pragma once

#include "companies/addressfiles.h"

#include <QString>

namespace tav {

class TDataFiler;

namespace table {
class Table;
}

// What both company windows do with the current company of Lever, each reporting its own failures.
namespace companyactions {

// "Mappe": opens the company's folder; when it has none, asks, makes one under the data folder's
// customer or supplier folder from the company's name, stores it and opens it.
void openCompanyFolder(table::Table& companies);
// The folder chooser "Velg mappe" at `start`; a cancelled choice keeps FirmaBane as it is.
void chooseCompanyFolder(table::Table& companies, const QString& start);
// "Synkroniser": the company's folder with its own sub-folder of the synchronisation folder.
void synchroniseCompanyFolder(table::Table& companies);
// Mail to the company (its name as the display name), or to a contact's address.
void mailCompany(table::Table& companies);
void mailAddress(const QString& address);
// The company's web page, when it is an http or https address.
void openWebPage(const QString& http, bool sayWhenEmpty);
// The SMS window on a number.
void sendSms(const QString& number);
// The address to the clipboard.
void copyAddress(table::Table& companies);

// An export or import of the register's menu: the file dialog at the proposed file, then the routine.
void runAddressRoutine(TDataFiler& module, companies::AddressFormat format);

} // namespace companyactions
} // namespace tav
