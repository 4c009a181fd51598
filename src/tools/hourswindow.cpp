/*
 * Shows the hours records that meet one condition, with four sums below the grid. The constructor
 * remembers the table's filter before anything changes it, the show step applies the window's own
 * condition, and closing puts the earlier state back. In between, the table's change signals drive
 * the recalculation of the sums. The table is shared with the rest of the module, so each filter
 * set here must be undone on the way out.
 */
#include "hourswindow.h"

#include "data/datafiler.h"
#include "data/rules/hoursums.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "print/columntext.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

HoursWindow::HoursWindow(TDataFiler& module, const QString& recordName, const QString& caption,
                         const QString& heading, const QString& condition, int navigatorButtons,
                         QWidget* parent)
    : TableWindow(module, module.TidTable, recordName, parent), m_condition(condition)
{
    setWindowTitle(caption);
    table::Table& t = module.TidTable;
    // Must be read before FormShow applies this window's condition, or done() would restore that
    // condition instead of the caller's filter.
    m_wasFiltered = t.isFiltered();
    m_oldFilter = t.filter();

    auto* title = new QLabel(heading, this);
    title->setObjectName(u"Overskrift"_s);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    m_navigator = new TableNavigator(t, navigatorButtons, this);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setHints(TableNavigator::keyHints());
    auto* close = new QPushButton(u"&Lukk"_s, this);
    close->setObjectName(u"LukkKnapp"_s);
    // Push buttons in a dialog are auto-default, so Enter pressed elsewhere in the window could
    // otherwise close it.
    close->setAutoDefault(false);
    // QDialog::accept ends in the virtual done(), so this button takes the same path that restores
    // the filter.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(m_navigator);
    top->addSpacing(12);
    top->addWidget(title, 1);
    top->addWidget(close);

    m_grid = new TableGrid(t, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    // The grid follows the navigator: a window whose button set lacks Edit does not let the user
    // type in the cells either.
    if (!(navigatorButtons & TableNavigator::Edit))
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* sums = new QGridLayout;
    const QStringList labels = {u"timer"_s, u"50%"_s, u"100%"_s, u"totalt"_s};
    const QStringList names = {u"TimeEdit"_s, u"TimeEdit50"_s, u"TimeEdit100"_s, u"TotalEdit"_s};
    sums->setColumnStretch(0, 1);
    for (int i = 0; i < 4; ++i) {
        m_sum[i] = sumEdit(names[i]);
        sums->addWidget(new QLabel(labels[i], this), 0, i + 1, Qt::AlignRight);
        sums->addWidget(m_sum[i], 1, i + 1);
    }
    // The sums follow what is saved or deleted while the window is open.
    connect(&t, &table::Table::viewReset, this, &HoursWindow::refresh);
    connect(&t, &table::Table::rowChanged, this, &HoursWindow::refresh);
    connect(&t, &table::Table::rowRemoved, this, &HoursWindow::refresh);

    m_body = new QVBoxLayout(this);
    m_body->addLayout(top);
    m_body->addWidget(m_grid, 1);
    m_body->addLayout(sums);
    resize(900, 520);
}

HoursWindow::~HoursWindow() = default;

QLineEdit* HoursWindow::sumEdit(const QString& name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setFont(QFont(u"Courier New"_s, 9));
    // Room for ten digits of the fixed-width font plus 12 pixels for the frame; the font has to be
    // set before it is measured.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"0000000000"_s) + 12);
    return e;
}

QStringList HoursWindow::sums() const
{
    QStringList shown;
    for (const QLineEdit* e : m_sum)
        shown << e->text().trimmed();
    return shown;
}

void HoursWindow::FormShow()
{
    table::Table& t = module().TidTable;
    if (!t.isOpen() && !tableops::openTable(t))
        return;
    // The condition is applied only once the table is open. If opening fails, the method has
    // already returned and the sums are not calculated.
    tableops::filterTable(t, m_condition);
    if (!t.isEmpty())
        tableops::firstRecord(t);
    m_grid->fitColumns();
    refresh();
}

void HoursWindow::refresh()
{
    table::Table& t = module().TidTable;
    rules::HourSums sum;
    try {
        sum = rules::sumHours(t);
    } catch (const table::TableError&) {
        // The list shows what it can; the sums stay empty until the table answers again.
    }
    // The order must match the labels and names in the constructor: 0 is normal hours, 1 is 50 %,
    // 2 is 100 % and 3 is the total.
    const double values[4] = {sum.normal, sum.half, sum.full, sum.total()};
    for (int i = 0; i < 4; ++i)
        m_sum[i]->setText(FormatNumber(8, 2, values[i]));
}

void HoursWindow::done(int result)
{
    // The base class may refuse to close, so it runs first. If the window is still visible
    // afterwards, its condition has to stay on the table.
    TableWindow::done(result);
    if (isVisible())
        return; // an unsaved record kept the window open
    table::Table& t = module().TidTable;
    if (!t.isOpen())
        return;
    // The old filter returns only if it was switched on and had a text. In the other cases
    // filtering is switched off, which removes this window's condition from the view.
    if (m_wasFiltered && !m_oldFilter.isEmpty()) {
        tableops::filterTable(t, m_oldFilter);
    } else {
        try {
            t.setFiltered(false);
        } catch (const table::TableError&) {
            // Switching a filter off cannot fail on a readable table; nothing to restore then.
        }
    }
}

} // namespace tav
