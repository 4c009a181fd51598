/*
 * Lists the hours records of a period, with four sums and a printout, in a modal window over the
 * shared hours table. open remembers the table's filter, runs the window and puts the filter back.
 * In between, FormShow fills in the working year, and SqlKnappClick turns the two date fields into
 * a filter, renews the title and lets Summer add up what the table then shows. The table itself
 * carries the filter, so the grid, the sums and the printout follow the same one.
 */
#include "timelistevindu.h"

#include "core/appstate.h"
#include "core/typedtext.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/hoursums.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "print/columntext.h"
#include "timeprint.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
const QString kWindowName = u"TimeListeVindu"_s;
} // namespace

TTimeListeVindu::TTimeListeVindu(TDataFiler& module, const QString& title, const QString& baseCondition,
                                 QWidget* parent)
    : TableWindow(module, module.TidTable, kWindowName, parent), m_module(module), m_title(title),
      m_base(baseCondition)
{
    setObjectName(u"TTimeListeVindu"_s);
    setWindowTitle(u"Timeliste"_s);
    table::Table& t = module.TidTable;

    m_navigator = new TableNavigator(t, TableNavigator::Moves, this);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    auto* print = new QPushButton(u"&Utskrift"_s, this);
    print->setObjectName(u"PrintKnapp"_s);
    connect(print, &QPushButton::clicked, this, &TTimeListeVindu::PrintKnappClick);

    m_fra = new QLineEdit(this);
    m_fra->setObjectName(u"Fra"_s);
    m_til = new QLineEdit(this);
    m_til->setObjectName(u"Til"_s);
    // Ten characters hold a date written as dd.mm.yyyy; the width is measured on eleven, which
    // leaves the text some room.
    for (QLineEdit* e : {m_fra, m_til}) {
        e->setMaxLength(10);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"00.00.00000"_s) + 12);
    }
    auto* fraLabel = new QLabel(u"&Fra"_s, this);
    fraLabel->setBuddy(m_fra);
    auto* tilLabel = new QLabel(u"&Til:"_s, this);
    tilLabel->setBuddy(m_til);
    auto* apply = new QPushButton(u"&Vis"_s, this);
    apply->setObjectName(u"SqlKnapp"_s);
    apply->setToolTip(u"Viser timene i perioden"_s);
    connect(apply, &QPushButton::clicked, this, &TTimeListeVindu::SqlKnappClick);
    connect(m_til, &QLineEdit::returnPressed, this, &TTimeListeVindu::SqlKnappClick);

    auto* top = new QHBoxLayout;
    top->addWidget(m_navigator);
    top->addSpacing(8);
    top->addWidget(print);
    top->addSpacing(16);
    top->addWidget(fraLabel);
    top->addWidget(m_fra);
    top->addWidget(tilLabel);
    top->addWidget(m_til);
    top->addWidget(apply);
    top->addStretch();

    m_grid = new TableGrid(t, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* sums = new QGridLayout;
    const QStringList labels = {u"timer"_s, u"50%"_s, u"100%"_s, u"totalt"_s};
    const QStringList names = {u"TimeEdit"_s, u"TimeEdit50"_s, u"TimeEdit100"_s, u"TotalEdit"_s};
    sums->setColumnStretch(0, 1);
    // Column 0 takes the spare width, so the four sums stand to the right in columns 1 to 4. The
    // order of labels, names and m_sum must match that of values in Summer.
    for (int i = 0; i < 4; ++i) {
        m_sum[i] = sumEdit(names[i]);
        sums->addWidget(new QLabel(labels[i], this), 0, i + 1, Qt::AlignRight);
        sums->addWidget(m_sum[i], 1, i + 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sums);
    resize(900, 560);
}

TTimeListeVindu::~TTimeListeVindu() = default;

QLineEdit* TTimeListeVindu::sumEdit(const QString& name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFont(QFont(u"Courier New"_s, 9));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"0000000000"_s) + 12);
    return e;
}

void TTimeListeVindu::FormShow()
{
    const QString year = appState().workingYear;
    m_fra->setText(u"01.01."_s + year);
    m_til->setText(u"31.12."_s + year);
    // The date fields act on the button and on Enter in Til, not on setText, so the filter has to
    // be applied here.
    SqlKnappClick();
}

// Returns false for an unreadable date, leaving filter, title and sums as they were, or when
// filterTable fails; in that case the title and sums are renewed all the same.
bool TTimeListeVindu::SqlKnappClick()
{
    const QDate from = parseDateText(m_fra->text());
    const QDate to = parseDateText(m_til->text());
    if (!from.isValid() || !to.isValid()) {
        // If both dates are invalid, Fra is the one reported and given the focus, since Til is
        // chosen only when Fra is valid.
        showBox(u"Feil inntastet"_s, u"Ugyldig dato: "_s + (from.isValid() ? m_til : m_fra)->text());
        (from.isValid() ? m_til : m_fra)->setFocus();
        return false;
    }
    // The dates go in as the typed texts, quoted, as the filter reads dates written day.month.year.
    QString datePart = u" AND DATO>="_s + filtervalue::quoted(m_fra->text()) + u" AND DATO<="_s +
                       filtervalue::quoted(m_til->text());
    // The text starts with a space, AND and a space, five characters, so that it can follow a base
    // condition such as PROSJEKTNR=12. Without a base, mid(5) cuts them off and the filter starts
    // at DATO>=.
    if (m_base.isEmpty())
        datePart = datePart.mid(5);
    table::Table& t = m_module.TidTable;
    const bool ok = tableops::filterTable(t, m_base + datePart);
    setWindowTitle(m_title + u"    fra: "_s + m_fra->text() + u"  til:"_s + m_til->text());
    if (t.isOpen() && !t.isEmpty())
        tableops::firstRecord(t);
    Summer();
    return ok;
}

void TTimeListeVindu::Summer()
{
    const rules::HourSums s = rules::sumHours(m_module.TidTable);
    const double values[4] = {s.normal, s.half, s.full, s.total()};
    for (int i = 0; i < 4; ++i)
        m_sum[i]->setText(FormatNumber(8, 2, values[i]));
}

void TTimeListeVindu::PrintKnappClick()
{
    printHoursList(m_module.TidTable, windowTitle());
}

void TTimeListeVindu::open(TDataFiler& module, const QString& title, const QString& baseCondition,
                           QWidget* parent)
{
    table::Table& t = module.TidTable;
    if (!t.isOpen() && !tableops::openTable(t))
        return;
    // TTimeVindu opens this list on the very table it shows itself, so the filter is noted before
    // the window replaces it.
    const bool wasFiltered = t.isFiltered();
    const QString oldFilter = t.filter();
    {
        // The inner block destroys the window before the filter is restored, so its grid and
        // navigator do not follow that change.
        TTimeListeVindu window(module, title, baseCondition, parent);
        window.showModal();
    }
    if (wasFiltered && !oldFilter.isEmpty()) {
        tableops::filterTable(t, oldFilter);
    } else {
        try {
            t.setFiltered(false);
        } catch (const table::TableError&) {
            // Switching a filter off cannot fail on a readable table; nothing to restore then.
        }
    }
}

} // namespace tav
