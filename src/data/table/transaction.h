#pragma once

namespace tav::table {

class Connection;
class Table;

// Every write that touches more than one record runs inside one of these: it begins a transaction on the
// table's database and rolls it back when destroyed without commit(). Guards nest; only the outermost
// one talks to the database.
class Transaction
{
public:
    explicit Transaction(Table& table); // the table must be open
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit(); // throws TableError when the database refuses

private:
    Connection* m_connection;
    bool m_done = false;
};

} // namespace tav::table
