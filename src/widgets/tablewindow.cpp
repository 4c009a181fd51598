/*
 * Connects a dialog's life to its WindowKeeper. The first show runs FormShow and then restores the
 * place; done lets the keeper leave the tables and store the place before the dialog closes. Keys
 * come back from the keeper through the virtual handleKey.
 */
#include "tablewindow.h"

#include "dialogrunner.h"
#include "windowkeeper.h"

namespace tav {

TableWindow::TableWindow(TDataFiler& module, table::Table& mainTable, const QString& recordName,
                         QWidget* parent)
    : QDialog(parent), m_module(module), m_table(mainTable),
      m_keeper(new WindowKeeper(this, module, mainTable, recordName))
{
    m_keeper->setOwnKeys([this](QKeyEvent& e) { return handleKey(e); });
}

TableWindow::~TableWindow() = default;

int TableWindow::showModal()
{
    return runDialog(*this);
}

bool TableWindow::handleKey(QKeyEvent&)
{
    return false;
}

void TableWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Set before FormShow, so a show event raised during those steps does not start them again.
    m_shown = true;
    FormShow();
    m_keeper->restore();
}

void TableWindow::done(int result)
{
    m_keeper->leave();
    QDialog::done(result);
}

} // namespace tav
