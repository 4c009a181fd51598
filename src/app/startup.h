#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tav {

struct CommandLine;
class DatabaseConnection;
class PrintUi;
class TDataFiler;
class TProsjektForm;
class TTaskForm;

namespace table {
class Session;
}

// The run of the program from the settings store to the main window, and back down again.
class Startup
{
public:
    Startup();
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Settings and log, working period, title, the main window, the data module with its
    // connection, and the main window's first show. False when the run ends before the main window
    // is used (login refused, session failed, server not reached): shut down at once.
    bool start(const CommandLine& commandLine, const QString& programPath);

    // The remaining windows and the data module go (every table closed in order), the settings
    // store shuts down; returns the exit code.
    int shutDown();

    TProsjektForm* mainWindow() const { return m_main.get(); }
    TDataFiler* dataFiler() const { return m_data.get(); }
    table::Session* session() const { return m_session.get(); }
    DatabaseConnection* connection() const { return m_connection.get(); }
    bool terminated() const { return m_terminated; }

    // How the process ends on a server failure; tests record the code instead.
    void setExitHook(std::function<void(int)> hook) { m_exitHook = std::move(hook); }

private:
    void installRegisterOpeners();
    std::unique_ptr<TProsjektForm> m_main;
    std::unique_ptr<table::Session> m_session;
    std::unique_ptr<TDataFiler> m_data;
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<PrintUi> m_printUi;
    std::unique_ptr<TTaskForm> m_taskList;
    std::function<void(int)> m_exitHook;
    bool m_terminated = false;
    bool m_settingsUp = false;
    int m_exitCode = 0;
};

} // namespace tav
