/*
 * Sets up the program's data tables from the catalogue and opens, closes and guards them as one
 * set. The constructor ties each catalogue entry to a member table, links details to their masters
 * and installs the rules; m_tables then holds the tables in catalogue order for all later searches
 * and loops. openAllTables closes everything first and opens the groups that the settings switch
 * on. Keys passed to tableKey act on one table and restart an idle timer, which closes all tables
 * when it fires while nothing is being edited.
 */
#include "datafiler.h"

#include "core/appstate.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/settings.h"
#include "data/catalogue/tablecatalogue.h"
#include "data/rules/bookkeepingrules.h"
#include "data/rules/cablerules.h"
#include "data/rules/companyrules.h"
#include "data/rules/goodsrules.h"
#include "data/rules/jobscheduler.h"
#include "data/rules/projectrules.h"
#include "data/rules/timerules.h"
#include "data/rules/traderules.h"
#include "data/rules/travelrules.h"
#include "data/table/abort.h"
#include "data/table/session.h"
#include "data/tableoperations.h"

#include <QCursor>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

// Pairs a name with a pointer to member, so the constructor can reach a table from the catalogue's
// text. A new table needs a row in kMembers as well as its catalogue entry; without the row it
// gets no session and is not in m_tables.
struct Member
{
    const char* name;
    Table TDataFiler::*table;
};

// The data module's member for each catalogue entry, by the member names the catalogue lists.
constexpr Member kMembers[] = {
    {"PersonTable", &TDataFiler::PersonTable},
    {"JobbTable", &TDataFiler::JobbTable},
    {"Utstyrtable", &TDataFiler::Utstyrtable},
    {"TidTable", &TDataFiler::TidTable},
    {"DokumentTable", &TDataFiler::DokumentTable},
    {"BildeTable", &TDataFiler::BildeTable},
    {"VareTable", &TDataFiler::VareTable},
    {"VareRegister", &TDataFiler::VareRegister},
    {"VareTable2", &TDataFiler::VareTable2},
    {"ButikkTable", &TDataFiler::ButikkTable},
    {"InnkjopTable", &TDataFiler::InnkjopTable},
    {"InnkjopVareTable", &TDataFiler::InnkjopVareTable},
    {"KalkulerTable", &TDataFiler::KalkulerTable},
    {"KalkulerVaretable", &TDataFiler::KalkulerVaretable},
    {"FirmaTable", &TDataFiler::FirmaTable},
    {"KontaktTable", &TDataFiler::KontaktTable},
    {"KabelTable", &TDataFiler::KabelTable},
    {"KontoTable", &TDataFiler::KontoTable},
    {"PosteringTable", &TDataFiler::PosteringTable},
    {"KmTable", &TDataFiler::KmTable},
    {"ReiseTable", &TDataFiler::ReiseTable},
    {"UtleggTable", &TDataFiler::UtleggTable},
    {"ProsjektTable", &TDataFiler::ProsjektTable},
    {"SystemTable", &TDataFiler::SystemTable},
    {"OrdreTable", &TDataFiler::OrdreTable},
    {"OrdreVareTable", &TDataFiler::OrdreVareTable},
    {"ReklamasjonTable", &TDataFiler::ReklamasjonTable},
    {"Fakturatable", &TDataFiler::Fakturatable},
    {"FakturaVareTable", &TDataFiler::FakturaVareTable},
    {"TilbudTable", &TDataFiler::TilbudTable},
    {"TilbudVareTable", &TDataFiler::TilbudVareTable},
};

// Builds a settings key from a group and a property: group "X" and "Åpnes" give
// "Database_X_Åpnes".
QString groupKey(const QString& group, const QString& what)
{
    return u"Database_"_s + group + u"_"_s + what;
}

// Under Both and AlwaysReadOnly the flags are set to true or false each time, so a setting that
// was switched off takes effect at the next opening. Only the value 1 means on. Neither leaves the
// table's flags as they are.
void applyModes(Table& t, const catalogue::CatalogueEntry& e)
{
    switch (e.modes) {
    case catalogue::ModeKeys::Both:
        t.setReadOnly(settings().readInt(groupKey(e.group, u"Skrivebeskyttet"_s)) == 1);
        t.setExclusive(settings().readInt(groupKey(e.group, u"Eksklusiv"_s)) == 1);
        break;
    case catalogue::ModeKeys::AlwaysReadOnly:
        t.setReadOnly(true);
        t.setExclusive(settings().readInt(groupKey(e.group, u"Eksklusiv"_s)) == 1);
        break;
    case catalogue::ModeKeys::Neither:
        break;
    }
}

} // namespace

