#include "windowgeometry.h"

#include "core/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tav {

namespace {
QSize screenSize(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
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
    apply(window, r.geometry);
    return r.diverse;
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
