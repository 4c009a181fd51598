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
    // How the records posted inside are saved: each at its post, or collected and sent together before
    // the next statement or the commit (Connection::collectSaves), for a run of saves and nothing else.
    enum class Saves { EachAtOnce, Together };
    explicit Transaction(Table& table, Saves saves = Saves::EachAtOnce); // the table must be open
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit(); // throws TableError when the database refuses

private:
    Connection* m_connection;
    bool m_collecting = false;
    bool m_done = false;
};

} // namespace tav::table
