/*
 * Edits standard jobs in a modal window, with the grid and navigator working on the job table and
 * a plain text box on the notes of its current row. The notes box is not bound to the table:
 * followCurrent() copies the field into it whenever the current row or the view changes, and
 * notesEdited() writes typed text back. A loading flag keeps the first from triggering the second.
 * Other windows reach this one through the opener that install() registers, so install() has to
 * run before they can use it.
 */
#include "jobbvindu.h"

#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowopeners.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"JobbVindu"_s;

// The priority column offers "Ja" and "Nei".
class YesNoDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems({u"Ja"_s, u"Nei"_s});
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The positions follow createEditor(): 0 is "Ja" for true, 1 is "Nei" for false.
        // setModelData() relies on the same order, so the items cannot be swapped in one place
        // only.
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::EditRole).toBool() ? 0 : 1);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentIndex() == 0, Qt::EditRole);
    }
};

QList<table::TableModel::Column> jobColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment number = Qt::AlignRight | Qt::AlignVCenter; // over right-aligned figures
    return {
        {u"UTSTYRNR"_s, u"utstyrnr."_s, 55, number}, {u"JOBB"_s, u"jobbnr."_s, 50, number},
        {u"FRA"_s, u"fra kl."_s, 0, left},           {u"TIL"_s, u"til kl."_s, 0, left},
        {u"TIMER"_s, u"timer"_s, 40, number},        {u"REG_NR"_s, u"intervall"_s, 53, number},
        {u"INITIALER"_s, u"initialer"_s, 0, left},   {u"PRIORITERT"_s, u"prioritert"_s, 0, left},
        {u"TEKST"_s, u"tekst"_s, 0, left},
    };
}

} // namespace

TJobbVindu::TJobbVindu(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.JobbTable, kWindowName, parent), m_module(module)
{
    setObjectName(kWindowName);
    setWindowTitle(u"Standardjobber"_s);
    Table& jobs = m_module.JobbTable;

    auto* navigator = new TableNavigator(jobs, TableNavigator::All, this);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints({u"Første post"_s, u"Forrige post"_s, u"Neste post"_s, u"Siste post"_s, u"Ny post"_s,
                         u"Slett post"_s, u"Rediger post"_s, u"Lagre post"_s, u"Avbryt endring"_s,
                         u"Oppdater"_s});

    m_grid = new TableGrid(jobs, jobColumns(), this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view does not take ownership of a delegate, so the grid is made its parent. gridModel()
    // reads m_grid, which must be set by now.
    m_grid->setItemDelegateForColumn(gridModel()->columnOf(u"PRIORITERT"_s), new YesNoDelegate(m_grid));

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(u"DBMemo1"_s);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &TJobbVindu::notesEdited);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(u"Splitter1"_s);
    splitter->addWidget(m_grid);
    splitter->addWidget(m_notes);
    // Extra height is shared 3 to 1 between grid and notes.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(navigator);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter);
    resize(560, 360);

    // Connected after m_notes exists, because followCurrent() writes to it. A view reset can put
    // another record in the current row, so it refreshes the notes too.
    connect(&jobs, &Table::currentChanged, this, &TJobbVindu::followCurrent);
    connect(&jobs, &Table::viewReset, this, &TJobbVindu::followCurrent);
}

TJobbVindu::~TJobbVindu() = default;

table::TableModel* TJobbVindu::gridModel() const
{
    return m_grid->tableModel();
}

void TJobbVindu::showModal(TDataFiler& module, QWidget* parent)
{
    // The window lives on the stack and is destroyed on return. The qualified call is needed
    // because the static showModal() hides the inherited one.
    TJobbVindu window(module, parent);
    window.TableWindow::showModal();
}

void TJobbVindu::install(TDataFiler& module)
{
    // The lambda keeps a reference to the module, which must outlive the installed opener.
    windowOpeners().standardJobs = [&module](QWidget* parent) { showModal(module, parent); };
}

void TJobbVindu::FormShow()
{
    Table& equipment = m_module.Utstyrtable;
    if (!equipment.isOpen())
        tableops::openTable(equipment);
    if (!m_module.JobbTable.isOpen())
        tableops::openTable(m_module.JobbTable);
    // Opening can fail; the plain title from the constructor then stays.
    if (equipment.isOpen())
        setWindowTitle(u"Standardjobber for "_s + equipment.field(u"UTSTYRNR"_s).asString() + u", "_s +
                       equipment.field(u"KOMPONENT"_s).asString());
    // If the tables were already open, no signal need have come since the window was built, so the
    // notes are filled here.
    followCurrent();
}

// The notes show the table's current job.
void TJobbVindu::followCurrent()
{
    Table& jobs = m_module.JobbTable;
    // setPlainText() emits textChanged, and without the flag merely moving to another job would
    // start an edit through notesEdited().
    m_loadingNotes = true;
    tableops::attempt(jobs, u"Kan ikke lese tabellen"_s, [&] {
        // Row -1 stands for a closed table or no current job; the notes are then emptied and
        // disabled, so nothing can be typed without a record.
        const int row = jobs.isOpen() ? jobs.currentRow() : -1;
        m_notes->setPlainText(row >= 0 ? jobs.field(u"NOTAT"_s).asString() : QString());
        m_notes->setEnabled(row >= 0);
    });
    m_loadingNotes = false;
}

void TJobbVindu::notesEdited()
{
    if (m_loadingNotes)
        return;
    Table& jobs = m_module.JobbTable;
    // textChanged also comes when the text ends up equal to the field, and that must not put the
    // record into edit state.
    if (jobs.field(u"NOTAT"_s).asString() == m_notes->toPlainText())
        return;
    // The value is set only once the record is in edit state; a refused edit leaves the field
    // unchanged.
    if (tableops::editRecord(jobs))
        tableops::attempt(jobs, u"Kan ikke redigere denne posten"_s,
                          [&] { jobs.setValue(u"NOTAT"_s, m_notes->toPlainText()); });
}

} // namespace tav
