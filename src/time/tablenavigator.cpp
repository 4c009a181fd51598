/*
 * Shows a row of tool buttons that move through a table and edit its records. The constructor
 * makes the buttons the mask asks for and ties them to one handler, which first lets the owner
 * store typed text, saves an edited record before a move and then carries out the action. The
 * table's own signals and the end of a completed action refresh which buttons are enabled, so the
 * row also follows changes made elsewhere.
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
    const char16_t* hint;
    QStyle::StandardPixmap icon;
};

// The order here is the order of the buttons from left to right.
constexpr ButtonLook kLooks[] = {
    {TableNavigator::First, u"Forste", u"Første", QStyle::SP_MediaSkipBackward},
    {TableNavigator::Prior, u"Forrige", u"Forrige", QStyle::SP_MediaSeekBackward},
    {TableNavigator::Next, u"Neste", u"Neste", QStyle::SP_MediaSeekForward},
    {TableNavigator::Last, u"Siste", u"Siste", QStyle::SP_MediaSkipForward},
    {TableNavigator::Insert, u"Ny", u"Ny", QStyle::SP_FileDialogNewFolder},
    {TableNavigator::Delete, u"Slett", u"Slett", QStyle::SP_TrashIcon},
    {TableNavigator::Edit, u"Rediger", u"Rediger", QStyle::SP_FileDialogDetailedView},
    {TableNavigator::Post, u"Lagre", u"Lagre", QStyle::SP_DialogApplyButton},
    {TableNavigator::Cancel, u"Avbryt", u"Avbryt", QStyle::SP_DialogCancelButton},
    {TableNavigator::Refresh, u"FriskOpp", u"Frisk opp", QStyle::SP_BrowserReload},
};
} // namespace

TableNavigator::TableNavigator(table::Table& table, int buttons, QWidget* parent)
    : QWidget(parent), m_table(table)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const ButtonLook& look : kLooks) {
        if (!(buttons & look.button))
            continue;
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromUtf16(look.name));
        b->setToolTip(QString::fromUtf16(look.hint));
        b->setIcon(style()->standardIcon(look.icon));
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        connect(b, &QToolButton::clicked, this, [this, which = look.button] { run(which); });
        layout->addWidget(b);
        m_buttons[look.button] = b;
    }
    connect(&m_table, &table::Table::stateChanged, this, &TableNavigator::updateButtons);
    connect(&m_table, &table::Table::currentChanged, this, &TableNavigator::updateButtons);
    connect(&m_table, &table::Table::viewReset, this, &TableNavigator::updateButtons);
    updateButtons();
}

// Null when the mask left the button out.
QToolButton* TableNavigator::button(Button which) const
{
    const auto it = m_buttons.find(which);
    return it == m_buttons.end() ? nullptr : it->second;
}

// Editing and browsing exclude each other, so Edit and Delete are never enabled together with Post
// and Cancel.
void TableNavigator::updateButtons()
{
    const bool open = m_table.isOpen();
    const bool editing = m_table.isEditing();
    const bool browsing = open && !editing;
    const bool bof = m_table.bof();
    const bool eof = m_table.eof();
    for (auto& [which, b] : m_buttons) {
        bool on = open;
        switch (which) {
        case First:
        case Prior:
            // At the first record the button stays on while editing, because the click then still
            // saves the record.
            on = open && (!bof || editing);
            break;
        case Next:
        case Last:
            on = open && (!eof || editing);
            break;
        case Edit:
        case Delete:
            // bof and eof both true mean there is no record to edit or delete.
            on = browsing && !(bof && eof);
            break;
        case Post:
        case Cancel:
            on = editing;
            break;
        // Insert and Refresh need only an open table.
        default:
            break;
        }
        b->setEnabled(on);
    }
}

void TableNavigator::run(Button which)
{
    // Called before anything else, so text still in the owner's widgets can reach the record
    // before it is saved or left.
    if (m_before)
        m_before();
    if (!m_table.isOpen())
        return;
    // A move leaves an edited record saved; a refused save (reported) keeps the cursor where it is.
    if ((which & Moves) && m_table.isEditing() && !tableops::saveRecord(m_table))
        return;
    // Set for a move even when the cursor already stood at the end; the other actions do not call
    // m_afterMove.
    bool moved = false;
    switch (which) {
    case First:
        tableops::firstRecord(m_table);
        moved = true;
        break;
    case Prior:
        m_table.prior();
        moved = true;
        break;
    case Next:
        tableops::nextRecord(m_table);
        moved = true;
        break;
    case Last:
        m_table.last();
        moved = true;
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
        m_table.refresh();
        break;
    default:
        break;
    }
    if (moved && m_afterMove)
        m_afterMove();
    updateButtons();
}

} // namespace tav
