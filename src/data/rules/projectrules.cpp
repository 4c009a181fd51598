/*
 * Installs table event handlers that tie other tables to the current project and fill in defaults
 * for new records. Scrolling, posting or inserting a project leads through filterToProject to
 * followFilter, which sets the filter on the dependent tables. The handlers keep a reference to
 * the module, so it must exist for as long as they can fire.
 */
#include "projectrules.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "projectfilters.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

// The parts (and orders) follow the project: "PROSJEKTNR=<n>", 0 for a project being created.
void filterToProject(TDataFiler& m, double project)
{
    const QString text = projectFilter(project);
    std::vector<Table*> followers{&m.SystemTable};
    if (appState().mainWindowShown)
        followers.push_back(&m.OrdreTable);
    for (Table* t : followers) {
        // Catching inside the loop lets the order table be filtered even when the part table
        // fails. The user is told only while the project table is browsing, not during an edit or
        // insert.
        try {
            followFilter(*t, text);
        } catch (const table::TableError&) {
            if (m.ProsjektTable.state() == table::TableState::Browse)
                showError(0, u"Kan ikke lage filter på dette prosjekt"_s, t->tableName());
        }
    }
}

double currentNumber(const Table& t, const QString& field)
{
    return t.isOpen() ? t.field(field).asFloat() : 0.0;
}

QDateTime today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

void followFilter(Table& t, const QString& text)
{
    if (t.isFiltered()) {
        if (t.filter() != text)
            t.setFilter(text); // a filtered table takes the new text in one step
        return;
    }
    // The text is set before filtering is switched on, so the table is never filtered by an old
    // text.
    t.setFilter(text);
    t.setFiltered(true);
}

void installProjectRules(TDataFiler& m)
{
    m.ProsjektTable.afterOpen = [](Table& t) { t.last(); };
    m.ProsjektTable.afterScroll = [&m](Table& t) { filterToProject(m, t.field(u"PROSJEKTNR"_s).asFloat()); };
    // This copies the handler assigned just above, so it has to come after that line.
    m.ProsjektTable.afterPost = m.ProsjektTable.afterScroll;
    m.ProsjektTable.afterInsert = [&m](Table&) { filterToProject(m, 0); };

    m.SystemTable.onNewRecord = [&m](Table& t) {
        // A new part gets number 0 when the project table is closed.
        t.setValue(u"PROSJEKTNR"_s, currentNumber(m.ProsjektTable, u"PROSJEKTNR"_s));
    };

    m.Utstyrtable.afterInsert = [](Table& t) {
        for (const QString& flag : {u"ARB_ELTROC"_s, u"ARB_AUTOM"_s, u"ARB_HYDRAU"_s, u"ARB_MEK"_s,
                                    u"ARB_ROR"_s, u"ARB_ELEK"_s, u"UTENDORS"_s, u"SERVICEAVT"_s})
            t.setValue(flag, false);
        for (const QString& date : {u"DATOINST"_s, u"DATOKJOPT"_s, u"DATORATE"_s})
            t.setValue(date, today());
        t.setValue(u"UTSTYRNR"_s, 0.0);
    };
}

} // namespace tav::rules