TDataFiler::TDataFiler(table::Session& session, QObject* parent) : QObject(parent), m_session(session)
{
    // The outer loop runs over the catalogue, so m_tables follows its order and not that of
    // kMembers.
    for (const auto& entry : catalogue::tableCatalogue()) {
        for (const auto& member : kMembers) {
            if (entry.member == QLatin1StringView(member.name)) {
                Table& t = this->*member.table;
                t.setSession(&m_session);
                t.setCountAhead(true); // opened at the start, shown by the windows later
                // Each matched entry must have a specification under its table name, as the result
                // is used without a test.
                const auto spec = catalogue::tableSpec(entry.tableName);
                t.setDefinition(spec->def);
                if (!spec->fixedFilter.isEmpty())
                    t.setFixedFilter(spec->fixedFilter);
                m_tables.push_back(&t);
            }
        }
    }
    // A pass of its own, because table() finds only what is already in m_tables, and a detail may
    // stand before its master in the catalogue.
    for (const auto& spec : catalogue::allTableSpecs()) {
        if (spec.master.isSet())
            table(spec.def.name)
                ->setMaster(table(spec.master.masterTable), spec.master.masterFields,
                            spec.master.detailFields);
    }
    PersonTable.setReadOnly(true);
    installRules();
    rules::installTimeRules(*this);
    rules::installProjectRules(*this);
    rules::installJobRules(*this);
    rules::installGoodsRules(*this);
    rules::installTradeRules(*this);
    rules::installBookkeepingRules(*this);
    rules::installCompanyRules(*this);
    rules::installTravelRules(*this);
    rules::installCableRules(*this);
    // Accuracy to the second is enough here, since the interval is set in whole seconds. The timer
    // is not started until rearmAutoClose.
    m_autoClose.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_autoClose, &QTimer::timeout, this, &TDataFiler::autoCloseTimeout);
}

TDataFiler::~TDataFiler()
{
    // Stopped first, so no timeout can start closing tables while they are being taken down.
    m_autoClose.stop();
    // Details first, so no master is closed under a detail that still follows it.
    for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it) {
        (*it)->clearMaster();
        if ((*it)->isOpen())
            (*it)->close();
    }
}

