#pragma once

#include <QString>

#include <vector>

namespace tav {
class TDataFiler;
}

namespace tav::companies {

// The exports and imports of the register's "&Eksporter" and "I&mporter" menus.
enum class AddressFormat {
    TelesFax,
    LotusSmartCenter,
    TabSeparated,
    OutlookCsv,
    CsvText,
    GnomeCard,
    Squirrelmail,
    Fax2Send,
    LdifContacts,
    LdifCompanies,
    VCard,
    SmsSender,
    TmMaster,
    FaxWorks,
    Xml,
    OutlookCsvImport,
    LotusNotesCompanies,
    LotusNotesContacts,
    VCardImport,
};

struct AddressRoutine
{
    AddressFormat format;
    QString item;     // the menu item
    QString title;    // the progress window's caption
    QString folder;   // of the folder scheme
    QString fileName; // the proposed file; empty for Squirrelmail (the user's name + ".abook")
    QString filter;   // the file dialog's filter
};

const std::vector<AddressRoutine>& addressRoutines();
const AddressRoutine& addressRoutine(AddressFormat format);
bool isImport(AddressFormat format);

// The proposed file of a routine: its folder + its file name.
QString proposedFile(const AddressRoutine& routine);

// Writes the companies of the register's selection to the file in the routine's format, with the
// progress window; a settings-file format updates the file. False when it failed (the user was told).
bool exportAddresses(TDataFiler& module, AddressFormat format, const QString& path);
// Reads the file and inserts what it holds. The number of records added, -1 when it failed (told).
int importAddresses(TDataFiler& module, AddressFormat format, const QString& path);

} // namespace tav::companies
