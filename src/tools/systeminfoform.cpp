/*
 * Shows program and database facts in up to three tabs of read-only tables, with buttons for the
 * test page and the log. The constructor builds empty tables; refresh() fetches the facts, turns
 * them into rows of strings and passes them to fill(). showEvent() calls refresh(), so the tables
 * get their content when the window is shown. The module pointer decides how many tabs exist, and
 * it is used again at each refresh, so the module must outlive the window.
 */
#include "systeminfoform.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/waitcursor.h"
#include "print/testpage.h"
#include "print/utskrift.h"
#include "systemfacts.h"
#include "widgets/windowgeometry.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// restoreWindow() and storeWindow() must be given the same name, or the stored placement is not
// found again.
const QString kWindowName = u"SYSTEMINFO"_s;

QTableWidget* factTable(const QStringList& titles, QWidget* parent)
{
    auto* t = new QTableWidget(0, int(titles.size()), parent);
    t->setHorizontalHeaderLabels(titles);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// setRowCount() drops surplus rows when the list has shrunk, and setItem() replaces and deletes
// the item that stood in a cell, so repeated calls leave no old content. The table owns the items.
void fill(QTableWidget* t, const QList<QStringList>& rows)
{
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            // Only the four-column table gets right-aligned cells, in columns 2 and 3 (counted
            // from 0); a two-column table keeps its values at the left.
            if (c > 1 && t->columnCount() > 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, item);
        }
    t->resizeColumnsToContents();
}

QList<QStringList> rowsOf(const QList<tools::SystemFact>& facts)
{
    QList<QStringList> rows;
    for (const tools::SystemFact& f : facts)
        rows.append({f.label, f.value});
    return rows;
}

} // namespace

TSystemInfoForm::TSystemInfoForm(TDataFiler* module, QWidget* parent) : QDialog(parent), m_module(module)
{
    setObjectName(u"TSystemInfoForm"_s);
    setWindowTitle(u"System informasjon"_s);
    setModal(false);
    auto* pages = new QTabWidget(this);
    m_program = factTable({u"Opplysning"_s, u"Verdi"_s}, this);
    m_program->setObjectName(u"ProgramListe"_s);
    pages->addTab(m_program, u"Program"_s);
    // Without the module both pointers stay null, and refresh() tests m_module before it touches
    // them.
    if (m_module) {
        m_database = factTable({u"Opplysning"_s, u"Verdi"_s}, this);
        m_database->setObjectName(u"DatabaseListe"_s);
        m_tables = factTable({u"Tabell"_s, u"Database"_s, u"Poster"_s, u"Størrelse"_s}, this);
        m_tables->setObjectName(u"TabellListe"_s);
        // factTable() lets the last column fill the width; here it is turned off so that the
        // right-aligned sizes stay close to their neighbours.
        m_tables->horizontalHeader()->setStretchLastSection(false);
        pages->addTab(m_database, u"Database"_s);
        pages->addTab(m_tables, u"Tabeller"_s);
    }

    auto* buttons = new QDialogButtonBox(this);
    const auto button = [this, buttons](const QString& text, const QString& name, auto slot) {
        QPushButton* b = buttons->addButton(text, QDialogButtonBox::ActionRole);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default, so without this Enter could trigger one of
        // these actions.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(u"&Testside ..."_s, u"TestsideKnapp"_s, &TSystemInfoForm::previewTestPage);
    button(u"Skriv ut t&estside"_s, u"SkrivTestsideKnapp"_s, &TSystemInfoForm::printTestPage);
    button(u"Åpne &loggfil"_s, u"LoggKnapp"_s, &TSystemInfoForm::openLog);
    button(u"&Oppdater"_s, u"OppdaterKnapp"_s, &TSystemInfoForm::refresh);
    QPushButton* close = buttons->addButton(u"&Lukk"_s, QDialogButtonBox::RejectRole);
    close->setObjectName(u"LukkKnapp"_s);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    resize(760, 520);
}

void TSystemInfoForm::refresh()
{
    WaitCursor wait;
    fill(m_program, rowsOf(tools::programFacts()));
    if (!m_module)
        return;
    fill(m_database, rowsOf(tools::databaseFacts(*m_module)));
    QList<QStringList> rows;
    for (const tools::TableFact& f : tools::tableFacts(*m_module))
        rows.append({f.table, f.alias, f.rows, f.size});
    fill(m_tables, rows);
}

void TSystemInfoForm::previewTestPage()
{
    // The drawing procedure is set at each call, before the preview starts, so the result does not
    // depend on what was drawn last.
    utskrift().state().DrawProc = drawTestPage;
    utskrift().ShowPreview();
}

void TSystemInfoForm::printTestPage()
{
    utskrift().state().DrawProc = drawTestPage;
    utskrift().PrintDrawing();
}

void TSystemInfoForm::openLog()
{
    const QString path = Log::instance().filePath();
    // An empty path gives the text that logging is off; otherwise the message names the path that
    // was looked for.
    if (!Log::instance().enabled() || !QFileInfo::exists(path)) {
        message(u"Loggfilen finnes ikke"_s, path.isEmpty() ? u"Logging er slått av i oppsettet."_s : path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TSystemInfoForm::showEvent(QShowEvent* event)
{
    // The stored placement is applied at the first show only, so a later show leaves the window
    // where the user put it.
    if (!m_placed) {
        m_placed = true;
        restoreWindow(this, kWindowName);
    }
    refresh();
    QDialog::showEvent(event);
}

void TSystemInfoForm::done(int result)
{
    // The placement is stored while the window is still open, since QDialog::done() hides it.
    storeWindow(this, kWindowName);
    QDialog::done(result);
}

} // namespace tav
