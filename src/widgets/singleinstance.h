#pragma once

#include <QPointer>
#include <QWidget>

namespace tav {

// One window of a kind at a time: made by the first open, shown, raised and activated by every open, and
// forgotten once it is destroyed, so the next open makes a new one.
template <class T> class SingleInstance
{
public:
    T* instance() const { return m_window.data(); }

    // `make` gives the new window, or null when it cannot be made (then nothing is shown and null is
    // returned). With followOpener a window kept from an earlier open becomes a child of this opener, so
    // the opener's modal loop does not block it.
    template <class Make> T* open(QWidget* opener, Make make, bool followOpener = false)
    {
        if (!m_window) {
            m_window = make();
            if (!m_window)
                return nullptr;
        } else if (followOpener && m_window->parentWidget() != opener) {
            m_window->setParent(opener, m_window->windowFlags());
        }
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return m_window.data();
    }

    // Forgets the window before it is destroyed (a window released when it closes).
    void forget(const T* window)
    {
        if (m_window == window)
            m_window = nullptr;
    }

private:
    QPointer<T> m_window;
};

} // namespace tav
