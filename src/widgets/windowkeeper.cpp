/*
 * Gathers what a table window does on its first show, on a key and on closing. The keeper is a
 * child of its window and is deleted with it; the window itself has to call restore and leave at
 * the right moments.
 */
#include "windowkeeper.h"

#include "data/tableoperations.h"
#include "windowgeometry.h"

#include <QWidget>

namespace tav {

WindowKeeper::WindowKeeper(QWidget* window, TDataFiler& module, table::Table& mainTable,
                           const QString& recordName)
    : QObject(window), m_window(window), m_module(module), m_table(mainTable),
      m_record(recordName), m_leave{&mainTable}
{
    // The handler is looked up at each key, so setOwnKeys can come after construction; with none
    // set, the key counts as not taken.
    m_keys =
        new KeyPreview(window, module, mainTable, [this](QKeyEvent& e) { return m_ownKeys && m_ownKeys(e); });
}

void WindowKeeper::setDiverse(std::function<QString()> write, std::function<void(const QString&)> read,
                              int maxLength)
{
    m_writeDiverse = std::move(write);
    m_readDiverse = std::move(read);
    m_diverseLength = maxLength;
}

void WindowKeeper::restore()
{
    const QString diverse = restoreWindow(m_window, m_record, m_diverseLength);
    if (m_readDiverse)
        m_readDiverse(diverse);
}

void WindowKeeper::leave()
{
    // The tables are left before the Diverse text is fetched and stored. Each pointer is
    // dereferenced, so the list must not hold null.
    for (table::Table* t : std::as_const(m_leave))
        tableops::leaveTable(*t);
    storeWindow(m_window, m_record, m_writeDiverse ? m_writeDiverse() : QString());
}

} // namespace tav
