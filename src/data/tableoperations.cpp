/*
 * Wraps the table layer's calls for the windows, so that a failure becomes a log line, a short
 * message and a false or empty result. Most operations follow one path: check the state, open the
 * table if it is closed and needed, do the work in a try block, and pass a TableError to fail or
 * failChanged. Prompts and settings decide whether a delete goes ahead, and the dialogs are
 * reached through the replaceable functions in tableWindows(). The delete confirmation is the one
 * piece of state shared between calls, held in a global for the length of one delete.
 */
#include "tableoperations.h"

#include "core/appstate.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "core/waitcursor.h"
#include "data/catalogue/tablecatalogue.h"
#include "data/table/session.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace tav::tableops {

using table::Table;
using table::TableError;

namespace {

const QString kDefaultAlias = u"Tavlorinken"_s;

QString userName()
{
    return settings().userName();
}

// The table layer's own words go to the log, so the user's short message does not lose the reason.
void logError(const Table& t, const TableError& e)
{
    QString line = u"DB: "_s + t.databaseName() + u":"_s + t.tableName() + u": "_s + e.message();
    if (!e.detail().isEmpty())
        line += u" ("_s + e.detail() + u")"_s;
    log(line);
}

void fail(const Table& t, const TableError& e, const QString& text)
{
    logError(t, e);
    showError(0, text, t.tableName());
}

// A change another program made impossible says why, so the user knows what to do about it.
void failChanged(const Table& t, const TableError& e, const QString& text)
{
    // For these two kinds the reason takes the place of the table name in the error window; the
    // table name is then found only in the log.
    if (e.kind() != table::ErrorKind::Conflict && e.kind() != table::ErrorKind::Deleted) {
        fail(t, e, text);
        return;
    }
    logError(t, e);
    showError(0, text,
              e.kind() == table::ErrorKind::Conflict
                  ? u"Posten er endret av en annen bruker etter at du hentet den. Trykk Frisk opp og gjør "
                    u"endringen på nytt."_s
                  : u"Posten er slettet av en annen bruker."_s);
}

void failSave(const Table& t, const TableError& e)
{
    failChanged(t, e, u"Kan ikke lagre denne posten"_s);
}

// Set while a delete the user already confirmed runs, so the table's delete rule does not ask again.
bool g_deleteConfirmed = false;

// Sets the flag for one scope and puts the previous value back, also when the delete throws.
// Passing false matters too: a delete nested in a confirmed one does not inherit that
// confirmation.
class DeleteConfirmed
{
public:
    explicit DeleteConfirmed(bool confirmed) : m_previous(g_deleteConfirmed)
    {
        g_deleteConfirmed = confirmed;
    }
    ~DeleteConfirmed() { g_deleteConfirmed = m_previous; }
    DeleteConfirmed(const DeleteConfirmed&) = delete;
    DeleteConfirmed& operator=(const DeleteConfirmed&) = delete;

private:
    bool m_previous;
};

bool askDelete()
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = u"Slett"_s;
    r.texts = {u"slette denne posten ?"_s};
    r.buttons = {u"O&k"_s, u"&Avbryt"_s};
    r.details = {{u"defaultButton"_s, 1}};
    // Buttons count from 0, so only Ok deletes; Avbryt is the default.
    return prompter().ask(r).button == 0;
}

QString modeName(int mode)
{
    switch (mode) {
    case ReadOnlyMode:
        return u"skrivebeskyttet"_s;
    case ReadWriteMode:
        return u"les/skriv"_s;
    // Only ExclusiveMode gets here, since openTableInMode turns away values outside the three
    // modes first.
    default:
        return u"eksklusiv"_s;
    }
}

bool openUrlOnDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace

void reportError(const Table& t, const TableError& error, const QString& text)
{
    failChanged(t, error, text);
}

// Only TableError is caught; an exception of another type from the work passes on to the caller.
bool attempt(Table& t, const QString& failureText, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const TableError& e) {
        failChanged(t, e, failureText);
        return false;
    }
}

TableWindows& tableWindows()
{
    // Made on first use and shared by the whole program. The three dialogs start out empty, so
    // callers test them before use; openUrl has a working default.
    static TableWindows windows{{}, {}, {}, &openUrlOnDesktop};
    return windows;
}

