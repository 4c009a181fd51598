#pragma once

#include "data/datafiler.h"
#include "data/table/session.h"

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

namespace tav::bench {

// A firm database for one benchmark run: HOME and the data folder in a temporary folder, the settings
// reset with "LagreNyPost" "Nei", and the tables on a session of its own. A benchmark writes its own
// further settings after constructing it.
class BenchFirm
{
public:
    // A throwaway firm: on SQLite in the temporary folder, or on PostgreSQL in schemas of its own when
    // TAV_TEST_PG is set, dropped at the end unless TAV_BENCH_KEEP is set (then their prefix is said).
    BenchFirm();
    // The firm kept between runs on this session, such as a generated firm reused while it holds what it
    // should; nothing of it is dropped.
    explicit BenchFirm(std::unique_ptr<table::Session> kept);
    ~BenchFirm();
    BenchFirm(const BenchFirm&) = delete;
    BenchFirm& operator=(const BenchFirm&) = delete;

    bool postgres() const { return m_session->protocol() == table::Protocol::TcpIp; }
    const char* backendName() const { return postgres() ? "PostgreSQL" : "SQLite"; }
    // A path in the run's temporary folder.
    QString path(const QString& name) const { return m_home.filePath(name); }
    TDataFiler& data() { return *m_data; }
    // Opens the tables the benchmark uses; false when one does not open.
    bool open(std::initializer_list<table::Table*> tables);

private:
    void prepareHome();
    void startIn(std::unique_ptr<table::Session> session);
    void dropSchemas();

    QTemporaryDir m_home;
    bool m_throwaway = false;
    std::unique_ptr<table::Session> m_session;
    std::unique_ptr<TDataFiler> m_data;
};

} // namespace tav::bench
