/*
 * Adds two summary tables below or beside what the hours window shows, one by project part and one
 * by employee. The constructor gives the base class a filter on the project and builds the empty
 * tables. refresh() lets the base class do its own refresh first, then computes the distribution
 * from the module's TidTable and fills both tables from that one result.
 */
#include "timeinfoform.h"

#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "hoursdistribution.h"
#include "print/columntext.h"
#include "widgets/tablenavigator.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The five columns match the five cells that fill() writes per row; a change in one needs the same
// change in the other.
QTableWidget* shareTable(const QString& first, QWidget* parent)
{
    auto* t = new QTableWidget(0, 5, parent);
    t->setHorizontalHeaderLabels({first, u"Timer"_s, u"50%"_s, u"100%"_s, u"Totalt"_s});
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}

// Writes one row per share and a last row in bold with the sum, so three shares give four rows.
// With no shares the sum row stands alone.
void fill(QTableWidget* t, const QList<tools::HoursShare>& shares, const tools::HoursShare& sum)
{
    t->setRowCount(int(shares.size()) + 1);
    const auto row = [t](int r, const tools::HoursShare& s, bool bold) {
        const QStringList cells = {s.group, FormatNumber(100, 2, s.normal), FormatNumber(100, 2, s.half),
                                   FormatNumber(100, 2, s.full), FormatNumber(100, 2, s.total())};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f = item->font();
            f.setBold(bold);
            item->setFont(f);
            t->setItem(r, c, item);
        }
    };
    for (int r = 0; r < shares.size(); ++r)
        row(r, shares[r], false);
    row(int(shares.size()), sum, true);
}

} // namespace

// The two tables do not exist until the base constructor has finished. A refresh() called from
// that constructor would run the base version, as C++ does not dispatch to a derived class so
// early.
TTimeInfoForm::TTimeInfoForm(TDataFiler& module, double project, QWidget* parent)
    : HoursWindow(module, u"TimeInfoForm"_s, u"Timefordeling"_s,
                  u"Timer på prosjekt "_s + filtervalue::number(project),
                  filtervalue::equalsNumber(u"PROSJEKTNR"_s, project), TableNavigator::Moves, parent)
{
    setObjectName(u"TTimeInfoForm"_s);
    m_parts = shareTable(u"Prosjektdel"_s, this);
    m_parts->setObjectName(u"DelFordeling"_s);
    m_employees = shareTable(u"Ansatt"_s, this);
    m_employees->setObjectName(u"AnsattFordeling"_s);
    auto* split = new QHBoxLayout;
    for (auto [box, table] : {std::pair{u"Fordelt på prosjektdeler"_s, m_parts},
                              std::pair{u"Fordelt på ansatte"_s, m_employees}}) {
        auto* group = new QGroupBox(box, this);
        auto* inside = new QVBoxLayout(group);
        // Adding the table to the layout moves it from the window to the group box, which then
        // owns it.
        inside->addWidget(table);
        split->addWidget(group);
    }
    body()->addLayout(split, 1);
    resize(900, 640);
}

void TTimeInfoForm::open(TDataFiler& module, double project, QWidget* parent)
{
    TTimeInfoForm window(module, project, parent);
    window.showModal();
}

void TTimeInfoForm::refresh()
{
    HoursWindow::refresh();
    table::Table& t = module().TidTable;
    // With the table closed there is nothing to read, and the lists keep their earlier content.
    if (!t.isOpen())
        return;
    try {
        // The distribution is complete before either list is touched, so a failure while reading
        // leaves both lists as they were and still in step with each other.
        const tools::HoursDistribution d = tools::hoursDistribution(t);
        fill(m_parts, d.byPart, d.sum);
        fill(m_employees, d.byEmployee, d.sum);
    } catch (const table::TableError&) {
        // The table failed between two reads; the lists keep what they showed.
    }
}

} // namespace tav
