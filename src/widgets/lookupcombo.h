#pragma once

#include <QComboBox>
#include <QStringList>

namespace tav::table {
class Table;
}

namespace tav {

// A drop-down list of a look-up table, as a data-aware look-up shows it: the key and the describing
// columns in the list, the key alone in the edit, so a record binder bound to the combo stores the key.
class LookupCombo : public QComboBox
{
    Q_OBJECT

public:
    LookupCombo(const QString& name, int dropWidth, QWidget* parent = nullptr);

    // The records of `lookup` under `filter` (a view of its own, so the shared table's filter and
    // cursor stay as they are), in key order: the key, then the `shown` fields. The typed text stays.
    // False when the table could not be read (reported).
    bool fill(table::Table& lookup, const QString& filter, const QString& key, const QStringList& shown);
};

} // namespace tav
