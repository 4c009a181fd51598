#include "jobbvindu.h"

#include "data/datafiler.h"
#include "data/tableoperations.h"
#include "jobcolumnsmodel.h"
#include "widgets/windowgeometry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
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
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::EditRole).toBool() ? 0 : 1);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentIndex() == 0, Qt::EditRole);
    }
};

QList<JobColumnsModel::Column> jobColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {u"UTSTYRNR"_s, u"utstyrnr."_s, 55, left},
        {u"JOBB"_s, u"jobbnr."_s, 50, Qt::AlignRight | Qt::AlignVCenter},
        {u"FRA"_s, u"fra kl."_s, 0, left},
        {u"TIL"_s, u"til kl."_s, 0, left},
        {u"TIMER"_s, u"timer"_s, 40, left},
        {u"REG_NR"_s, u"intervall"_s, 53, left},
        {u"INITIALER"_s, u"initialer"_s, 0, left},
        {u"PRIORITERT"_s, u"prioritert"_s, 0, left},
        {u"TEKST"_s, u"tekst"_s, 0, left},
    };
}

QToolButton* navigatorButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TJobbVindu::TJobbVindu(TDataFiler& module, QWidget* parent) : QDialog(parent), m_module(module)
{
    setObjectName(kWindowName);
    setWindowTitle(u"Standardjobber"_s);
    Table& jobs = m_module.JobbTable;

    auto* navigator = new QWidget(this);
    navigator->setObjectName(u"DBNavigator1"_s);
    auto* nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    struct Action
    {
        const char* name;
        QString text;
        QString hint;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"nbFirst", u"|<"_s, u"Første post"_s, [&jobs] { tableops::firstRecord(jobs); }},
        {"nbPrior", u"<"_s, u"Forrige post"_s, [&jobs] { jobs.prior(); }},
        {"nbNext", u">"_s, u"Neste post"_s, [&jobs] { tableops::nextRecord(jobs); }},
        {"nbLast", u">|"_s, u"Siste post"_s, [&jobs] { jobs.last(); }},
        {"nbInsert", u"+"_s, u"Ny post"_s, [&jobs] { tableops::insertRecord(jobs); }},
        {"nbDelete", u"-"_s, u"Slett post"_s, [&jobs] { tableops::deleteRecord(jobs); }},
        {"nbEdit", u"^"_s, u"Rediger post"_s, [&jobs] { tableops::editRecord(jobs); }},
        {"nbPost", u"\u2713"_s, u"Lagre post"_s, [&jobs] { tableops::saveRecord(jobs); }},
        {"nbCancel", u"x"_s, u"Avbryt endring"_s, [&jobs] { tableops::cancelRecord(jobs); }},
        {"nbRefresh", u"\u21bb"_s, u"Oppdater"_s, [&jobs] { jobs.refresh(); }},
    };
    for (const Action& a : actions) {
        QToolButton* b = navigatorButton(navigator, QString::fromLatin1(a.name), a.text, a.hint);
        connect(b, &QToolButton::clicked, this, a.run);
        nav->addWidget(b);
    }
    nav->addStretch();

    m_model = new JobColumnsModel(&jobs, jobColumns(), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setItemDelegateForColumn(m_model->columnOf(u"PRIORITERT"_s), new YesNoDelegate(m_grid));
    for (int c = 0; c < m_model->columns().size(); ++c) {
        if (m_model->columns()[c].width > 0)
            m_grid->setColumnWidth(c, m_model->columns()[c].width);
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && m_module.JobbTable.currentRow() != current.row())
                    m_module.JobbTable.moveTo(current.row());
            });

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(u"DBMemo1"_s);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &TJobbVindu::notesEdited);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(u"Splitter1"_s);
    splitter->addWidget(m_grid);
    splitter->addWidget(m_notes);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navigator);
    layout->addWidget(splitter);
    resize(560, 360);

    connect(&jobs, &Table::currentChanged, this, &TJobbVindu::followCurrent);
    connect(&jobs, &Table::viewReset, this, &TJobbVindu::followCurrent);
}

TJobbVindu::~TJobbVindu() = default;

void TJobbVindu::showModal(TDataFiler& module, QWidget* parent)
{
    TJobbVindu window(module, parent);
    window.exec();
}

void TJobbVindu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TJobbVindu::FormShow()
{
    Table& equipment = m_module.Utstyrtable;
    if (!equipment.isOpen())
        tableops::openTable(equipment);
    if (!m_module.JobbTable.isOpen())
        tableops::openTable(m_module.JobbTable);
    if (equipment.isOpen())
        setWindowTitle(u"Standardjobber for "_s + equipment.field(u"UTSTYRNR"_s).asString() + u", "_s +
                       equipment.field(u"KOMPONENT"_s).asString());
    restoreWindow(this, kWindowName);
    followCurrent();
}

void TJobbVindu::done(int result)
{
    tableops::leaveTable(m_module.JobbTable);
    storeWindow(this, kWindowName);
    QDialog::done(result);
}

// The grid's selection and the notes show the table's current job.
void TJobbVindu::followCurrent()
{
    Table& jobs = m_module.JobbTable;
    const int row = jobs.isOpen() ? jobs.currentRow() : -1;
    if (row >= 0 && m_grid->currentIndex().row() != row)
        m_grid->setCurrentIndex(m_model->index(row, qMax(0, m_grid->currentIndex().column())));
    m_loadingNotes = true;
    m_notes->setPlainText(row >= 0 ? jobs.field(u"NOTAT"_s).asString() : QString());
    m_notes->setEnabled(row >= 0);
    m_loadingNotes = false;
}

void TJobbVindu::notesEdited()
{
    if (m_loadingNotes)
        return;
    Table& jobs = m_module.JobbTable;
    if (jobs.field(u"NOTAT"_s).asString() == m_notes->toPlainText())
        return;
    if (tableops::editRecord(jobs))
        jobs.setValue(u"NOTAT"_s, m_notes->toPlainText());
}

} // namespace tav
