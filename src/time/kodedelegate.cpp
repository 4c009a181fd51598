/*
 * Paints two colour blocks over a grid cell to show a record's done and read state, taking both
 * values from the table behind the model rather than from the cell itself.
 */
#include "kodedelegate.h"

#include "data/table/table.h"
#include "data/table/tablemodel.h"

#include <QPainter>

namespace tav {

KodeDelegate::KodeDelegate(int doneField, int readField, QObject* parent)
    : QStyledItemDelegate(parent), m_doneField(doneField), m_readField(readField)
{}

QColor KodeDelegate::leftColour(bool done)
{
    return done ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

QColor KodeDelegate::rightColour(bool read)
{
    return read ? QColor(0, 128, 0) : QColor(255, 255, 0);
}

void KodeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The standard painting above is left visible here, so the cell's text can be read.
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
        return;
    const auto* model = qobject_cast<const table::TableModel*>(index.model());
    if (!model)
        return;
    table::Table* t = model->table();
    // The view's row is translated to the table's own row before the fields are read.
    const int row = model->tableRow(index.row());
    const bool done = t->valueAt(row, m_doneField).toBool();
    const bool read = t->valueAt(row, m_readField).toBool();
    const QRect r = option.rect;
    // For a cell 20 pixels wide starting at 0, the left block covers 0-9 and the right one 11-19.
    const int half = r.width() / 2;
    // QRect's right() is the last pixel inside, so the blocks meet with one pixel column between them.
    painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - half, r.bottom())),
                      leftColour(done));
    painter->fillRect(QRect(QPoint(r.right() - half + 2, r.top()), r.bottomRight()), rightColour(read));
}

} // namespace tav
