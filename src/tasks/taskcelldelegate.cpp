#include "taskcelldelegate.h"

#include "data/rules/publicholidays.h"
#include "data/table/table.h"
#include "data/table/tablemodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace tav {

TaskCellDelegate::TaskCellDelegate(table::Table& table, int kodeColumn, int textColumn, int dateColumn,
                                   QObject* parent)
    : QStyledItemDelegate(parent), m_table(table), m_kodeColumn(kodeColumn), m_textColumn(textColumn),
      m_dateColumn(dateColumn)
{}

QColor TaskCellDelegate::weekdayColour(const QDate& date)
{
    switch (date.dayOfWeek()) {
    case 7:
        return {255, 240, 240};
    case 6:
        return {240, 240, 255};
    default:
        return {240, 255, 255};
    }
}

QColor TaskCellDelegate::holidayColour()
{
    return {255, 200, 200};
}

QString TaskCellDelegate::holidayOf(int row) const
{
    return rules::holidayName(value(row, u"DATO"_s).toDateTime().date(), rules::holidaySettings());
}

QVariant TaskCellDelegate::value(int row, const QString& field) const
{
    const table::Field* f = m_table.findField(field);
    return f ? m_table.valueAt(row, f->index()) : QVariant();
}

void TaskCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const int row = table::TableModel::tableRowOf(index);
    if (index.column() == m_kodeColumn && !selected) {
        const QRect r = option.rect;
        const int half = r.width() / 2;
        const bool done = value(row, u"UTFORT"_s).toBool();
        QColor right(255, 255, 0);
        if (value(row, u"KunKalender"_s).toBool())
            right = Qt::white;
        else if (value(row, u"AVLEST"_s).toBool())
            right = QColor(0, 128, 0);
        painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - half, r.bottom())),
                          done ? QColor(0, 128, 0) : QColor(255, 0, 0));
        painter->fillRect(QRect(QPoint(r.right() - half + 1, r.top()), r.bottomRight()), right);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (!selected)
        opt.backgroundBrush = weekdayColour(value(row, u"DATO"_s).toDateTime().date());
    if (!selected && index.column() == m_dateColumn && !holidayOf(row).isEmpty()) {
        opt.backgroundBrush = holidayColour();
        opt.palette.setColor(QPalette::Text, QColor(160, 0, 0));
    }
    if (index.column() == m_textColumn && value(row, u"PRIORITERT"_s).toBool())
        opt.font.setBold(true);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

bool TaskCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && index.isValid() && index.column() == m_dateColumn) {
        const QString holiday = holidayOf(table::TableModel::tableRowOf(index));
        if (!holiday.isEmpty()) {
            QToolTip::showText(event->globalPos(), holiday, view, view->visualRect(index));
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace tav
