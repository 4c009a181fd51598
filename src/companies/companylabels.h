#pragma once

#include "addressrecord.h"

#include <QString>
#include <QStringList>

namespace tav {
class TDataFiler;
}

namespace tav::companies {

// The address labels' sheet and choices ("Utskrift av adresse-etiketter"), kept in the Etikett_*
// settings. Pitches are in list millimetres, margins 0 .. 15.
struct LabelSheet
{
    int columns = 3; // 1 .. 5
    int rows = 8;    // 1 .. 15
    int across = 67; // horizontal pitch
    int down = 37;   // vertical pitch
    int left = 0;
    int top = 0;
    int bottom = 0;
    bool customers = true; // "Ta med:" the three kinds
    bool suppliers = true;
    bool equipment = true;
    bool wholeTable = false; // "Hele tabellen"
    bool fromStart = true;   // "Fra start"
    QString fontFace = QStringLiteral("Arial");
    int fontSize = 10;
};

// The sheet as the settings hold it: a value that is no number counts as 0 for a margin and as the
// default for the rest; columns and rows limited to their ranges.
LabelSheet labelSheetFromSettings();
void storeLabelSheet(const LabelSheet& sheet);

// A label's lines: Navn, "Att: " + Kontakt, Postadresse, Gateadresse (each when not empty), then
// Postnr + "  " + Poststed. The first and the last are printed bold.
QStringList labelLines(const CompanyAddress& company);

// Prints the labels: with "Hele tabellen" one label for each company of the chosen kinds, from the first
// company or the current one; otherwise a sheet of the current company. False when cancelled.
bool printLabels(TDataFiler& module, const LabelSheet& sheet);

} // namespace tav::companies
