#pragma once

#include "data/table/session.h"
#include "data/table/tabledef.h"

#include <QString>

#include <memory>

namespace tav::bench {

// Where the firm database lives: a SQLite folder, or a PostgreSQL server (conninfo) with a schema prefix.
struct BenchTarget
{
    bool postgres = false;
    QString folder;   // SQLite: the alias folder
    QString conninfo; // PostgreSQL
    std::unique_ptr<table::Session> openSession() const;
};

// The hours table as the program defines it (the fields the benchmarks touch, with its indexes).
table::TableDef hoursTable(const QString& name = QStringLiteral("TIMER"));

// Fills TIMER with `records` entries over ten years (2011-2020) for 30 employees and 2,000 projects
// with five parts each, about 500 entries per project. Rows are made by the database itself, so a
// million take seconds; the table layer creates the table and its indexes first.
void generateFirmDatabase(const BenchTarget& target, int records);

} // namespace tav::bench
