#pragma once

#include <QStyledItemDelegate>

namespace tav::table {
class Table;
}

namespace tav {

// The task list's cells: the KODE column as two blocks (done green or open red; calendar-only white,
// read off green, else yellow), every other cell on a background by the weekday of its date, and the
// text of a prioritised job in bold.
class TaskCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TaskCellDelegate(table::Table& table, int kodeColumn, int textColumn, QObject* parent = nullptr);

    static QColor weekdayColour(const QDate& date);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QVariant value(int row, const QString& field) const;

    table::Table& m_table;
    int m_kodeColumn;
    int m_textColumn;
};

} // namespace tav