QString defaultDatabaseName(const QString& tableName)
{
    const catalogue::CatalogueEntry* entry = catalogue::catalogueEntry(tableName);
    // A catalogue entry with an empty key goes straight to the default alias. A table without an
    // entry still tries "Net_Alias" first.
    if (entry && entry->aliasKey.isEmpty())
        return kDefaultAlias;
    QString name = entry ? settings().readString(entry->aliasKey) : QString();
    if (name.isEmpty())
        name = settings().readString(u"Net_Alias"_s);
    if (name.isEmpty())
        name = kDefaultAlias;
    return name;
}

bool openTable(Table& t)
{
    // While the program closes, tables stay shut, and the caller gets false without an error
    // window.
    if (appState().closing)
        return false;
    QString database;
    try {
        // An open table is closed first, so calling this on one reopens it.
        if (t.isOpen())
            t.close();
        if (t.databaseName().isEmpty())
            t.setDatabaseName(defaultDatabaseName(t.tableName()));
        database = t.databaseName();
        t.open();
    } catch (const TableError& e) {
        logError(t, e);
        // When all tables are opened in a row, a failure is only logged, so the user is not met by
        // a window for each. Otherwise the code tells an alias (4100) from another database name
        // (4101), and the two take their texts in opposite order.
        if (openingAllTables())
            log(u"FEIL UNDER ÅPNING AV TABELL! DB: "_s + database + u":"_s + t.tableName());
        else if (t.session() && t.session()->isAlias(database))
            showError(4100, t.tableName(), u"Alias:"_s + database);
        else
            showError(4101, database, t.tableName());
        return false;
    }
    log(u"DB: "_s + database + u":"_s + t.tableName() + u" åpnes av "_s + userName());
    // Index warnings do not fail the opening: each is logged and shown, and the table stays open.
    for (const QString& warning : t.indexWarnings()) {
        log(u"INDEKS: "_s + warning);
        message(warning);
    }
    return true;
}

bool closeTable(Table& t)
{
    if (!t.isOpen())
        return true;
    try {
        t.close();
    } catch (const TableError& e) {
        fail(t, e, u"Feil under lukking av tabellen"_s);
        return false;
    }
    log(u"DB: "_s + t.databaseName() + u":"_s + t.tableName() + u" lukkes av "_s + userName());
    return true;
}

bool openTableInMode(Table& t, int mode)
{
    if (mode == ToggleMode)
        return t.isOpen() ? closeTable(t) : openTable(t);
    // ToggleMode has been handled above, so this lets just the values 0 to 2 through; others give
    // false without a message.
    if (mode < ReadOnlyMode || mode > ExclusiveMode)
        return false;
    try {
        if (t.isOpen())
            t.close();
        // Set between close and open so that the new opening uses them. ReadWriteMode turns both
        // off, which also ends an earlier read-only or exclusive mode.
        t.setReadOnly(mode == ReadOnlyMode);
        t.setExclusive(mode == ExclusiveMode);
        if (t.databaseName().isEmpty())
            t.setDatabaseName(defaultDatabaseName(t.tableName()));
        t.open();
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke åpne tabellen i "_s + modeName(mode) + u" modus"_s);
        return false;
    }
    return true;
}

bool reopenTable(Table& t)
{
    try {
        if (t.isOpen())
            t.close();
        t.open();
    } catch (const TableError& e) {
        fail(t, e, u"Feil under oppdatering av tabellen"_s);
        return false;
    }
    return true;
}

bool setIndex(Table& t, const QString& name)
{
    if (!t.isOpen())
        return false;
    // The first failure is taken to mean that the index is missing. Setting "Navn" then adds an
    // index "Navn" on the field "Navn" and tries again; only a failure of that second round is
    // reported.
    try {
        t.setIndexName(name);
        return true;
    } catch (const TableError&) {
        // Windows sort by a field through an index named after it; the first sort creates it.
    }
    try {
        // The storage adds an index while other programs have the table open, so no exclusive reopen.
        t.addIndex(name, {name});
        t.setIndexName(name);
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke lage index: "_s + name + u" (felt:"_s + name + u")"_s);
        return false;
    }
    return true;
}

