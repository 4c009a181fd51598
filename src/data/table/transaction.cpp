#include "transaction.h"

#include "connection.h"
#include "table.h"

namespace tav::table {

Transaction::Transaction(Table& table, Saves saves)
    : m_connection(&table.connection()), m_collecting(saves == Saves::Together)
{
    m_connection->begin();
    if (m_collecting)
        m_connection->collectSaves(true);
}

Transaction::~Transaction()
{
    if (m_collecting)
        m_connection->collectSaves(false);
    if (!m_done)
        m_connection->rollback();
}

void Transaction::commit()
{
    // The held saves go first; when they fail, the transaction is still open and rolled back here.
    m_connection->commit();
    m_done = true;
}

} // namespace tav::table
