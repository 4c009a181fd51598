#pragma once

#include "addressrecord.h"

#include <QByteArray>
#include <QDate>

namespace tav::companies {

// The address files of other programs, each built from the companies of the register's selection in
// their order, in the character set and line ends its readers expect. The two settings files are updated:
// they take the file as it is and give it back with the entries of the old export cleared first.

// Teles.FAX phone book ("faxlite.ini", section "ETB-Lite"), Windows-1252, CR LF.
QByteArray telesFaxFile(const QByteArray& existing, const CompanyAddresses& companies);
// Lotus SmartCenter address book, 30 comma-separated fields, a line per company and per contact;
// Windows-1252, CR LF.
QByteArray lotusSmartCenterFile(const CompanyAddresses& companies);
// Tab-separated text, UTF-8 with a byte order mark, CR LF.
QByteArray tabSeparatedFile(const CompanyAddresses& companies);
// Outlook Express CSV (companies with a mail address, Windows-1252) and "Tekstfil, CSV-format" (every
// company, UTF-8 with a byte order mark); ";" between fields, CR LF.
QByteArray outlookCsvFile(const CompanyAddresses& companies);
QByteArray csvTextFile(const CompanyAddresses& companies);
// GnomeCard cards, UTF-8, LF.
QByteArray gnomeCardFile(const CompanyAddresses& companies);
// Squirrelmail address book, UTF-8, CR LF; every nickname unique.
QByteArray squirrelmailFile(const CompanyAddresses& companies);
// Fax2Send phone list, Windows-1252, CR LF.
QByteArray fax2SendFile(const CompanyAddresses& companies);
// LDIF of every contact, or of every company; UTF-8, CR LF.
QByteArray ldifContactsFile(const CompanyAddresses& companies);
QByteArray ldifCompaniesFile(const CompanyAddresses& companies);
// vCard 2.1 cards, UTF-8, CR LF.
QByteArray vCardFile(const CompanyAddresses& companies);
// Microsoft SMSSender phone book, Windows-1252, CR LF.
QByteArray smsSenderFile(const QByteArray& existing, const CompanyAddresses& companies);
// TM-Master exchange file (TmXML), UTF-8, CR LF.
QByteArray tmMasterFile(const CompanyAddresses& companies, const QDate& today);
// OS/2 FaxWorks phone book, code page 865, CR LF.
QByteArray faxWorksFile(const CompanyAddresses& companies);

} // namespace tav::companies
