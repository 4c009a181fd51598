#pragma once

#include <QStyledItemDelegate>

namespace tav {

// Draws the status column KODE of the hours grid: the left half green when the record is done (red
// when not), the right half green when it is read off (yellow when not). A selected or focused cell
// shows its text ("!" for a prioritised record) instead.
class KodeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // doneColumn/readColumn: the table's field indexes of UTFORT and AVLEST.
    KodeDelegate(int doneField, int readField, QObject* parent = nullptr);

    static QColor leftColour(bool done);
    static QColor rightColour(bool read);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_doneField;
    int m_readField;
};

} // namespace tav
