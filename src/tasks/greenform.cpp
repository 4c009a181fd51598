/*
 * Shows the user a small window with one planned job and lets them open, finish, follow up or
 * postpone it. showNote and reminderCheck look a job up and hand it to the single window in
 * g_note, where setJob fills the fields and decides which buttons work. The job in m_job is a copy
 * with a bookmark, while the rule functions are given no job. The button handlers therefore call
 * bringJobForward first, to put the shared TidTable on that record. The handlers that change the
 * job end with reread, so the note shows what the table then holds.
 */
#include "greenform.h"

#include "core/messages.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/jobscheduler.h"
#include "data/rules/projectlistmodes.h"
#include "data/rules/publicholidays.h"
#include "data/tableoperations.h"
#include "holidaymark.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowopeners.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kWindowRecord = u"HUSKELAPP"_s;
// The pointer turns null by itself when the closed note is deleted, which is how the next call
// knows that it must make a new one.
QPointer<TGreenForm> g_note;

QLineEdit* field(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

} // namespace

TGreenForm::TGreenForm(TDataFiler& module, QWidget* parent) : QWidget(parent, Qt::Tool), m_module(module)
{
    setObjectName(u"GreenForm"_s);
    setWindowTitle(u"HUSK:"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // The holiday rule has an extra attribute selector, which makes it more specific than the
    // green rule, so it wins for an edit whose "holiday" property is true. The object name
    // DataPanel and the property name must match those set in code.
    setStyleSheet(u"TGreenForm { background: white; }"
                  u"QFrame#DataPanel { background: rgb(255, 255, 192); }"
                  u"QFrame#DataPanel QLineEdit, QFrame#DataPanel QPlainTextEdit {"
                  u" background: rgb(176, 255, 176); font-weight: bold; }"
                  u"QFrame#DataPanel QLineEdit[holiday=\"true\"] { background: %1; color: %2; }"_s.arg(
                      tasks::holidayBackground().name(), tasks::holidayText().name()));
    setAttribute(Qt::WA_StyledBackground);

    auto* data = new QFrame(this);
    data->setObjectName(u"DataPanel"_s);
    data->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout;
    m_date = field(data, u"dbDato"_s);
    m_from = field(data, u"dbFra"_s);
    m_to = field(data, u"dbTil"_s);
    m_text = field(data, u"dbTekst"_s);
    auto* times = new QHBoxLayout;
    times->addWidget(m_date, 2);
    form->addRow(u"dato:"_s, times);
    auto* clock = new QHBoxLayout;
    clock->addWidget(m_from);
    clock->addWidget(new QLabel(u"til kl.:"_s, data));
    clock->addWidget(m_to);
    form->addRow(u"fra kl.:"_s, clock);
    form->addRow(u"tekst:"_s, m_text);
    m_note = new QPlainTextEdit(data);
    m_note->setObjectName(u"DBMemo1"_s);
    m_note->setReadOnly(true);
    auto* dataRow = new QHBoxLayout(data);
    dataRow->addLayout(form, 3);
    dataRow->addWidget(m_note, 2);

    m_details = new QPushButton(u"detaljer"_s, this);
    m_details->setObjectName(u"DetaljerKnapp"_s);
    m_done = new QPushButton(u"Merk som utført"_s, this);
    m_done->setObjectName(u"UtfortKnapp"_s);
    m_next = new QPushButton(u"Utført, før opp ny"_s, this);
    m_next->setObjectName(u"NyJobbKnapp"_s);
    m_postpone = new QPushButton(u"Utsett til i morgen"_s, this);
    m_postpone->setObjectName(u"UtsettKnapp"_s);
    connect(m_details, &QPushButton::clicked, this, &TGreenForm::detaljerClick);
    connect(m_done, &QPushButton::clicked, this, &TGreenForm::utfortClick);
    connect(m_next, &QPushButton::clicked, this, &TGreenForm::nesteClick);
    connect(m_postpone, &QPushButton::clicked, this, &TGreenForm::utsettClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_details, m_done, m_next, m_postpone})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(data, 1);
    layout->addLayout(buttons);
    resize(449, 251);
    // Without a job the fields start empty and all four buttons are disabled until a caller
    // supplies one.
    setJob(std::nullopt);
}

TGreenForm::~TGreenForm() = default;

TGreenForm* TGreenForm::instance()
{
    return g_note;
}

// Deleting a null pointer does nothing, so this may be called with no note open.
void TGreenForm::release()
{
    delete g_note;
}

// An overdue or current job comes first and a future one is the fallback. With neither, the note
// still appears and says that there are no open jobs. The module and parent are used only when a
// note has to be made.
TGreenForm* TGreenForm::showNote(TDataFiler& module, QWidget* parent)
{
    const QString user = rules::userInitials();
    const QDate today = QDate::currentDate();
    std::optional<rules::PlannedJob> job = rules::earliestOpenJob(module, user, today);
    if (!job)
        job = rules::nextOpenJob(module, user, today);
    if (!g_note)
        g_note = new TGreenForm(module, parent);
    g_note->setJob(job);
    g_note->show();
    g_note->raise();
    return g_note;
}

