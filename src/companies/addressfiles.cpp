/*
 * Runs the address exports and imports from a table that ties each format to its texts, folder,
 * file name and filter. An export first gathers the complete file content in memory, from the
 * builder of its format or, for XML, straight from the company table, and only then writes the
 * file. An import reads the file whole, parses it by format and hands the records to the inserting
 * functions. Failure comes back as false from an export and as -1 from an import.
 */
#include "addressfiles.h"

#include "addressexports.h"
#include "addressimports.h"
#include "addressreader.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "xmlexports.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

void fileError(const QString& path, const QString& reason)
{
    log(u"Adresser: "_s + path + u": "_s + reason);
    message(u"Kan ikke skrive filen "_s + path, reason, QString(), MessageKind::Error);
}

// QSaveFile writes to a temporary file that replaces the target at commit, so a failed write
// leaves the old file as it was. A short write counts as a failure too.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fileError(path, file.errorString());
        return false;
    }
    return true;
}

// A file that is missing or cannot be opened gives an empty array, so the builder then starts from
// nothing.
QByteArray existing(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Tells readCompanies whether contacts are wanted as well; a new format whose file lists contacts
// has to be added here.
bool needsContacts(AddressFormat f)
{
    return f == AddressFormat::LotusSmartCenter || f == AddressFormat::LdifContacts ||
           f == AddressFormat::SmsSender;
}

// The path matters only to Teles.FAX and SMSSender, whose present content has to be read here,
// before writeFile replaces it. XML is handled in exportAddresses; it and the import formats would
// fall to the default and give an empty array.
QByteArray build(AddressFormat f, const CompanyAddresses& c, const QString& path)
{
    switch (f) {
    case AddressFormat::TelesFax:
        return telesFaxFile(existing(path), c);
    case AddressFormat::LotusSmartCenter:
        return lotusSmartCenterFile(c);
    case AddressFormat::TabSeparated:
        return tabSeparatedFile(c);
    case AddressFormat::OutlookCsv:
        return outlookCsvFile(c);
    case AddressFormat::CsvText:
        return csvTextFile(c);
    case AddressFormat::GnomeCard:
        return gnomeCardFile(c);
    case AddressFormat::Squirrelmail:
        return squirrelmailFile(c);
    case AddressFormat::Fax2Send:
        return fax2SendFile(c);
    case AddressFormat::LdifContacts:
        return ldifContactsFile(c);
    case AddressFormat::LdifCompanies:
        return ldifCompaniesFile(c);
    case AddressFormat::VCard:
        return vCardFile(c);
    case AddressFormat::SmsSender:
        return smsSenderFile(existing(path), c);
    case AddressFormat::TmMaster:
        return tmMasterFile(c, QDate::currentDate());
    case AddressFormat::FaxWorks:
        return faxWorksFile(c);
    default:
        return QByteArray();
    }
}

// Ends each filter in the table below, so that a file with another extension can be picked too;
// ";;" separates the choices in a Qt file dialog.
const QString kAll = u"Alle filer (*)"_s;

} // namespace

