#include "windowgeometry.h"

#include "core/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tav {

namespace {
QSize screenSize(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// A stored place can lie off the screen the window opens on now (kept from a larger screen, or from a
// second screen since unplugged): a top-level window is shrunk to the screen's free area and moved onto
// it, frame included once it has one, so its title bar and its buttons can be reached. `g` is the
// window's place (its frame's corner) and its size without the frame.
QRect onScreen(const QWidget* window, const QRect& g)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!window->isWindow() || !screen)
        return g;
    const QRect free = screen->availableGeometry();
    if (free.isEmpty())
        return g;
    const QSize frameExtra = window->frameGeometry().size() - window->size();
    QRect frame(g.topLeft(), g.size() + frameExtra);
    frame.setWidth(std::min(frame.width(), free.width()));
    frame.setHeight(std::min(frame.height(), free.height()));
    frame.moveLeft(std::clamp(frame.left(), free.left(), free.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), free.top(), free.bottom() + 1 - frame.height()));
    return QRect(frame.topLeft(), frame.size() - frameExtra);
}

void apply(QWidget* window, const QRect& g)
{
    window->move(g.topLeft());
    window->resize(g.size());
}
} // namespace

QString restoreWindow(QWidget* window, const QString& name, int maxLength)
{
    const QRect designed(window->pos(), window->size());
    const WindowRecord r = settings().restoreWindowRecord(name, designed, screenSize(window), maxLength);
    apply(window, onScreen(window, r.geometry));
    return r.diverse;
}

void keepOnScreen(QWidget* window)
{
    const QRect now(window->pos(), window->size());
    const QRect fitted = onScreen(window, now);
    if (fitted != now)
        apply(window, fitted);
}

void storeWindow(QWidget* window, const QString& name, const QString& diverse)
{
    settings().storeWindowRecord(name, QRect(window->pos(), window->size()), diverse);
}

void placeWindow(QWidget* window, int place)
{
    const QRect g = Settings::placement(place, screenSize(window));
    if (g.isValid())
        apply(window, g);
}

} // namespace tav
