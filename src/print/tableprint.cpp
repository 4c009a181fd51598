/*
 * Prints a table as lines of fixed-width text through the shared list printer. printTableList
 * shows the dialog, opens the list, prints one line per record and starts a new page when
 * PrintLine calls for it. Headings and records go through the same column helper, which keeps them
 * aligned. A TableError on the way aborts the job, is logged and is shown to the user.
 */
#include "tableprint.h"

#include "core/log.h"
#include "core/messages.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "print/columntext.h"
#include "print/prnproc.h"
#include "print/standardsettings.h"

#include <QCursor>
#include <QGuiApplication>

namespace tav {

namespace {

// At a display width of 6, a number is padded on the left and other text on the right; the blank
// makes the column 7 characters wide.
QString column(const table::Field& field, const QString& text)
{
    const int width = field.displayWidth();
    return (field.isNumeric() ? PadLeft(text, width) : PadRight(text, width)) + u' ';
}

// The wait cursor and detached controls for the length of the walk, restored on every way out.
class TableWalk
{
public:
    explicit TableWalk(table::Table& t) : m_off(t) { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TableWalk() { QGuiApplication::restoreOverrideCursor(); }
    TableWalk(const TableWalk&) = delete;
    TableWalk& operator=(const TableWalk&) = delete;

private:
    const table::DetachedControls m_off;
};

} // namespace

QString tableListHeading(const table::Table& t)
{
    QString line;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const table::Field& field = t.field(i);
        if (field.isVisible())
            line += column(field, field.displayLabel());
    }
    return line;
}

QString tableListLine(table::Table& t, int row)
{
    QString line;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const table::Field& field = t.field(i);
        if (field.isVisible())
            line += column(field, t.displayTextAt(row, i));
    }
    return line;
}

bool printTableList(table::Table& t)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    try {
        // Created after the dialog, so a cancelled dialog leaves cursor and controls alone. It is
        // local to the try block and therefore gone before the catch body runs, so the error
        // message appears with the normal cursor.
        TableWalk walk(t);
        const QString heading = tableListHeading(t);
        p.BeginList(standardString(QStringLiteral("Firma_Navn")), t.tableName());
        p.PrintPageHeader();
        p.PrintHeadingLine(heading);
        const int rows = t.recordCount();
        for (int row = 0; row < rows; ++row) {
            // A row is not tried again after false. On the last row no new page is started, which
            // would hold nothing but a heading.
            if (!p.PrintLine(tableListLine(t, row)) && row + 1 < rows) {
                p.NewListPage();
                p.PrintHeadingLine(heading);
            }
        }
        p.EndList();
        return true;
    } catch (const table::TableError& e) {
        p.abortJob();
        log(QStringLiteral("DB: ") + t.databaseName() + u':' + t.tableName() + QStringLiteral(": ") +
            e.message());
        showError(0, QStringLiteral("Kan ikke skrive ut tabellen"), t.tableName());
        return false;
    }
}

} // namespace tav
