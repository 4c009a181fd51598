#pragma once

#include "data/datafiler.h"
#include "data/table/session.h"

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

namespace tav::bench {

// A throwaway firm database for one benchmark run: HOME and the data folder in a temporary folder, the
// settings reset with "LagreNyPost" "Nei", the tables on SQLite, or on PostgreSQL in schemas of their own
// when TAV_TEST_PG is set. A benchmark writes its own further settings after constructing it.
class BenchFirm
{
public:
    BenchFirm();
    ~BenchFirm();

    bool postgres() const { return m_postgres; }
    const char* backendName() const { return m_postgres ? "PostgreSQL" : "SQLite"; }
    // A path in the run's temporary folder.
    QString path(const QString& name) const { return m_home.filePath(name); }
    TDataFiler& data() { return *m_data; }
    // Opens the tables the benchmark uses; false when one does not open.
    bool open(std::initializer_list<table::Table*> tables);

private:
    QTemporaryDir m_home;
    bool m_postgres = false;
    table::Session m_session;
    std::unique_ptr<TDataFiler> m_data;
};

} // namespace tav::bench
