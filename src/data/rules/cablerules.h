#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// How the terminals of a component sort below it: by their own terminal names, or in the order the
// component library gave them (SORTERNR). One mode for the whole process: it applies to every KABEL
// save, wherever it happens.
enum class TerminalOrder { TerminalNumber, TypeOrder };
TerminalOrder cableTerminalOrder();
void setCableTerminalOrder(TerminalOrder order);

// The marker of a cabinet row (in KOMPNR) and of a component row (in KLEMME).
inline const QString kCableRowMarker = QStringLiteral("#");

// The sort key of one KABEL row: a cabinet sorts before its components ("   " before "."), and a
// component row before its terminals. `order` is SORTERNR (0 when empty).
QString cableSortKey(const QString& cabinet, const QString& component, const QString& terminal, double order,
                     TerminalOrder mode);
// Sets SORTERING and SORTERNR of the record being saved from its other fields and the current mode.
void applyCableSortKey(table::Table& kabel);

// The rules of KABEL: the sort key on every save (the delete question is the shared rule).
void installCableRules(TDataFiler& module);

} // namespace tav::rules
