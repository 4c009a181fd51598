/*
 * Builds a row of tool buttons from one fixed list and turns each click into an operation on the
 * table. A click passes through run, which calls the window's check, saves an edited record ahead
 * of a move, performs the action and then calls the after-move step. The table's own signals also
 * lead to updateButtons, so the buttons follow changes made elsewhere. The table is held by
 * reference and has to outlive the use of the navigator.
 */
#include "tablenavigator.h"

#include "data/table/table.h"
#include "data/tableoperations.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
struct ButtonLook
{
    TableNavigator::Button button;
    const char16_t* name;
    QStyle::StandardPixmap icon;
};

// The order here is the order of the buttons on screen and also the index into the hint lists, so
// plainHints and keyHints have to change along with it.
constexpr ButtonLook kLooks[] = {
    {TableNavigator::First, u"Forste", QStyle::SP_MediaSkipBackward},
    {TableNavigator::Prior, u"Forrige", QStyle::SP_MediaSeekBackward},
    {TableNavigator::Next, u"Neste", QStyle::SP_MediaSeekForward},
    {TableNavigator::Last, u"Siste", QStyle::SP_MediaSkipForward},
    {TableNavigator::Insert, u"Ny", QStyle::SP_FileDialogNewFolder},
    {TableNavigator::Delete, u"Slett", QStyle::SP_TrashIcon},
    {TableNavigator::Edit, u"Rediger", QStyle::SP_FileDialogDetailedView},
    {TableNavigator::Post, u"Lagre", QStyle::SP_DialogApplyButton},
    {TableNavigator::Cancel, u"Avbryt", QStyle::SP_DialogCancelButton},
    {TableNavigator::Refresh, u"FriskOpp", QStyle::SP_BrowserReload},
};
} // namespace

TableNavigator::TableNavigator(table::Table& table, int buttons, QWidget* parent)
    : QWidget(parent), m_table(table)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const ButtonLook& look : kLooks) {
        // The argument is a sum of button flags: 9 is First (1) plus Last (8), so 9 & 1 and 9 & 8
        // pass while 9 & 2 is 0 and Prior is skipped. A skipped button is not put in the map, and
        // button() gives null for it.
        if (!(buttons & look.button))
            continue;
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromUtf16(look.name));
        b->setIcon(style()->standardIcon(look.icon));
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        connect(b, &QToolButton::clicked, this, [this, which = look.button] { run(which); });
        layout->addWidget(b);
        m_buttons[look.button] = b;
    }
    setHints(plainHints());
    connect(&m_table, &table::Table::stateChanged, this, &TableNavigator::updateButtons);
    connect(&m_table, &table::Table::currentChanged, this, &TableNavigator::updateButtons);
    connect(&m_table, &table::Table::viewReset, this, &TableNavigator::updateButtons);
    // The signals tell only of later changes, so the starting state is set here.
    updateButtons();
}

QStringList TableNavigator::plainHints()
{
    return {u"Første"_s, u"Forrige"_s, u"Neste"_s, u"Siste"_s,  u"Ny"_s,
            u"Slett"_s,  u"Rediger"_s, u"Lagre"_s, u"Avbryt"_s, u"Frisk opp"_s};
}

QStringList TableNavigator::keyHints()
{
    return {
        u"Første (Ctrl+Home)"_s, u"Forrige"_s,      u"Neste"_s,      u"Siste (Ctrl+End)"_s, u"Ny (F4)"_s,
        u"Slett (Delete)"_s,     u"Rediger (F2)"_s, u"Lagre (F3)"_s, u"Avbryt (Esc)"_s,     u"Frisk opp"_s};
}

// Hints are matched by position in the full list of looks, not among the buttons that were
// created. A navigator with only some buttons therefore still needs a list in full order; a
// shorter list leaves the remaining tooltips as they were, and surplus hints are ignored.
void TableNavigator::setHints(const QStringList& hints)
{
    for (int i = 0; i < int(std::size(kLooks)) && i < hints.size(); ++i) {
        if (QToolButton* b = button(kLooks[i].button))
            b->setToolTip(hints[i]);
    }
}

QToolButton* TableNavigator::button(Button which) const
{
    const auto it = m_buttons.find(which);
    return it == m_buttons.end() ? nullptr : it->second;
}

void TableNavigator::updateButtons()
{
    const bool open = m_table.isOpen();
    const bool editing = m_table.isEditing();
    const bool browsing = open && !editing;
    // A closed table counts as being at both ends, and its cursor is not asked.
    const bool bof = !open || m_table.bof();
    const bool eof = !open || m_table.eof();
    for (auto& [which, b] : m_buttons) {
        bool on = open;
        switch (which) {
        case First:
        case Prior:
            // At the first record the backward moves are normally off, but they stay on during
            // editing, because run saves the record before it moves. The forward moves below work
            // the same way at the last record.
            on = open && (!bof || editing);
            break;
        case Next:
        case Last:
            on = open && (!eof || editing);
            break;
        case Edit:
        case Delete:
            // Being at both ends at once is taken to mean there is no record to edit or delete.
            on = browsing && !(bof && eof);
            break;
        case Post:
        case Cancel:
            on = editing;
            break;
        // Insert and Refresh keep the starting value: enabled whenever the table is open, also
        // during editing.
        default:
            break;
        }
        b->setEnabled(on);
    }
}

void TableNavigator::run(Button which)
{
    // Cancel drops what is typed, so nothing is handed to the record first.
    if (which != Cancel && m_before && !m_before())
        return;
    if (!m_table.isOpen())
        return;
    // A move leaves an edited record saved; a refused save (reported) keeps the cursor where it is.
    if ((which & Moves) && m_table.isEditing() && !tableops::saveRecord(m_table))
        return;
    // Set only by the four moves, so the after-move step is not called after an insert, a delete
    // or a refresh, nor when a move reports false.
    bool moved = false;
    switch (which) {
    case First:
        moved = tableops::firstRecord(m_table);
        break;
    case Prior:
        moved =
            tableops::attempt(m_table, u"Kan ikke gå til forrige i tabell"_s, [this] { m_table.prior(); });
        break;
    case Next:
        moved = tableops::nextRecord(m_table);
        break;
    case Last:
        moved =
            tableops::attempt(m_table, u"Kan ikke gå til slutten av tabell"_s, [this] { m_table.last(); });
        break;
    case Insert:
        tableops::insertRecord(m_table);
        break;
    case Delete:
        tableops::deleteRecord(m_table);
        break;
    case Edit:
        tableops::editRecord(m_table);
        break;
    case Post:
        tableops::saveRecord(m_table);
        break;
    case Cancel:
        tableops::cancelRecord(m_table);
        break;
    case Refresh:
        tableops::attempt(m_table, u"Feil under oppdatering av tabellen"_s, [this] { m_table.refresh(); });
        break;
    default:
        break;
    }
    if (moved && m_afterMove)
        m_afterMove();
    // Brings the buttons up to date even when the action gave no signal from the table.
    updateButtons();
}

} // namespace tav
