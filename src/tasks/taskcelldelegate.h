#pragma once

#include <QStyledItemDelegate>

namespace tav::table {
class Table;
}

namespace tav {

// The task list's cells: the KODE column as two blocks (done green or open red; calendar-only white,
// read off green, else yellow), every other cell on a background by the weekday of its date, the
// text of a prioritised job in bold, and the date of a job on a holiday in red with the holiday's name
// as its tooltip. The date column shows the date alone, so its width of ten characters never cuts it; a
// time of day the date carries is in the tooltip.
class TaskCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TaskCellDelegate(table::Table& table, int kodeColumn, int textColumn, int dateColumn,
                     QObject* parent = nullptr);

    static QColor weekdayColour(const QDate& date);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The holiday the job of a row falls on, empty when it falls on none.
    QString holidayOf(int row) const;
    // The text a cell shows, and the date column's tooltip of a row.
    QString shownText(const QModelIndex& index) const;
    QString dateTipOf(int row) const;

private:
    QVariant value(int row, const QString& field) const;
    QDateTime dateOf(int row) const;

    table::Table& m_table;
    int m_kodeColumn;
    int m_textColumn;
    int m_dateColumn;
};

} // namespace tav