// Looks through m_tables without regard to case, so "BILDER" finds "bilder". An unknown name gives
// a null pointer, and the callers in this class use the result untested, so the names they pass
// must be those of registered tables.
Table* TDataFiler::table(const QString& tableName)
{
    for (Table* t : m_tables) {
        if (t->tableName().compare(tableName, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

void TDataFiler::openAllTables()
{
    // While the program is closing nothing happens at all, not even the closing of tables that are
    // open.
    if (appState().closing)
        return;
    closeAllTables();
    const QString user = settings().userName();
    log(u"DB: Datafiler åpnes av "_s + user);
    // Raised for the whole run and lowered after the last group, so code that asks for it can tell
    // this opening from a single one.
    setOpeningAllTables(true);
    QString alias = settings().readString(u"Net_Alias"_s);
    if (alias.isEmpty())
        alias = u"Tavlorinken"_s;
    Progress& p = progress();
    p.begin(u"database: "_s + alias + u", bruker: "_s + user, u"Åpner datafiler....."_s);
    p.setValue(4);

    const auto& entries = catalogue::tableCatalogue();
    for (std::size_t first = 0; first < entries.size();) {
        std::size_t end = first;
        // A group is a run of neighbouring entries with the same order: orders 1, 1, 2 give the
        // ranges 0 to 2 and 2 to 3, end not included. Entries with equal order must therefore
        // stand together in the catalogue, or they are handled as separate groups.
        while (end < entries.size() && entries[end].order == entries[first].order)
            ++end;
        // Done for every group, also those not opened now, so that a table opened later on demand
        // already knows its database.
        for (std::size_t i = first; i < end; ++i) {
            Table& t = *table(entries[i].tableName);
            t.setDatabaseName(tableops::defaultDatabaseName(entries[i].tableName));
            // The staff table stays read-only also when its group opens later on demand: only the
            // admin password unlocks it.
            if (entries[i].modes == catalogue::ModeKeys::AlwaysReadOnly)
                t.setReadOnly(true);
        }
        // The setting of the first entry's group decides for the whole run. A group without the
        // value 1 stays closed.
        if (settings().readInt(groupKey(entries[first].group, u"Åpnes"_s)) == 1) {
            for (std::size_t i = first; i < end; ++i) {
                const auto& e = entries[i];
                Table& t = *table(e.tableName);
                // The read-only and exclusive flags are in place before openTable is called.
                applyModes(t, e);
                p.setLabel(e.tableName);
                // A negative number in the catalogue means that the progress display stays where
                // it is.
                if (e.progressBefore >= 0)
                    p.setValue(e.progressBefore);
                tableops::openTable(t);
                if (e.progressAfter >= 0)
                    p.setValue(e.progressAfter);
            }
        }
        first = end;
    }

    p.setValue(100);
    p.setLabel(u"Ferdig."_s);
    p.setValue(0);
    p.end();
    setOpeningAllTables(false);
    // The idle time counts from the end of the opening, however long that took.
    rearmAutoClose();
}

void TDataFiler::closeAllTables()
{
    // Without an application object there is no cursor to change, so the tables are closed without
    // the wait cursor.
    const bool cursor = qGuiApp != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The order comes from the catalogue's own closing list, and each name in it must belong to a
    // registered table.
    for (const QString& name : catalogue::closeOrder())
        tableops::closeTable(*table(name));
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
}

bool TDataFiler::tableKey(int key, Qt::KeyboardModifiers modifiers, Table& t)
{
    // Other modifier bits, such as the one for the numeric keypad, are masked out, so they do not
    // stop a key from counting as plain.
    const Qt::KeyboardModifiers m =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool plain = m == Qt::NoModifier;
    const bool ctrl = m == Qt::ControlModifier;
    bool handled = true;
    if (plain && key == Qt::Key_F2)
        tableops::editRecord(t);
    else if (plain && key == Qt::Key_F3)
        tableops::saveRecord(t);
    else if (plain && key == Qt::Key_F4)
        tableops::insertRecord(t);
    else if (plain && key == Qt::Key_F11)
        tableops::openTableInMode(t, tableops::ToggleMode);
    else if (key == Qt::Key_Cancel || (ctrl && key == Qt::Key_Pause)) // Ctrl+Break
        tableops::cancelRecord(t);
    else if (m == Qt::ShiftModifier && key == Qt::Key_F1)
        tableops::showTableInformation(t);
    else if (ctrl && key == Qt::Key_P)
        tableops::printTable(t);
    else if (ctrl && key == Qt::Key_F8)
        tableops::tableAsWebPage(t);
    else if (ctrl && key == Qt::Key_F11)
        openAllTables();
    else
        handled = false;
    // Every key that arrives here restarts the idle time, also one that is not handled and for
    // which false is returned.
    rearmAutoClose();
    return handled;
}

void TDataFiler::rearmAutoClose()
{
    // The settings are read on each call, so a change takes effect at the next key press or
    // opening. Automatic closing needs DataBase_AutoLukk equal to 1 and a positive number of
    // seconds.
    const int seconds = settings().readInt(u"DataBase_AutoTimerSekund"_s);
    if (settings().readInt(u"DataBase_AutoLukk"_s) != 1 || seconds <= 0) {
        m_autoClose.stop();
        return;
    }
    // Starting a running timer begins its interval again, which is what postpones the closing: 300
    // seconds become 300000 ms from now.
    m_autoClose.start(seconds * 1000);
}

void TDataFiler::autoCloseTimeout()
{
    // A table with a typed but unsaved record is never closed under the user: closing would drop the
    // record. The timer fires again and closes everything once nothing is being edited.
    for (const Table* t : m_tables) {
        // One table being edited holds back the closing of all of them. The timer repeats, so
        // returning is enough to have the test made again after the next interval.
        if (t->isEditing())
            return;
    }
    // The tables are closed before the signal goes out, so its receivers must not count on an open
    // table.
    closeAllTables();
    Q_EMIT tablesClosedForIdle();
}

} // namespace tav