bool filterTable(Table& t, const QString& expression)
{
    if (!t.isOpen() && !openTable(t))
        return false;
    // An empty expression does not remove a filter; it changes nothing and gives false.
    if (expression.isEmpty())
        return false;
    try {
        if (t.isFiltered() && t.filter() == expression)
            return true;
        // An unfiltered table without records has nothing to filter. A filtered one with an empty
        // view goes on, since the new expression may match records the old one hid.
        if (!t.isFiltered() && t.isEmpty())
            return false;
        // Ends with the try block, so the normal cursor is back before an error window opens.
        WaitCursor wait;
        // Setting the text of a filtered table applies it in one step and keeps the old view on failure.
        t.setFilter(expression);
        t.setFiltered(true);
    } catch (const TableError& e) {
        fail(t, e, u"Ingenting å filtrere"_s);
        return false;
    }
    return true;
}

bool editRecord(Table& t)
{
    if (t.isEditing())
        return true;
    try {
        t.edit();
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke redigere denne posten"_s);
        return false;
    }
    return true;
}

bool saveRecord(Table& t)
{
    // In Browse state there is no change to save, which counts as success.
    if (t.state() == table::TableState::Browse)
        return true;
    try {
        // A false from post() is passed on without a message here; only an exception opens the
        // error window.
        return t.post();
    } catch (const TableError& e) {
        failSave(t, e);
        return false;
    }
}

bool insertRecord(Table& t)
{
    if (!t.isOpen() && !openTable(t))
        return false;
    // Checked after the opening above, and before insert() so that the user gets a plain message
    // instead of a table error.
    if (t.isReadOnly()) {
        showError(0, u"Kan ikke sette inn ny post i skrivebeskyttet tabell"_s, t.tableName());
        return false;
    }
    // A record already being edited is kept as it is: true here does not mean that a new one was
    // started.
    if (t.isEditing())
        return true;
    try {
        return t.insert();
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke sette inn ny post"_s);
        return false;
    }
}

bool firstRecord(Table& t)
{
    if (!t.isOpen() && !openTable(t))
        return false;
    try {
        t.first();
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke gå til start av tabell"_s);
        return false;
    }
    return true;
}

bool nextRecord(Table& t)
{
    if (!t.isOpen() && !openTable(t))
        return false;
    try {
        // True means only that the move raised no error; reaching the end of the table is not
        // reported.
        t.next();
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke gå til neste i tabell"_s);
        return false;
    }
    return true;
}

bool cancelRecord(Table& t)
{
    if (!t.isEditing())
        return true;
    try {
        return t.cancel();
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke angre endringen"_s);
        return false;
    }
}

bool deleteRecord(Table& t)
{
    // Only "Ja" asks here, and the answer is then passed to the delete rule through the flag. With
    // a value that is neither "Ja" nor "Nei", the question is left to mayDelete().
    const bool ask = settings().readString(u"Bekreft_Slett"_s) == u"Ja"_s;
    if (ask && !askDelete())
        return false;
    DeleteConfirmed confirmed(ask);
    try {
        return t.remove();
    } catch (const TableError& e) {
        fail(t, e, u"Feil under sletting av post i tabellen"_s);
        return false;
    }
}

bool mayDelete()
{
    if (g_deleteConfirmed || settings().readString(u"Bekreft_Slett"_s) == u"Nei"_s)
        return true;
    return askDelete();
}

bool saveNewRecords()
{
    // Any value but "Nei" means yes, an empty one included.
    return settings().readString(u"LagreNyPost"_s) != u"Nei"_s;
}

bool emptyTable(Table& t)
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = u"ADVARSEL"_s;
    r.texts = {u"Vil du tømme hele tabellen ?"_s, u"Det er ingen argrefrist på denne funksjonen."_s};
    r.buttons = {u"OK"_s, u"&Avbryt"_s};
    r.details = {{u"defaultButton"_s, 1}}; // no undo: Enter must not empty the table
    if (prompter().ask(r).button != 0)
        return false;
    // Nothing is removed unless the table could be closed and opened again; both calls report
    // their own failure. A table that was already closed passes the first step.
    if (!closeTable(t) || !openTable(t))
        return false;
    try {
        WaitCursor wait;
        t.emptyTable();
        t.refresh();
    } catch (const TableError& e) {
        fail(t, e, u"Feil under tømming av tabellen"_s);
        return false;
    }
    return true;
}

