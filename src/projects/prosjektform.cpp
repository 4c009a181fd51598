#include "prosjektform.h"

#include "core/appstate.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/projectlistmodes.h"
#include "data/table/tablemodel.h"
#include "data/tableoperations.h"
#include "equipment/jobbvindu.h"
#include "settings/oppsettdialog.h"
#include "time/timevindu.h"
#include "widgets/aarform.h"
#include "widgets/dialogrunner.h"
#include "widgets/windowgeometry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tav {

namespace {
const QString kWindowRecord = QStringLiteral("PROSJEKTREGISTER");
}

TProsjektForm::TProsjektForm(QWidget* parent)
    : QMainWindow(parent), m_year(new QPushButton(this)), m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("TProsjektForm"));
    setWindowTitle(QStringLiteral("Prosjekt"));
    resize(1000, 700);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fil"));
    file->setObjectName(QStringLiteral("FilMeny"));
    QAction* quit = file->addAction(QStringLiteral("&Avslutt"));
    quit->setObjectName(QStringLiteral("Avslutt"));
    connect(quit, &QAction::triggered, this, &TProsjektForm::AvsluttClick);

    m_year->setObjectName(QStringLiteral("AarKnapp"));
    m_year->setToolTip(QStringLiteral("Viser kun dette års prosjekter. Høgreklikk for å forandre år."));
    m_year->setText(appState().workingYear);
    m_year->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_year, &QWidget::customContextMenuRequested, this, &TProsjektForm::AarKnappRightClick);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont titles = m_grid->horizontalHeader()->font();
    titles.setBold(true);
    m_grid->horizontalHeader()->setFont(titles);

    // The register bar: the registers whose windows exist so far.
    auto* timeButton = new QPushButton(QStringLiteral("&Timer"), this);
    timeButton->setObjectName(QStringLiteral("TimeKnapp"));
    timeButton->setToolTip(QStringLiteral("Timeregistrering"));
    connect(timeButton, &QPushButton::clicked, this, &TProsjektForm::TimeKnappClick);
    auto* jobsButton = new QPushButton(QStringLiteral("&Jobber"), this);
    jobsButton->setObjectName(QStringLiteral("JObbListeKnapp"));
    jobsButton->setToolTip(QStringLiteral("Standardjobber"));
    connect(jobsButton, &QPushButton::clicked, this, &TProsjektForm::JObbListeKnappClick);

    auto* central = new QWidget(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_year);
    bar->addWidget(timeButton);
    bar->addWidget(jobsButton);
    bar->addStretch();
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(bar);
    layout->addWidget(m_grid);
    setCentralWidget(central);
}

TProsjektForm::~TProsjektForm() = default;

void TProsjektForm::setDataFiler(TDataFiler* data)
{
    m_data = data;
    delete m_model;
    m_model = nullptr;
    if (!data)
        return;
    table::Table& projects = data->ProsjektTable;
    m_model = new table::TableModel(&projects, this);
    m_grid->setModel(m_model);
    // The grid and the table share one cursor; a move the table made itself is not sent back.
    connect(&projects, &table::Table::currentChanged, m_grid, [this](int row) {
        if (row < 0 || m_grid->currentIndex().row() == row)
            return;
        m_followingTable = true;
        m_grid->selectRow(row);
        m_followingTable = false;
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                table::Table& t = m_data->ProsjektTable;
                if (!m_followingTable && current.isValid() && t.isOpen() && t.currentRow() != current.row())
                    t.moveTo(current.row());
            });
}

void TProsjektForm::FormShow()
{
    restoreWindow(this, kWindowRecord);
    appState().mainWindowShown = true;
    if (!m_data)
        return;
    table::Table& projects = m_data->ProsjektTable;
    if (!projects.isOpen())
        tableops::openTable(projects);
    // No pause times yet: a first start, so the working day is set up before anything else.
    if (settings().readString(QStringLiteral("Arbeid_PauseTid1")).isEmpty()) {
        TOppsettDialog dialog(this);
        runDialog(dialog);
    }
    if (projects.isOpen() && tableops::setIndex(projects, QStringLiteral("PROSJEKTNR"))) {
        try {
            projects.last();
        } catch (const std::exception&) {
            // An unreadable table shows empty; the table operations report the next real failure.
        }
    }
    FormActivate();
}

void TProsjektForm::FormActivate()
{
    m_year->setText(appState().workingYear);
}

void TProsjektForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

void TProsjektForm::TimeKnappClick()
{
    if (!m_data)
        return;
    rules::SetTimeListeProsjekt(*m_data);
    TTimeVindu::openGeneral(*m_data, this);
}

void TProsjektForm::JObbListeKnappClick()
{
    if (m_data)
        TJobbVindu::showModal(*m_data, this);
}

void TProsjektForm::AarKnappRightClick()
{
    TAarForm::chooseWorkingYear(this);
    m_year->setText(appState().workingYear);
}

void TProsjektForm::AvsluttClick()
{
    close();
}

void TProsjektForm::closeEvent(QCloseEvent* event)
{
    if (m_data)
        tableops::leaveTable(m_data->ProsjektTable);
    storeWindow(this, kWindowRecord, QString());
    event->accept();
}

} // namespace tav
