/*
 * Holds the program's one set of window hooks and opens two registers unfiltered. The filter is
 * switched off before the hook is called, and stays off even when no hook is installed.
 */
#include "windowopeners.h"

#include "data/table/table.h"
#include "data/tableoperations.h"

using namespace Qt::StringLiterals;

namespace tav {

namespace {

void unfilter(table::Table& t)
{
    if (t.isOpen())
        tableops::attempt(t, u"Ingenting å filtrere"_s, [&t] { t.setFiltered(false); });
}

} // namespace

WindowOpeners& windowOpeners()
{
    // Made at the first call and shared by all callers, so a hook installed once is seen
    // everywhere.
    static WindowOpeners openers;
    return openers;
}

void openAllDocuments(table::Table& documents, QWidget* parent)
{
    unfilter(documents);
    openWindow(windowOpeners().documentRegister, QString(), parent);
}

void openAllPictures(table::Table& pictures, const QString& caption, QWidget* parent)
{
    unfilter(pictures);
    openWindow(windowOpeners().pictureRegister, caption, parent);
}

} // namespace tav
