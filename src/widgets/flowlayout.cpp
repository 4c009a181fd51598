/*
 * Wraps items into rows and owns them from addItem until takeAt hands them out or the destructor
 * deletes them. One routine, arrange, does the placing for both questions Qt asks: heightForWidth
 * runs it without moving anything to learn the height, and setGeometry runs it again to move the
 * items. Both therefore break rows at the same places. Items that report themselves empty, such as
 * hidden widgets, take no room.
 */
#include "flowlayout.h"

#include <QWidget>

#include <algorithm>

namespace tav {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent)
{
    setSpacing(spacing);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // value() gives null past the end, which is how Qt's loops over a layout know to stop.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item: everything else wraps.
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One row when there is room for it.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        // The gap counts from the second visible item on: widths 50 and 60 with spacing 2 give
        // 112.
        width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    QList<QLayoutItem*> row;
    auto placeRow = [&] {
        // The items of a row share its height, as a button bar's do.
        if (apply) {
            for (QLayoutItem* item : std::as_const(row))
                item->setGeometry(
                    QRect(item->geometry().topLeft(), QSize(item->geometry().width(), rowHeight)));
        }
        row.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // right() is the last pixel inside, hence the + 1: in an area 100 wide from 0, an item
        // ending at 100 still fits. The test on x keeps an item wider than the area from leaving
        // an empty row before it.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            placeRow();
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        row.append(item);
        x += hint.width() + spacing();
        rowHeight = std::max(rowHeight, hint.height());
    }
    placeRow();
    // y already includes the top margin: two rows of 25 with spacing 2 and no margins give 52.
    return y + rowHeight - rect.y() + m.bottom();
}

} // namespace tav
