#pragma once

#include "addressrecord.h"

#include <QByteArray>
#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::companies {

// Files of other programs read into companies (or contacts). Each record starts empty: nothing of one
// person is carried into the next.

// Outlook Express CSV: columns found by their exact heading ("By", "Postnummer" and "Poststed" the second
// time are the work address), fields by a real CSV reader, ";" or "," as the heading uses.
CompanyAddresses parseOutlookCsv(const QByteArray& bytes);
// Lotus Notes text: blocks ending after a line holding "$Revisions:", values after their tags.
CompanyAddresses parseLotusNotes(const QByteArray& bytes);
std::vector<ContactAddress> parseLotusNotesContacts(const QByteArray& bytes);
// vCard 2.1, 3.0 and 4.0: folded lines joined, CHARSET and quoted-printable honoured, names and types in
// any letter case.
CompanyAddresses parseVCards(const QByteArray& bytes);

// Inserts the companies through the insert rules (no question, customers, numbered as new companies) in
// one transaction, with the progress window titled `title`. The number inserted, or -1 when it failed
// (reported; nothing is kept then).
int importCompanies(TDataFiler& module, const CompanyAddresses& companies, const QString& title);
// The same for contacts of the current company.
int importContacts(TDataFiler& module, const std::vector<ContactAddress>& contacts, const QString& title);

} // namespace tav::companies
