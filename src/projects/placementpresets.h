#pragma once

#include <QRect>
#include <QStringList>

namespace tav {

// The main window's fixed placements ("Faste vinduvalg") on a screen of width W and height H, in
// whole-number division: "Oppe", "Nede", "Venstre", "Høyre", "Senter" (the last is W div 3 high).
enum class Placement { Oppe, Nede, Venstre, Hoyre, Senter };

QRect placementGeometry(Placement which, const QRect& screen);
QStringList placementCaptions();

} // namespace tav
