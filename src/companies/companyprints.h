#pragma once

#include "addressrecord.h"

#include <QString>
#include <QStringList>

namespace tav {
class TDataFiler;
}

namespace tav::companies {

// The register's fixed-width lists.
QString telephoneListHeading();
QString telephoneListLine(const CompanyAddress& c);
QString addressListHeading();
QString addressListLine(const CompanyAddress& c);
// Gateadresse, Postadresse, Postnr Poststed joined by ", ", without leading blanks and commas.
QString addressColumn(const CompanyAddress& c);

// The address lines of the clipboard, an envelope and a label.
QStringList clipboardAddress(const CompanyAddress& c);
QStringList envelopeAddress(const CompanyAddress& c);

// Prints the telephone list or the address list of the selection through the list printer, every third
// line on a highlight band. False when the printer choice was cancelled.
bool printTelephoneList(TDataFiler& module, int selection, const QString& industry);
bool printAddressList(TDataFiler& module, int selection, const QString& industry);

// The envelope "FIRMAER: Konvolutt", straight to the printer: the address in bold 12 point Arial where a
// window envelope shows it. False when the printer choice was cancelled.
bool printEnvelope(const CompanyAddress& company, bool landscape);

// Draws the current company's card ("FIRMA-BESKRIVELSE") with its note and contacts through the page
// drawer, as its DrawProc.
void drawCompanyCard(const CompanyAddress& company, const QStringList& noteLines, const QString& orgNr,
                     const QString& bankkonto, const QString& kontoInn, const QString& kontoUt, bool avtale,
                     bool fastkunde, bool mva, bool kreditt, double kredittsum);

} // namespace tav::companies
