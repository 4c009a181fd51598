#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace tav {

// The wait cursor for the length of a scope of long work. qGuiApp is a plain cast, so a program with
// only a QCoreApplication (the benchmarks, flyt32-like tools) is asked for its real type.
class WaitCursor
{
public:
    WaitCursor() : m_gui(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_gui)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_gui)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_gui;
};

} // namespace tav