// Built once, at the first call, and kept until the program ends, so the references handed out by
// addressRoutine stay valid.
const std::vector<AddressRoutine>& addressRoutines()
{
    using F = AddressFormat;
    // The entries are filled by position, and the five texts after the format have the same type,
    // so two that are swapped still compile. Teles.FAX has to stay first to remain the fallback of
    // addressRoutine.
    static const std::vector<AddressRoutine> routines = {
        {F::TelesFax, u"Teles.FAX"_s, u"Oppdaterer TeleS FAX"_s, u"export"_s, u"faxlite.ini"_s,
         u"INI-filer (*.ini);;"_s + kAll},
        {F::LotusSmartCenter, u"Lotus SmartCenter"_s, u"Oppdaterer Lotus SmartCenter, Adressebok"_s,
         u"export"_s, u"ADRESSE.TXT"_s, u"Tekstfiler (*.txt *.TXT);;"_s + kAll},
        {F::TabSeparated, u"Tab-separert tekstfil"_s, u"Eksporterer til TAB-separert fil"_s, u"export"_s,
         u"ADRESSE.TXT"_s, u"Tekstfiler (*.txt *.TXT);;"_s + kAll},
        {F::OutlookCsv, u"Outlook Express CSV-format"_s, u"Eksporterer til Outlook Express CSV-format"_s,
         u"export"_s, u"ADRESSE.CSV"_s, u"CSV-filer (*.csv *.CSV);;"_s + kAll},
        {F::CsvText, u"Tekstfil, CSV-format"_s, u"Eksporterer til Outlook Express CSV-format"_s, u"export"_s,
         u"ADRESSE.CSV"_s, u"CSV-filer (*.csv *.CSV);;"_s + kAll},
        {F::GnomeCard, u"GnomeCard (Linux)"_s, u"Oppdaterer Gnome Adressebok"_s, u"export"_s,
         u"Tavlorinken.gcrd"_s, u"GnomeCard (*.gcrd);;"_s + kAll},
        {F::Squirrelmail, u"Squirrelmail adressebok"_s, u"Exporterer adressebok til Squirrelmail"_s,
         u"export"_s, QString(), u"Adressebok (*.abook);;"_s + kAll},
        {F::Fax2Send, u"fax2send, CSV-format"_s, u"Eksporterer til Fax2Send CSV-fil"_s, u"export\\csv"_s,
         u"Fax2SendPhones.txt"_s, u"Tekstfiler (*.txt);;"_s + kAll},
        {F::LdifContacts, u"Kontakter"_s, u"Eksporterer til LDIF-format"_s, u"export"_s, u"adresser.ldif"_s,
         u"LDIF-filer (*.ldif);;"_s + kAll},
        {F::LdifCompanies, u"Firmaer"_s, u"Eksporterer til LDIF-format"_s, u"export"_s, u"adresser.ldif"_s,
         u"LDIF-filer (*.ldif);;"_s + kAll},
        {F::VCard, u"V-Card (.vcf)"_s, u"Eksporterer til V-Card"_s, u"export"_s, u"firmaer.vcf"_s,
         u"V-Card (*.vcf);;"_s + kAll},
        {F::SmsSender, u"Microsoft SMSSender adressebok"_s, u"Eksporterer til Microsoft SMSSender"_s,
         u"export"_s, u"phonebook.pbs"_s, u"Telefonbok (*.pbs);;"_s + kAll},
        {F::TmMaster, u"TM-Master Office to Vessel *.axv (TmXML)"_s, u"Eksporterer til TMMaster axv"_s,
         u"export"_s, u"firmaer.axv"_s, u"TmXML (*.axv);;"_s + kAll},
        {F::FaxWorks, u"OS/2 FaxWorks"_s, u"Eksporter fil til OS/2 FaxWorks"_s, u"export"_s,
         u"FAXWORKS.PBK"_s, u"Telefonbok (*.PBK *.pbk);;"_s + kAll},
        {F::Xml, u"XML"_s, u"Eksporterer til XML"_s, u"export"_s, u"firmaer.xml"_s,
         u"XML filer (*.xml);;"_s + kAll},
        {F::OutlookCsvImport, u"Outlook CSV-format"_s, u"Importerer i fra Outlook Express CSV-format"_s,
         u"import"_s, u"ADRESSE.CSV"_s, u"CSV-filer (*.csv *.CSV);;"_s + kAll},
        {F::LotusNotesCompanies, u"Lotus Notes CSV (til Firmalisten)"_s,
         u"Importerer firmaer i fra Lotus Notes CSV-format"_s, u"import"_s, u"ADRESSER.CSV"_s,
         u"CSV-filer (*.csv *.CSV);;"_s + kAll},
        {F::LotusNotesContacts, u"Lotus Notes CSV ( til kontakter )"_s,
         u"Importerer kontakter i fra Lotus Notes CSV-format"_s, u"import"_s, u"ADRESSER.CSV"_s,
         u"CSV-filer (*.csv *.CSV);;"_s + kAll},
        {F::VCardImport, u"V-Card (.vcf)"_s, u"Importerer i fra LDIF/VCARD"_s, u"import"_s,
         u"Whole Phonebook.vcf"_s, u"V-Card (*.vcf);;"_s + kAll},
    };
    return routines;
}

// A format without an entry gets the first routine rather than an error, so a new format needs its
// own entry in the table.
const AddressRoutine& addressRoutine(AddressFormat format)
{
    for (const AddressRoutine& r : addressRoutines()) {
        if (r.format == format)
            return r;
    }
    return addressRoutines().front();
}

// These are the four formats importAddresses has a case for; a new import has to be added in both
// places.
bool isImport(AddressFormat f)
{
    return f == AddressFormat::OutlookCsvImport || f == AddressFormat::LotusNotesCompanies ||
           f == AddressFormat::LotusNotesContacts || f == AddressFormat::VCardImport;
}

// Folder and name are joined without a separator, so the folder text has to end with one.
QString proposedFile(const AddressRoutine& r)
{
    const QString name = r.fileName.isEmpty() ? settings().userName() + u".abook"_s : r.fileName;
    return settings().folder(r.folder) + name;
}

bool exportAddresses(TDataFiler& m, AddressFormat format, const QString& path)
{
    const AddressRoutine& r = addressRoutine(format);
    Progress& p = progress();
    p.begin(r.title, QString());
    QByteArray bytes;
    // Reading and building share the try, so a table error in either ends the export before the
    // target file is touched.
    try {
        if (format == AddressFormat::Xml) {
            bytes = tableXml(m.FirmaTable, u"Firmaer"_s, u"Firma"_s);
        } else {
            const CompanyAddresses companies = readCompanies(m, needsContacts(format));
            bytes = build(format, companies, path);
        }
    } catch (const table::TableError& e) {
        // Closed before the error is shown here; on the normal path the window stays open until
        // the file is written.
        p.end();
        log(u"DB: Lever: "_s + e.message());
        showError(0, u"Kan ikke lese firmaregisteret"_s, e.message());
        return false;
    }
    const bool written = writeFile(path, bytes);
    p.end();
    return written;
}

int importAddresses(TDataFiler& m, AddressFormat format, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message(u"Feil under åpning av "_s + path + u"  ("_s + file.errorString() + u')', QString(),
                QString(), MessageKind::Error);
        return -1;
    }
    const QByteArray bytes = file.readAll();
    const AddressRoutine& r = addressRoutine(format);
    // The title becomes the caption of the progress window opened during the insert. Only the
    // Lotus Notes contacts go to the contact table, the other three imports to the company table;
    // an export format gives -1.
    switch (format) {
    case AddressFormat::OutlookCsvImport:
        return importCompanies(m, parseOutlookCsv(bytes), r.title);
    case AddressFormat::LotusNotesCompanies:
        return importCompanies(m, parseLotusNotes(bytes), r.title);
    case AddressFormat::LotusNotesContacts:
        return importContacts(m, parseLotusNotesContacts(bytes), r.title);
    case AddressFormat::VCardImport:
        return importCompanies(m, parseVCards(bytes), r.title);
    default:
        return -1;
    }
}

} // namespace tav::companies
