/*
 * Draws the cells of the task list and supplies the tooltip of its date column. paint and
 * helpEvent turn the model index into a table row, and the helpers read that row's fields by name
 * through value, so a colour can depend on a field other than the one in the cell. The
 * constructor's column numbers decide which cells get special treatment. The table is held by
 * reference and must outlive the delegate.
 */
#include "taskcelldelegate.h"

#include "data/rules/publicholidays.h"
#include "data/table/table.h"
#include "data/table/tablemodel.h"
#include "holidaymark.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace tav {

TaskCellDelegate::TaskCellDelegate(table::Table& table, int kodeColumn, int textColumn, int dateColumn,
                                   QObject* parent)
    : QStyledItemDelegate(parent), m_table(table), m_kodeColumn(kodeColumn), m_textColumn(textColumn),
      m_dateColumn(dateColumn)
{}

// Qt numbers the days from Monday 1 to Sunday 7. An invalid date gives 0 and so gets the ordinary
// weekday colour, which covers rows without a date.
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

QDateTime TaskCellDelegate::dateOf(int row) const
{
    return value(row, u"DATO"_s).toDateTime();
}

QString TaskCellDelegate::holidayOf(int row) const
{
    return rules::holidayName(dateOf(row).date(), rules::holidaySettings());
}

QString TaskCellDelegate::shownText(const QModelIndex& index) const
{
    if (index.column() != m_dateColumn)
        return index.data().toString();
    const QDateTime date = dateOf(table::TableModel::tableRowOf(index));
    return date.isValid() ? date.date().toString(u"dd.MM.yyyy"_s) : QString();
}

// Builds up to two lines: the holiday's name, then the full date when its time is not midnight. A
// job at 08:30 on an ordinary day gives one line, and a job at 00:00 on such a day gives an empty
// text.
QString TaskCellDelegate::dateTipOf(int row) const
{
    QStringList lines;
    if (const QString holiday = holidayOf(row); !holiday.isEmpty())
        lines << holiday;
    const QDateTime date = dateOf(row);
    if (date.isValid() && date.time() != QTime(0, 0))
        lines << date.toString(u"dd.MM.yyyy hh:mm:ss"_s);
    return lines.join(u'\n');
}

// A field the table lacks gives an invalid QVariant, which the callers read as false or as an
// invalid date.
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
    // A selected KODE cell skips the blocks and is drawn like any other cell, so the selection
    // stays visible across the row.
    if (index.column() == m_kodeColumn && !selected) {
        const QRect r = option.rect;
        const int half = r.width() / 2;
        const bool done = value(row, u"UTFORT"_s).toBool();
        QColor right(255, 255, 0);
        // The order decides: a calendar-only job is white even when it has also been read.
        if (value(row, u"KunKalender"_s).toBool())
            right = Qt::white;
        else if (value(row, u"AVLEST"_s).toBool())
            right = QColor(0, 128, 0);
        // QRect::right() is the last pixel inside the cell, so the blocks meet without gap or
        // overlap. With left 0 and width 41, right is 40 and half is 20: the left block covers 0
        // to 20 and the right one 21 to 40.
        painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - half, r.bottom())),
                          done ? QColor(0, 128, 0) : QColor(255, 0, 0));
        painter->fillRect(QRect(QPoint(r.right() - half + 1, r.top()), r.bottomRight()), right);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (!selected)
        opt.backgroundBrush = weekdayColour(dateOf(row).date());
    if (index.column() == m_dateColumn) {
        opt.text = shownText(index);
        // This must follow the weekday colour, which it replaces for the date cell alone.
        if (!selected && !holidayOf(row).isEmpty()) {
            opt.backgroundBrush = tasks::holidayBackground();
            opt.palette.setColor(QPalette::Text, tasks::holidayText());
        }
    }
    if (index.column() == m_textColumn && value(row, u"PRIORITERT"_s).toBool())
        opt.font.setBold(true);
    // The style is called directly because the base class paint would run initStyleOption again on
    // its own copy and lose the changes made to opt.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

bool TaskCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && index.isValid() && index.column() == m_dateColumn) {
        const QString tip = dateTipOf(table::TableModel::tableRowOf(index));
        // With nothing to tell, the event goes on to the base class, which handles it as for other
        // columns.
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view, view->visualRect(index));
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace tav
