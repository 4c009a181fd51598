#pragma once

#include <QString>
#include <QStringList>

namespace tav {

// The standard texts the time entry dialog offers for TEKST: a file in the settings folder named as the
// program file with the extension "TXT", one text per line.
QString standardTextsPath();

// The texts of the file, sorted. A missing file gives an empty list; false when the file exists but
// cannot be read.
bool loadStandardTexts(const QString& path, QStringList* texts);

} // namespace tav
