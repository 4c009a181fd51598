#include "startup.h"

#include "bookkeeping/kontosaldoform.h"
#include "bookkeeping/posteringliste.h"
#include "cables/kabelform.h"
#include "calendar/kalenderform.h"
#include "companies/firmadialog.h"
#include "companies/firmaform.h"
#include "core/appstate.h"
#include "core/settings.h"
#include "data/databaseconnection.h"
#include "data/datafiler.h"
#include "data/table/session.h"
#include "data/tableoperations.h"
#include "demofirmoffer.h"
#include "equipment/jobbvindu.h"
#include "equipment/utstyrvindu.h"
#include "goods/vareuttakform.h"
#include "goods/varevindu.h"
#include "login/aliasdialog.h"
#include "login/brukerform.h"
#include "login/loginsettings.h"
#include "login/passordform.h"
#include "mileage/kilometerform.h"
#include "net/mailcomposewindow.h"
#include "print/ui/printui.h"
#include "projects/prosjektform.h"
#include "projects/registers.h"
#include "settings/oppsettdialog.h"
#include "statistics/statisticswindows.h"
#include "tasks/greenform.h"
#include "tasks/taskform.h"
#include "time/timedataform.h"
#include "time/timevindu.h"
#include "tools/toolwindows.h"
#include "widgets/dialogrunner.h"
#include "widgets/tableinfowindow.h"
#include "widgets/tidsform.h"
#include "widgets/windowopeners.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <cstdlib>

namespace tav {

Startup::Startup() = default;

Startup::~Startup()
{
    if (m_settingsUp)
        shutDown();
}

bool Startup::start(const CommandLine& commandLine, const QString& programPath)
{
    // 1. The settings store and the log, before any window.
    appState().commandLine = commandLine;
    settings().startUp(commandLine, programPath);
    m_settingsUp = true;
    // 2. and 3.
    initWorkingPeriod();
    QGuiApplication::setApplicationDisplayName(appState().title);

    // 4. The windows; the main window is the first. The other long-lived windows are made when
    // first used, after the connection, as every one of them works on the tables.
    m_main = std::make_unique<TProsjektForm>();
    m_session = std::make_unique<table::Session>();
    m_data = std::make_unique<TDataFiler>(*m_session);
    m_connection = std::make_unique<DatabaseConnection>(*m_session);

    DatabaseConnection::Hooks hooks;
    hooks.login = [] { return TBrukerform::login(); };
    hooks.password = [] { return loginPassword(); };
    hooks.openAllTables = [this] { m_data->openAllTables(); };
    // 4097 and 4098 end the program at once with their code, before any further window; the log is
    // closed after every line, so nothing written is lost.
    hooks.exitProcess = m_exitHook ? m_exitHook : [](int code) { std::_Exit(code); };
    hooks.terminate = [this] {
        m_terminated = true;
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    switch (m_connection->connect(hooks)) {
    case DatabaseConnection::Outcome::Exit:
        m_exitCode = m_connection->exitCode();
        return false;
    case DatabaseConnection::Outcome::Terminate:
        m_terminated = true;
        return false;
    case DatabaseConnection::Outcome::Connected:
        break;
    }
    if (appState().closing)
        return false;

    tableops::tableWindows().chooseDatabase = [this](table::Table&) {
        TAliasdialog dialog(*m_data, m_main.get());
        return runDialog(dialog) == QDialog::Accepted;
    };
    m_main->setDataFiler(m_data.get());
    // The openers through which one subsystem's window opens another's.
    TTimeVindu::install(*m_data);
    TJobbVindu::install(*m_data);
    TUtstyrVindu::install(*m_data);
    installRegisterOpeners();
    TKabelForm::install(*m_data);
    TFirmadialog::install(*m_data);
    TFirmaForm::install(*m_data);
    TVareVindu::install(*m_data);
    TKilometerForm::install(*m_data);
    TPosteringListe::install(*m_data);
    TKalenderForm::install(*m_data);
    // The task list is one of the long-lived windows made once the connection is up.
    m_taskList = std::make_unique<TTaskForm>(*m_data);
    TTaskForm::install(*m_data, m_taskList.get());
    TOppsettDialog::install(m_data.get());
    installStatisticsWindows(*m_data);
    installToolWindows(*m_data);
    TPersonform::setUnlock(&TPassordForm::toggleStaffTableWritable);
    // The windows after the data module exist only once the connection is up: the preview and the
    // printer (Ctrl+P of every table window included), the own mail window and the table information.
    m_printUi = std::make_unique<PrintUi>(m_main.get());
    installMailComposeWindow();
    TableInfoWindow::install();

    // 5. The main window.
    m_main->show();
    m_main->FormShow();
    if (offerDemoFirm(*m_data, m_connection->protocolName() == QLatin1String("Single User"),
                      commandLine.demoFirm))
        m_main->FormShow(); // the newest demo project becomes current
    return true;
}

// The registers and dialogs of the projects and time windows that other subsystems' windows open.
void Startup::installRegisterOpeners()
{
    TDataFiler& module = *m_data;
    WindowOpeners& o = windowOpeners();
    o.timeEntry = [&module](QWidget* parent) { TTimeDataForm::open(module, parent); };
    o.documentRegister = [&module](const QString& caption, QWidget* parent) {
        TDokumentForm::open(module, parent, caption);
    };
    o.pictureRegister = [&module](const QString& caption, QWidget* parent) {
        TBildeDialog::open(module, parent, caption);
    };
    o.staffRegister = [&module](QWidget* parent) { TPersonform::open(module, parent); };
    o.staffInformation = [&module](QWidget* parent) { TPersonform::openInformation(module, parent); };
}

int Startup::shutDown()
{
    if (!m_settingsUp)
        return m_exitCode;
    // 1. and 2. run in the main window's close (the question on an unsaved project, its place).
    if (m_main && m_main->isVisible())
        m_main->close();
    // 3. The windows, then the data module with every table in the closing order.
    tableops::tableWindows().chooseDatabase = nullptr;
    windowOpeners() = WindowOpeners();
    TTidsForm::releaseShared();
    TVareUttakForm::releaseShared();
    TKontoSaldoform::releaseShared();
    TGreenForm::release();
    m_taskList.reset();
    m_printUi.reset();
    m_main.reset();
    if (m_data)
        m_data->closeAllTables();
    m_data.reset();
    m_connection.reset();
    m_session.reset();
    clearTypedLoginPassword();
    // 4. The settings store.
    settings().shutDown();
    m_settingsUp = false;
    // 5.
    return m_exitCode;
}

} // namespace tav
