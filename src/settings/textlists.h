#pragma once

#include <QString>
#include <QStringList>

namespace tav {

// One text list of the settings dialog: a plain file in the settings folder, one entry a line.
struct TextList
{
    QString caption; // the sub-tab
    QString path;
    QStringList lines;
    bool loaded = false; // read (or absent, so empty); a list that could not be read is never saved
};

// The five lists: the standard texts (the program file's name + ".TXT"), "FIRMA.TXV", "FIRMA.TXP",
// "FIRMA.TXB" and "FIRMA.TXL".
QList<TextList> textLists();

// Reads the file as UTF-8, or Windows-1252 when it is not valid UTF-8. A missing file gives an
// empty, loaded list; false when the file exists but cannot be read.
bool loadTextList(TextList& list);

// Writes the lines as UTF-8 (which keeps æøå for every reader), replacing the file only when the
// whole text is written. A list that was not loaded is left alone and counts as done.
bool saveTextList(const TextList& list);

} // namespace tav
