#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace tav::table {
class Table;
class TableError;
} // namespace tav::table

// The shared table operations every window uses. Each reports its failures itself (the error window with
// code 0, the operation's text and the table name, or 4100/4101 for opening) and returns a success flag;
// none lets a table-layer exception through.
namespace tav::tableops {

// The windows the operations open; the program installs them, tests install recorders.
struct TableWindows
{
    // The choose-database dialog: true when a choice was confirmed (it stores "Database_SistBrukt").
    std::function<bool(table::Table&)> chooseDatabase;
    // The table information window "Database informasjon".
    std::function<void(table::Table&)> showInformation;
    // Print table: the print dialog and the list print of every visible field.
    std::function<void(table::Table&)> print;
    // Shows a written web page; the default hands it to the desktop's browser.
    std::function<bool(const QUrl&)> openUrl;
};
TableWindows& tableWindows();

// Open modes of openTableInMode.
enum OpenMode { ReadOnlyMode = 0, ReadWriteMode = 1, ExclusiveMode = 2, ToggleMode = 3 };

// The database a table opens in when none is set: its group's key, else "Net_Alias", else "Tavlorinken".
QString defaultDatabaseName(const QString& tableName);

// The error window for a table-layer failure caught outside these operations (a grid cell, a slot, a
// key or a timer): the program's text, and why when another program changed or deleted the record.
void reportError(const table::Table& t, const table::TableError& error, const QString& text);
// Runs table work from an entry point of the window system; a failure is reported with the text and
// false returned, so no table-layer exception reaches the event loop.
bool attempt(table::Table& t, const QString& failureText, const std::function<void()>& work);

bool openTable(table::Table& t);
bool closeTable(table::Table& t);
bool openTableInMode(table::Table& t, int mode);
bool reopenTable(table::Table& t);
bool setIndex(table::Table& t, const QString& name);
bool filterTable(table::Table& t, const QString& expression);
bool editRecord(table::Table& t);
bool saveRecord(table::Table& t);
bool insertRecord(table::Table& t);
bool firstRecord(table::Table& t);
bool nextRecord(table::Table& t);
bool deleteRecord(table::Table& t);
bool cancelRecord(table::Table& t);

// The delete question of the delete rules: true at once when "Bekreft_Slett" is "Nei".
bool mayDelete();
// True unless "LagreNyPost" is "Nei".
bool saveNewRecords();

bool emptyTable(table::Table& t);
void closeUntilOk(table::Table& t);
void leaveTable(table::Table& t);
bool connectTableToDatabase(table::Table& t);
void showTableInformation(table::Table& t);
void printTable(table::Table& t);
// Writes the table's visible fields of every record as a web page "<table>.htm" in the export folder
// and opens it; returns the page's path, empty on failure.
QString tableAsWebPage(table::Table& t);
// The page itself, for tests and for the export.
QString webPageHtml(table::Table& t);

} // namespace tav::tableops
