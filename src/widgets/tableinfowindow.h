#pragma once

#include <QDialog>

class QFormLayout;

namespace tav::table {
class Table;
}

namespace tav {

// The table information window "Database informasjon": where a table lives, how it is open, its view
// and its fields.
class TableInfoWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TableInfoWindow(table::Table& table, QWidget* parent = nullptr);

    // Installs this window as the table operation "table information".
    static void install();

private:
    void addRow(QFormLayout* form, const QString& objectName, const QString& label, const QString& value);
};

} // namespace tav