void closeUntilOk(Table& t)
{
    // The results are not needed: each call reports its own failure, and openTable closes a table
    // that is still open before opening it.
    closeTable(t);
    message(u"Tabellen er stengt til du trykker Ok"_s);
    openTable(t);
}

// Returns nothing, so a caller that must know whether the save or cancel worked has to look at the
// table's state afterwards.
void leaveTable(Table& t)
{
    if (!t.isEditing())
        return;
    if (askYesNo(u"Data er endret, vil du lagre endringer"_s))
        saveRecord(t);
    else
        cancelRecord(t);
}

bool connectTableToDatabase(Table& t)
{
    const auto& choose = tableWindows().chooseDatabase;
    if (!choose || !choose(t))
        return false;
    // Runs only after the choice is confirmed, so cancelling the dialog leaves the table as it
    // was.
    closeTable(t);
    try {
        // Cleared before the move so that the table does not open with an index name chosen for
        // the old database.
        t.setIndexName(QString());
        t.setDatabaseName(settings().readString(u"Database_SistBrukt"_s));
    } catch (const TableError& e) {
        logError(t, e);
    }
    openTable(t);
    // True says that a database was chosen, not that the table opened; openTable has reported any
    // failure itself.
    return true;
}

void showTableInformation(Table& t)
{
    // With no window installed, the call does nothing.
    if (const auto& show = tableWindows().showInformation)
        show(t);
}

void printTable(Table& t)
{
    if (const auto& print = tableWindows().print)
        print(t);
}

// Has no try block of its own: a TableError while reading goes to the caller, which tableAsWebPage
// handles.
QString webPageHtml(Table& t)
{
    std::vector<int> columns;
    int totalWidth = 0;
    for (int i = 0; i < t.fieldCount(); ++i) {
        if (t.field(i).isVisible()) {
            columns.push_back(i);
            totalWidth += t.field(i).displayWidth();
        }
    }
    QString html =
        u"<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"_s + t.tableName().toHtmlEscaped() +
        u"</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" width=\"100%\">\n<tr>"_s;
    for (int i : columns) {
        // Each column gets its share of the total display width, so widths 10 and 30 give 25.00%
        // and 75.00%. The test avoids dividing by zero when no width is set.
        const double share = totalWidth > 0 ? 100.0 * t.field(i).displayWidth() / totalWidth : 0.0;
        html += u"<th width=\""_s + QString::number(share, 'f', 2) + u"%\">"_s +
                t.field(i).displayLabel().toHtmlEscaped() + u"</th>"_s;
    }
    html += u"</tr>\n"_s;
    const int rows = t.recordCount();
    for (int row = 0; row < rows; ++row) {
        html += u"<tr>"_s;
        // The columns hold field numbers, not positions, so hidden fields are skipped and headings
        // and cells line up.
        for (int i : columns)
            html += u"<td>"_s + t.displayTextAt(row, i).toHtmlEscaped() + u"</td>"_s;
        html += u"</tr>\n"_s;
    }
    html += u"</table>\n</body>\n</html>\n"_s;
    return html;
}

QString tableAsWebPage(Table& t)
{
    if (!t.isOpen() && !openTable(t))
        return QString();
    // The export folder, not the working folder: the working folder may be the program's or another
    // user's, and a page written there could overwrite a file of the same name.
    const QString path = settings().folder(u"export"_s) + t.tableName() + u".htm"_s;
    QString html;
    try {
        WaitCursor wait;
        // The whole page is built before the file is touched, so a read error leaves an earlier
        // page in place.
        html = webPageHtml(t);
    } catch (const TableError& e) {
        fail(t, e, u"Kan ikke lese tabellen"_s);
        return QString();
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write does not leave half a page.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit()) {
        showError(0, u"Kan ikke skrive filen "_s + QDir::toNativeSeparators(path), t.tableName());
        return QString();
    }
    // Whether the browser opened is not checked; the page is written, so its path is returned
    // either way.
    if (const auto& open = tableWindows().openUrl)
        open(QUrl::fromLocalFile(path));
    return path;
}

} // namespace tav::tableops
