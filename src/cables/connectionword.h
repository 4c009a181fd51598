#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace tav::cables {

// The connection word TYPENR of a terminal: bits 0..7 the supply buses crossing the terminal's row,
// bits 8..15 the one bus the terminal is connected to, bits 16..23 the contact kind.
inline constexpr int kBusCount = 8;

enum class ContactKind { Direct = 0, NC = 1, NO = 2, Load = 3, E = 4 };

// "COM", "+24V", "-24V", "PE", "L1", "L2", "L3", "N".
const QStringList& busNames();
// "Direkte", "NC", "NO", "Load", "E".
const QStringList& contactNames();
// The pen of bus 0..7.
QColor busColour(int bus);

qint64 wordOf(double stored);
bool crossesBus(qint64 word, int bus);
qint64 withBusCrossing(qint64 word, int bus, bool on);
// The connected bus 0..7; -1 when bits 8..15 are 0; -2 when they hold anything but one bit.
int connectedBus(qint64 word);
qint64 withConnectedBus(qint64 word, int bus);
int contactKind(qint64 word);
qint64 withContactKind(qint64 word, int kind);

// The conductor colour a FARGE text names ("RØD", "BRUN", ...; letter case and blanks around ignored);
// invalid when the text names none of them.
QColor conductorColour(const QString& farge);

} // namespace tav::cables
