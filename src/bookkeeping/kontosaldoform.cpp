/*
 * Lets the user pick an account in a grid, sums its postings between two typed days and shows the
 * result in three read-only fields. The account is the current row of the account table that the
 * grid shows, so moving in the grid decides what the next sum covers. SummerClick checks the start
 * balance and both dates first, then hands the posting table to bookkeeping::accountBalance.
 * VelgDatoClick can fill the dates from the period kept in the application state. FormShow opens
 * the two tables if needed; without them SummerClick does nothing.
 */
#include "kontosaldoform.h"

#include "accountresult.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "core/typedtext.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "print/columntext.h"
#include "widgets/tablegrid.h"
#include "widgets/tidsform.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"KontoSaldoform"_s;

// Holds the window in a function static, so it comes into being on the first call. shared() fills
// it and releaseShared() empties it.
std::unique_ptr<TKontoSaldoform>& sharedWindow()
{
    static std::unique_ptr<TKontoSaldoform> window;
    return window;
}

} // namespace

TKontoSaldoform::TKontoSaldoform(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.KontoTable, kWindowName, parent),
      m_grid(new TableGrid(module.KontoTable,
                           {table::TableModel::Column{u"KONTONR"_s, QString()},
                            table::TableModel::Column{u"KONTONAVN"_s, QString()}},
                           this))
{
    setObjectName(kWindowName);
    setWindowTitle(u"Saldo"_s);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The object name given here is the key that edit(name) searches for, so renaming a field
    // breaks its callers.
    const auto edit = [this](const QString& name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(readOnly);
        if (readOnly)
            e->setAlignment(Qt::AlignRight);
        return e;
    };
    m_from = edit(u"FraDato"_s, false);
    m_to = edit(u"TilDato"_s, false);
    m_start = edit(u"Startsaldo"_s, false);
    m_balance = edit(u"SALDO"_s, true);
    m_in = edit(u"Inn"_s, true);
    m_out = edit(u"Ut"_s, true);
    // Set once, when the window is made; afterwards they keep what the user puts there.
    m_from->setText(u"01.01."_s + appState().workingYear);
    // Written in the same order as the date above: 5 March 2024 gives 05.03.2024.
    m_to->setText(QDate::currentDate().toString(u"dd.MM.yyyy"_s));

    auto* choose = new QPushButton(u"Velg dato"_s, this);
    choose->setObjectName(u"VelgDatoKnapp"_s);
    connect(choose, &QPushButton::clicked, this, &TKontoSaldoform::VelgDatoClick);
    auto* sum = new QPushButton(u"Summer"_s, this);
    sum->setObjectName(u"SummerKnapp"_s);
    connect(sum, &QPushButton::clicked, this, &TKontoSaldoform::SummerClick);

    auto* form = new QFormLayout;
    form->addRow(u"&fra dato:"_s, m_from);
    form->addRow(u"&til dato:"_s, m_to);
    form->addRow(QString(), choose);
    form->addRow(u"Startsaldo"_s, m_start);
    form->addRow(QString(), sum);
    form->addRow(u"Inn"_s, m_in);
    form->addRow(u"Ut"_s, m_out);
    form->addRow(u"SALDO"_s, m_balance);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(right);
    resize(620, 420);
}

TKontoSaldoform::~TKontoSaldoform() = default;

TKontoSaldoform& TKontoSaldoform::shared(TDataFiler& module)
{
    std::unique_ptr<TKontoSaldoform>& w = sharedWindow();
    // The module matters on the first call alone; later calls return the existing window whatever
    // module they pass. It has no parent, so the unique_ptr is its one owner.
    if (!w)
        w = std::make_unique<TKontoSaldoform>(module);
    return *w;
}

void TKontoSaldoform::releaseShared()
{
    // References handed out by shared() dangle after this. A later shared() would build a new
    // window with the dates set afresh.
    sharedWindow().reset();
}

QLineEdit* TKontoSaldoform::edit(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

void TKontoSaldoform::FormShow()
{
    // A table that is already open is left as it is, so its current row stays the chosen account.
    for (Table* t : {&module().KontoTable, &module().PosteringTable}) {
        if (!t->isOpen())
            tableops::openTable(*t);
    }
    m_grid->fitColumns();
}

void TKontoSaldoform::VelgDatoClick()
{
    // A cancelled choice leaves both dates alone; an accepted one is read back from the
    // application state.
    if (!TTidsForm::choose())
        return;
    m_from->setText(appState().periodStart);
    m_to->setText(appState().periodEnd);
}

void TKontoSaldoform::SummerClick()
{
    Table& accounts = module().KontoTable;
    Table& postings = module().PosteringTable;
    if (!accounts.isOpen() || accounts.isEmpty() || !postings.isOpen())
        return;
    double start = 0;
    if (!bookkeeping::parseStartBalance(m_start->text(), &start)) {
        message(u"Startsaldo \""_s + m_start->text() + u"\" er ikke et tall."_s, QString(), QString(),
                MessageKind::Error);
        return;
    }
    // Index 0 is the from date and 1 the to date. The first text that is no date is reported and
    // ends the summing, with the old figures still shown.
    QDate days[2];
    for (int i = 0; i < 2; ++i) {
        const QLineEdit* e = i == 0 ? m_from : m_to;
        days[i] = parseDateText(e->text());
        if (!days[i].isValid()) {
            message(u"\""_s + e->text() + u"\" er ikke en gyldig dato."_s, QString(), QString(),
                    MessageKind::Error);
            return;
        }
    }
    const QDate from = days[0];
    const QDate to = days[1];
    WaitCursor wait;
    const double account = accounts.field(u"KONTONR"_s).asFloat();
    // The fields are written after accountBalance has returned, so a failure in it leaves the
    // earlier figures standing.
    tableops::attempt(postings, u"Kan ikke summere kontoen"_s, [&] {
        const bookkeeping::AccountBalance b = bookkeeping::accountBalance(postings, account, from, to, start);
        m_balance->setText(FormatNumber(10, 2, b.balance));
        m_in->setText(FormatNumber(10, 2, b.in));
        m_out->setText(FormatNumber(10, 2, b.out));
    });
}

} // namespace tav
