#pragma once

#include <QDialog>
#include <QStringList>

class QTableWidget;

namespace tav {

// The register setup "Vareregistere": one row per product register (0 to 24), each a database alias.
class TVareOppsettForm : public QDialog
{
    Q_OBJECT

public:
    explicit TVareOppsettForm(const QStringList& rows, QWidget* parent = nullptr);
    QStringList rows() const;
    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

} // namespace tav
