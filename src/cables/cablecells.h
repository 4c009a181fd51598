#pragma once

#include <QStyledItemDelegate>

class QPainter;

namespace tav {

// The owner-drawn cells of the cable grid, when neither selected nor focused: a cabinet row's KOMPNR
// yellow with "SKAPINFO", a component row's KLEMME teal with "INFO", and every TYPENR cell the
// terminal's wiring picture on white.
class CableCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class Cell { CabinetMark, ComponentMark, Wiring };
    // markerField: the table field whose "#" marks the row (KOMPNR, KLEMME); for Wiring, TYPENR.
    CableCellDelegate(Cell cell, int markerField, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Cell m_cell;
    int m_field;
};

// The wiring picture of a connection word in a cell: a vertical line per crossing bus, and for the
// connected bus a line to the contact, the contact by its kind and a dot on the bus.
void drawWiring(QPainter& painter, const QRect& cell, qint64 word);

} // namespace tav
