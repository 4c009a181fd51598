/*
 * Computes the main window's preset rectangles relative to the screen's corner, then shifts them
 * to where that screen lies.
 */
#include "placementpresets.h"

using namespace Qt::StringLiterals;

namespace tav {

QRect placementGeometry(Placement which, const QRect& screen)
{
    const int w = screen.width();
    const int h = screen.height();
    // Room left for the panel at the bottom of the screen.
    constexpr int kPanel = 26;
    QRect r;
    switch (which) {
    case Placement::Oppe:
        r = QRect(0, 0, w, h / 2);
        break;
    case Placement::Nede:
        // On a 1920 by 1080 screen: top 540, height 540 - 26 = 514, ending just above the panel.
        r = QRect(0, h / 2, w, h / 2 - kPanel);
        break;
    case Placement::Venstre:
        r = QRect(0, 0, w / 2, h - kPanel);
        break;
    case Placement::Hoyre:
        r = QRect(w / 2, 0, w / 2, h - kPanel);
        break;
    case Placement::Senter:
        r = QRect(w / 3, h / 3, w / 3, w / 3);
        break;
    }
    return r.translated(screen.topLeft());
}

QStringList placementCaptions()
{
    // Same order as the Placement values, so an index fits both.
    return {u"Oppe"_s, u"Nede"_s, u"Venstre"_s, u"Høyre"_s, u"Senter"_s};
}

} // namespace tav
