#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// Rules of the equipment dialog's controls.

// The equipment number typed in the "Nr." box: a whole or decimal number (comma or point), 0 for an
// empty text or one that is no number.
double typedEquipmentNumber(const QString& text);

// The standard jobs follow the number being typed: "UTSTYRNR=" + the typed number. It runs at every
// keystroke, so a failure goes to the log, never to an error window.
void followTypedEquipmentNumber(TDataFiler& module, const QString& text);

// The supplier of the equipment being edited or inserted: the company with this number (Lever.Nr) gives
// NR and NAVN. By number, since two companies may share a name. False when no company has the number
// or the record is not being edited.
bool chooseSupplier(TDataFiler& module, double companyNumber);

} // namespace tav::rules
