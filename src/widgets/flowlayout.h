#pragma once

#include <QLayout>
#include <QList>

namespace tav {

// A layout that sets its items in a row, left to right, and goes on in a new row when the width is used
// up: a button bar that wraps instead of making its window wider than the screen.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 2);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const; // the height the items take in rect

    QList<QLayoutItem*> m_items;
};

} // namespace tav