// Unlike showNote this does not fall back to a coming job: with nothing due it returns before
// making or touching a note. A note already open is switched to the job found.
void TGreenForm::reminderCheck(TDataFiler& module, QWidget* parent)
{
    const std::optional<rules::PlannedJob> job =
        rules::earliestOpenJob(module, rules::userInitials(), QDate::currentDate());
    if (!job)
        return;
    if (!g_note)
        g_note = new TGreenForm(module, parent);
    g_note->setJob(job);
    g_note->show();
    g_note->raise();
}

// Every button state follows from the job given here. An open job with standard job number 12
// enables all four buttons, the same job with number 0 loses "Utført, før opp ny", and a done job
// keeps only "detaljer".
void TGreenForm::setJob(const std::optional<rules::PlannedJob>& job)
{
    m_job = job;
    const bool open = job && !job->done;
    m_date->setText(job ? job->date.toString(u"dd.MM.yyyy"_s) : QString());
    markHoliday(job ? rules::holidayName(job->date.date(), rules::holidaySettings()) : QString());
    m_from->setText(job ? job->from : QString());
    m_to->setText(job ? job->to : QString());
    m_text->setText(job ? job->text : u"Ingen åpne oppgaver"_s);
    m_note->setPlainText(job ? job->note : QString());
    m_details->setEnabled(job.has_value());
    m_done->setEnabled(open);
    m_next->setEnabled(open && job->job > 0);
    m_postpone->setEnabled(open);
}

void TGreenForm::markHoliday(const QString& holiday)
{
    // The tooltip is set before the early return because two jobs in a row can fall on different
    // holidays, where the colour stays but the name changes.
    m_date->setToolTip(holiday);
    if (m_date->property("holiday").toBool() == !holiday.isEmpty())
        return;
    m_date->setProperty("holiday", !holiday.isEmpty());
    // The style sheet reads the property when the edit is polished, so it is polished anew.
    m_date->style()->unpolish(m_date);
    m_date->style()->polish(m_date);
}

void TGreenForm::showEvent(QShowEvent* event)
{
    // The stored placement is applied at the first show only, so a later show does not move a note
    // the user has dragged. The resize comes after the restore and puts the standard size back.
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    restoreWindow(this, kWindowRecord);
    resize(449, 251);
}

void TGreenForm::closeEvent(QCloseEvent* event)
{
    storeWindow(this, kWindowRecord);
    QWidget::closeEvent(event);
}

// Puts TidTable on the note's own record and returns whether it got there; the rule functions may
// run only after true. It can open the table and replace its filter, and neither is undone
// afterwards.
bool TGreenForm::bringJobForward()
{
    if (!m_job)
        return false;
    table::Table& t = m_module.TidTable;
    if (!t.isOpen() && !tableops::openTable(t))
        return false;
    bool found = false;
    // The bookmark is tried in the table's present view first, so that a filter the user has
    // chosen stays when it already includes the job.
    tableops::attempt(t, u"Feil i timetabellen"_s, [&] { found = t.gotoBookmark(m_job->record); });
    if (!found) {
        // The hours table shows other records now: the user's open jobs are where the note's job lives.
        const QString own =
            filtervalue::equalsText(u"INITIALER"_s, rules::userInitials()) + u" AND UTFORT=FALSE"_s;
        if (tableops::filterTable(t, own))
            tableops::attempt(t, u"Feil i timetabellen"_s, [&] { found = t.gotoBookmark(m_job->record); });
    }
    // Both attempts failed, so the user is told and the note is refreshed from the record, or
    // emptied if the record can't be read.
    if (!found) {
        message(u"Finner ikke denne oppgaven lenger."_s, u"Den kan være slettet eller endret av en annen."_s);
        reread();
    }
    return found;
}

// Reads by the note's own bookmark, not from the table's current record, so it works wherever the
// table stands. An empty result clears the note.
void TGreenForm::reread()
{
    setJob(m_job ? rules::readJob(m_module, m_job->record) : std::nullopt);
}

// Nothing is opened when the job can't be found, since the entry window would otherwise come up
// with the table on some other record.
void TGreenForm::detaljerClick()
{
    if (!bringJobForward())
        return;
    rules::SetTimeListeProsjekt(m_module);
    openWindow(windowOpeners().timeEntry, this);
}

// The reread runs whether or not the job was found, so the buttons match the stored state after
// the click.
void TGreenForm::utfortClick()
{
    if (bringJobForward())
        rules::SetTidUtfort(m_module);
    reread();
}

// The note keeps the bookmark of the job it was showing and does not switch to another record
// itself.
void TGreenForm::nesteClick()
{
    if (bringJobForward())
        rules::SetNesteJObb(m_module);
    reread();
}

void TGreenForm::utsettClick()
{
    if (bringJobForward())
        rules::postponeJob(m_module, QDate::currentDate());
    reread();
}

} // namespace tav
