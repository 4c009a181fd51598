#pragma once

#include <QWidget>

namespace tav {

class TPrintForm;

// The preview's paint box: one page at the window's zoom, with the cross cursor.
class PreviewPage final : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPage(TPrintForm* form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TPrintForm* m_form;
};

} // namespace tav
