#pragma once

#include <QDate>
#include <QString>

namespace tav {

// A message with a caption of its own and an OK button, through the prompter.
void showBox(const QString& caption, const QString& text);

// A date typed as day.month.year (two-digit years as 20xx below 50); invalid when it is none.
QDate parseDateText(const QString& text);

// A number typed with a decimal comma or point; `ok` false when it is none. An empty text is 0.
double parseNumberText(const QString& text, bool* ok);
// A number as the edits show it: whole values without decimals, others with a decimal comma.
QString numberText(double value);

} // namespace tav
