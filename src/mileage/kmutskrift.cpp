/*
 * Lets the user choose a period and print mileage lists for the current employee or for the whole
 * staff. Both print buttons first make sure the staff table is open, then collect the employees
 * and print inside tableops::attempt, with the mileage table as the source of trips. The year
 * comes from the application state, not from the dialog. Printing does not close the dialog, so
 * several lists can be printed in a row.
 */
#include "kmutskrift.h"

#include "kmprint.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "widgets/dialogrunner.h"

#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

TKmUtskrift::TKmUtskrift(TDataFiler& module, QWidget* parent) : QDialog(parent), m_module(module)
{
    setObjectName(u"KmUtskrift"_s);
    setWindowTitle(u"Utskrift kilometerlister"_s);
    m_month = new QComboBox(this);
    m_month->setObjectName(u"MaanedListe"_s);
    m_month->addItems(mileageMonthChoices());
    // Starts on today's month: March is 3 and so index 2. The print handlers add the one back, and
    // index 12 becomes 13, the whole year.
    m_month->setCurrentIndex(QDate::currentDate().month() - 1);

    auto* one = new QPushButton(u"Utskrift &en"_s, this);
    one->setObjectName(u"PrintEn"_s);
    connect(one, &QPushButton::clicked, this, &TKmUtskrift::PrintEnClick);
    auto* all = new QPushButton(u"&Utskrift alle"_s, this);
    all->setObjectName(u"PrintAlle"_s);
    connect(all, &QPushButton::clicked, this, &TKmUtskrift::PrintAlleClick);
    auto* close = new QPushButton(u"&Lukk"_s, this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(one);
    buttons->addWidget(all);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Tidsrom (år %1):"_s.arg(appState().workingYear), this));
    layout->addWidget(m_month);
    layout->addLayout(buttons);
    resize(360, 120);
}

void TKmUtskrift::open(TDataFiler& module, QWidget* parent)
{
    TKmUtskrift dialog(module, parent);
    runDialog(dialog);
}

void TKmUtskrift::PrintEnClick()
{
    table::Table& staff = m_module.PersonTable;
    if (!staff.isOpen() && !tableops::openTable(staff))
        return;
    // A negative row means there is no current record to build the employee from.
    if (staff.currentRow() < 0) {
        message(u"Velg en ansatt først"_s);
        return;
    }
    const rules::Employee employee = rules::Employee::fromRecord(staff);
    // The result of printMileage is ignored: after a cancelled printer choice the dialog simply
    // stays open.
    tableops::attempt(m_module.KmTable, u"Kan ikke lese tabellen"_s, [&] {
        printMileage(m_module.KmTable, employee, m_month->currentIndex() + 1, appState().workingYear.toInt());
    });
}

// Needs no current row, unlike PrintEnClick, because the employees are read from the staff table
// as a whole.
void TKmUtskrift::PrintAlleClick()
{
    table::Table& staff = m_module.PersonTable;
    if (!staff.isOpen() && !tableops::openTable(staff))
        return;
    tableops::attempt(m_module.KmTable, u"Kan ikke lese tabellen"_s, [&] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const std::vector<rules::Employee> employees = rules::allEmployees(staff);
        QGuiApplication::restoreOverrideCursor();
        printMileageAll(m_module.KmTable, employees, m_month->currentIndex() + 1,
                        appState().workingYear.toInt());
    });
}

} // namespace tav
