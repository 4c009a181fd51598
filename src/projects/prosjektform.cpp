#include "prosjektform.h"

#include "core/appstate.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/projectlistmodes.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "widgets/aarform.h"
#include "widgets/laterwindow.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
const QString kWindowRecord = u"PROSJEKTREGISTER"_s;
}

TProsjektForm::TProsjektForm(QWidget* parent) : QMainWindow(parent), m_year(new QPushButton(this))
{
    setObjectName(u"TProsjektForm"_s);
    setWindowTitle(u"Prosjekt"_s);
    resize(1000, 700);

    QMenu* file = menuBar()->addMenu(u"&Fil"_s);
    file->setObjectName(u"FilMeny"_s);
    QAction* quit = file->addAction(u"&Avslutt"_s);
    quit->setObjectName(u"Avslutt"_s);
    connect(quit, &QAction::triggered, this, &TProsjektForm::AvsluttClick);

    m_year->setObjectName(u"AarKnapp"_s);
    m_year->setToolTip(u"Viser kun dette års prosjekter. Høgreklikk for å forandre år."_s);
    m_year->setText(appState().workingYear);
    m_year->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_year, &QWidget::customContextMenuRequested, this, &TProsjektForm::AarKnappRightClick);

    auto* central = new QWidget(this);
    m_bar = new QHBoxLayout;
    m_bar->addWidget(m_year);
    // The register bar: the registers whose windows exist so far open them; the others come later.
    connect(registerButton(u"TimeKnapp"_s, u"&Timer"_s, u"Timeregistrering"_s), &QPushButton::clicked, this,
            &TProsjektForm::TimeKnappClick);
    connect(registerButton(u"JObbListeKnapp"_s, u"&Jobber"_s, u"Standardjobber"_s), &QPushButton::clicked,
            this, &TProsjektForm::JObbListeKnappClick);
    connect(registerButton(u"KilometerKnapp"_s, u"&Kilometer"_s, u"Kilometerliste"_s), &QPushButton::clicked,
            this, [this] { openWindow(windowOpeners().mileageList, this); });
    const struct
    {
        const char16_t* name;
        const char16_t* text;
    } later[] = {
        {u"FakturaKnapp", u"&Regnskap"}, {u"VareKnapp", u"&Vareuttak"},   {u"DokumentKnapp", u"&Dokumenter"},
        {u"FirmaKnapp", u"&Firma"},      {u"SpeedButton3", u"&Personal"}, {u"SpeedButton4", u"&Bildealbum"},
    };
    for (const auto& l : later) {
        const QString name = QString::fromUtf16(l.name);
        if (name == u"VareKnapp"_s) {
            QPushButton* goods = registerButton(name, QString::fromUtf16(l.text), u"Vareuttak"_s);
            connect(goods, &QPushButton::clicked, this,
                    [this] { openWindow(windowOpeners().goodsAll, this); });
            continue;
        }
        if (name != u"FirmaKnapp"_s) {
            comesLater(registerButton(name, QString::fromUtf16(l.text), QString()));
            continue;
        }
        // "Firmaregister": the register modally; the right button shows the contacts dialog beside it.
        QPushButton* firms = registerButton(name, QString::fromUtf16(l.text), u"Firmaregister"_s);
        connect(firms, &QPushButton::clicked, this,
                [this] { openWindow(windowOpeners().companyRegister, this, true); });
        firms->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(firms, &QWidget::customContextMenuRequested, this,
                [this] { openWindow(windowOpeners().companyContacts, this); });
    }
    m_bar->addStretch();
    m_layout = new QVBoxLayout(central);
    m_layout->addLayout(m_bar);
    setCentralWidget(central);
}

TProsjektForm::~TProsjektForm() = default;

QPushButton* TProsjektForm::registerButton(const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    m_bar->addWidget(b);
    return b;
}

void TProsjektForm::setDataFiler(TDataFiler* data)
{
    if (m_data || !data)
        return; // the data module is set once, when the connection is made
    m_data = data;
    table::Table& projects = data->ProsjektTable;
    m_keeper = new WindowKeeper(this, *data, projects, kWindowRecord);
    auto* navigator = new TableNavigator(projects, TableNavigator::All, this);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    m_bar->insertWidget(0, navigator);
    m_grid = new TableGrid(projects, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setAllTitlesSortable(true);
    m_layout->addWidget(m_grid, 1);
}

void TProsjektForm::FormShow()
{
    appState().mainWindowShown = true;
    if (!m_data) {
        restoreWindow(this, kWindowRecord);
        return;
    }
    m_keeper->restore();
    table::Table& projects = m_data->ProsjektTable;
    if (!projects.isOpen())
        tableops::openTable(projects);
    // No pause times yet: a first start, so the working day is set up before anything else.
    if (settings().readString(u"Arbeid_PauseTid1"_s).isEmpty())
        openWindow(windowOpeners().settingsDialog, this);
    if (projects.isOpen() && tableops::setIndex(projects, u"PROSJEKTNR"_s))
        tableops::attempt(projects, u"Kan ikke gå til slutten av tabell"_s, [&projects] { projects.last(); });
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
    openWindow(windowOpeners().timeGeneral, this);
}

void TProsjektForm::JObbListeKnappClick()
{
    if (m_data)
        openWindow(windowOpeners().standardJobs, this);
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
    if (m_keeper)
        m_keeper->leave();
    else
        storeWindow(this, kWindowRecord, QString());
    event->accept();
}

} // namespace tav
