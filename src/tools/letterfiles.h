#pragma once

#include <QDate>
#include <QString>

class QTextDocument;

namespace tav::tools {

// Where letters are kept: the program's document folder (ending with "/").
QString letterFolder();

// A file name for a new letter: "Brev til " + the company + the date, with every character a file
// name cannot hold (a folder separator among them) replaced, so the name stays in the folder chosen.
QString suggestedLetterName(const QString& company, const QDate& date, const QString& suffix);

// Writes the letter as HTML. The file is written beside its place and renamed over it only when whole,
// so a failed write leaves the old letter as it was. False with a Norwegian reason in `error`.
bool saveLetterHtml(const QTextDocument& letter, const QString& path, QString* error);
// Reads a letter saved as HTML; the document is left as it was when the file cannot be read.
bool openLetterHtml(QTextDocument& letter, const QString& path, QString* error);
// Writes the letter as an ODF text document for a word processor, by the same temporary file and rename.
bool exportLetterOdf(const QTextDocument& letter, const QString& path, QString* error);

} // namespace tav::tools
