/*
 * Lets the user set a from date and a to date and makes them the period of the run. fillFromPeriod
 * copies the application state into the edits, and the list and the arrow buttons only rewrite
 * those two texts. Nothing is handed on until done, the one place here that calls setPeriod.
 * choose reuses a single form, so the selected list row is kept from one use to the next, while
 * the dates are read afresh.
 */
#include "tidsform.h"

#include "aarform.h"
#include "core/appstate.h"
#include "core/messages.h"
#include "core/workingperiod.h"
#include "dialogrunner.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

using workingperiod::Choice;

namespace {
// Push buttons in a QDialog are auto-default, so Enter would press whichever has the focus.
// Turning that off leaves Enter to the O&k button, which the constructor makes the default.
QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

TTidsForm::TTidsForm(QWidget* parent)
    : QDialog(parent), m_from(new QLineEdit(this)), m_to(new QLineEdit(this)), m_list(new QListWidget(this)),
      m_year(button(appState().workingYear, QStringLiteral("AarKnapp"), this))
{
    setObjectName(QStringLiteral("TTidsForm"));
    setWindowTitle(QStringLiteral("Velg tidsrom:"));
    m_from->setObjectName(QStringLiteral("fradato"));
    m_to->setObjectName(QStringLiteral("tildato"));
    m_from->setMaxLength(10);
    m_to->setMaxLength(10);
    m_list->setObjectName(QStringLiteral("TidListe"));
    m_list->addItems(workingperiod::choiceNames());
    // The row number is used as the Choice value here and in the click handlers, so choiceNames
    // has to give the names in the order of the enum.
    m_list->setCurrentRow(int(Choice::DetteAar));

    QPushButton* back = button(QStringLiteral("<<"), QStringLiteral("TilbakeKnapp"), this);
    QPushButton* forward = button(QStringLiteral(">>"), QStringLiteral("FremKnapp"), this);
    QPushButton* ok = button(QStringLiteral("O&k"), QStringLiteral("OkKnapp"), this);
    ok->setDefault(true);
    // itemClicked comes from the mouse only: preselecting a row above, or moving through the list
    // with the arrow keys, does not change the dates.
    connect(m_list, &QListWidget::itemClicked, this, &TTidsForm::TidListeClick);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TTidsForm::TidListeDblClick);
    connect(back, &QPushButton::clicked, this, &TTidsForm::TilbakeKnappClick);
    connect(forward, &QPushButton::clicked, this, &TTidsForm::FremKnappClick);
    connect(m_year, &QPushButton::clicked, this, &TTidsForm::AarKnappClick);
    connect(ok, &QPushButton::clicked, this, &TTidsForm::OkKnappClick);

    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Fra dato:"), m_from);
    dates->addRow(QStringLiteral("Til dato:"), m_to);
    auto* moves = new QHBoxLayout;
    moves->addWidget(back);
    moves->addWidget(m_year);
    moves->addWidget(forward);
    auto* left = new QVBoxLayout;
    left->addLayout(dates);
    left->addLayout(moves);
    left->addStretch();
    left->addWidget(ok);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_list);
}

namespace {
// Created without a parent, so only releaseShared deletes it.
TTidsForm* g_shared = nullptr;
}

bool TTidsForm::choose()
{
    if (!g_shared)
        g_shared = new TTidsForm;
    return g_shared->choosePeriod();
}

// Can be called when no form was made, or twice, since deleting null does nothing. Clearing the
// pointer lets a later choose build a new form. As the form is a widget, it has to go before the
// QApplication does.
void TTidsForm::releaseShared()
{
    delete g_shared;
    g_shared = nullptr;
}

bool TTidsForm::choosePeriod()
{
    fillFromPeriod();
    return runDialog(*this) == QDialog::Accepted;
}

void TTidsForm::showEvent(QShowEvent* event)
{
    // Filling on show as well means a form opened without choosePeriod also starts from the
    // current period.
    fillFromPeriod();
    QDialog::showEvent(event);
}

void TTidsForm::fillFromPeriod()
{
    m_from->setText(appState().periodStart);
    m_to->setText(appState().periodEnd);
    m_year->setText(appState().workingYear);
}

void TTidsForm::TidListeClick()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // The dates now in the edits go along with today's date and the working year, as periodFor
    // gets everything it may need for the chosen row. A working year that is not a number is
    // passed as 0.
    const workingperiod::Period typed{workingperiod::parseDate(m_from->text()),
                                      workingperiod::parseDate(m_to->text())};
    const workingperiod::Period p =
        workingperiod::periodFor(Choice(row), QDate::currentDate(), appState().workingYear.toInt(), typed);
    m_from->setText(workingperiod::dateText(p.from));
    m_to->setText(workingperiod::dateText(p.to));
}

void TTidsForm::TidListeDblClick()
{
    // The dates have to be filled in before closing, because done reads the edits and not the
    // list.
    TidListeClick();
    OkKnappClick();
}

// Moves the period in the edits by the given number of steps, -1 for back and 1 for forward. It
// starts from the texts as they stand, so repeated clicks add up. Without a selected row, or with
// a date that cannot be read, the texts are left alone.
void TTidsForm::shiftBy(int steps)
{
    const int row = m_list->currentRow();
    const workingperiod::Period current{workingperiod::parseDate(m_from->text()),
                                        workingperiod::parseDate(m_to->text())};
    if (row < 0 || !current.from.isValid() || !current.to.isValid())
        return;
    const workingperiod::Period p = workingperiod::shift(Choice(row), current, steps);
    m_from->setText(workingperiod::dateText(p.from));
    m_to->setText(workingperiod::dateText(p.to));
}

void TTidsForm::TilbakeKnappClick()
{
    shiftBy(-1);
}

void TTidsForm::FremKnappClick()
{
    shiftBy(1);
}

void TTidsForm::AarKnappClick()
{
    TAarForm::chooseWorkingYear(this);
    // Read back from the application state whether or not the year was changed. The two dates stay
    // as they are; a new year first counts at the next click in the list.
    m_year->setText(appState().workingYear);
}

void TTidsForm::OkKnappClick()
{
    done(QDialog::Accepted);
}

// QDialog sends accept, reject and Escape through here, so each way of closing meets the same
// test. With two valid dates the period is set even on a reject. With an invalid one, O&k gives
// the message and the form stays open, while a reject closes it and keeps the old period.
void TTidsForm::done(int result)
{
    const bool valid = workingperiod::parseDate(m_from->text()).isValid() &&
                       workingperiod::parseDate(m_to->text()).isValid();
    if (result == QDialog::Accepted && !valid) {
        message(QStringLiteral("Ugyldig dato: ") + m_from->text() + QStringLiteral(" - ") + m_to->text(),
                QStringLiteral("Skriv datoene som dd.mm.åååå, for eksempel 01.01.2011."));
        return;
    }
    // A typed text that is no date would only make every dated list fail: the old period stays.
    if (valid)
        workingperiod::setPeriod(m_from->text(), m_to->text());
    QDialog::done(result);
}

} // namespace tav
