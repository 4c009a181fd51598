#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace tav {

// Lets a window see the keys of its controls before they do: every key pressed in a control of the
// window goes to the handler first, and a key the handler takes goes no further.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QKeyEvent&)>;
    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Handler m_handler;
};

} // namespace tav
