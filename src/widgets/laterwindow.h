#pragma once

class QAbstractButton;
class QAction;

namespace tav {

// A button or menu item whose window comes in a later version: it stands where users know it, switched
// off, and says so ("Kommer i en senere versjon": the button's tooltip, the menu item's status tip).
// The version that builds the window connects it and drops this call.
void comesLater(QAbstractButton* button);
void comesLater(QAction* action);

} // namespace tav
