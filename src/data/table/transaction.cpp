#include "transaction.h"

#include "connection.h"
#include "table.h"

namespace tav::table {

Transaction::Transaction(Table& table) : m_connection(&table.connection())
{
    m_connection->begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection->rollback();
}

void Transaction::commit()
{
    m_done = true;
    m_connection->commit();
}

} // namespace tav::table
