/*
 * Paints the marked cells and the wiring pictures of the cable grid. For each cell paint fetches
 * the marker field's value from the table behind the model and then draws the picture, draws a
 * coloured mark, or leaves the cell to the standard delegate. drawWiring gets the buses and the
 * contact kind out of the connection word and places everything at fixed pixel offsets from the
 * cell's left edge.
 */
#include "cablecells.h"

#include "cables/connectionword.h"
#include "data/rules/cablerules.h"
#include "data/table/table.h"
#include "data/table/tablemodel.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace tav {

CableCellDelegate::CableCellDelegate(Cell cell, int markerField, QObject* parent)
    : QStyledItemDelegate(parent), m_cell(cell), m_field(markerField)
{}

void CableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const auto* model = qobject_cast<const table::TableModel*>(index.model());
    // Selected and focused cells take the standard way, which keeps their highlight visible. So
    // does any model that isn't a TableModel itself, as the cast then gives null.
    if (!model || (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The value comes from m_field, not from the column being painted, and tableRow turns the
    // view's row into the table's.
    const QVariant value = model->table()->valueAt(model->tableRow(index.row()), m_field);
    if (m_cell == Cell::Wiring) {
        painter->fillRect(option.rect, Qt::white);
        drawWiring(*painter, option.rect, cables::wordOf(value.toDouble()));
        return;
    }
    if (value.toString() != rules::kCableRowMarker) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool cabinet = m_cell == Cell::CabinetMark;
    painter->fillRect(option.rect, cabinet ? QColor(Qt::yellow) : QColor(0, 128, 128));
    painter->setPen(cabinet ? Qt::black : Qt::white);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      cabinet ? u"SKAPINFO"_s : u"INFO"_s);
}

void drawWiring(QPainter& painter, const QRect& cell, qint64 word)
{
    // The pen and brush set below must not carry over to the cells painted next with the same
    // painter.
    painter.save();
    const int left = cell.left();
    for (int bus = 0; bus < cables::kBusCount; ++bus) {
        if (!cables::crossesBus(word, bus))
            continue;
        painter.setPen(cables::busColour(bus));
        // Buses stand 8 pixels apart: bus 0 at left + 8, bus 2 at left + 24.
        painter.drawLine(left + 8 * (bus + 1), cell.top(), left + 8 * (bus + 1), cell.bottom());
    }
    const int bus = cables::connectedBus(word);
    // Negative means that no bus is connected; the cell then shows only the crossing lines.
    if (bus >= 0) {
        const QColor colour = cables::busColour(bus);
        const int middle = cell.top() + cell.height() / 2;
        const int busX = left + 8 * (bus + 1);
        painter.setPen(colour);
        // One line runs from the bus to left + 72, the other from the right edge back to left +
        // 90. The gap of 18 pixels between them is where the contact kind is drawn.
        painter.drawLine(busX, middle, left + 72, middle);
        painter.drawLine(cell.right(), middle, left + 90, middle);
        painter.fillRect(QRect(busX - 2, middle - 2, 4, 4), colour);
        const int quarter = cell.height() / 4;
        switch (static_cast<cables::ContactKind>(cables::contactKind(word))) {
        case cables::ContactKind::Direct:
            painter.drawLine(left + 90, middle, left + 72, middle);
            break;
        case cables::ContactKind::NC:
            // The short stub at left + 90 reaches 4 pixels down and the blade crosses it, so the
            // contact reads as closed. The NO blade falls 6 pixels and has no stub, so it reads as
            // open.
            painter.drawLine(left + 90, middle, left + 90, middle + 4);
            painter.drawLine(left + 72, middle, left + 92, middle + 2);
            break;
        case cables::ContactKind::NO:
            painter.drawLine(left + 72, middle, left + 92, middle + 6);
            break;
        case cables::ContactKind::Load:
            painter.setBrush(Qt::NoBrush);
            // The box fills the gap and leaves a quarter of the height free above and below: 5
            // pixels each in a cell 20 high.
            painter.drawRect(
                QRect(QPoint(left + 72, cell.top() + quarter), QPoint(left + 90, cell.bottom() - quarter)));
            break;
        // Nothing is drawn, so the gap between the two lines stays open.
        case cables::ContactKind::E:
            break;
        }
    }
    painter.restore();
}

} // namespace tav
