#pragma once

#include <QString>

namespace tav {

// The fixed error code tables of the error window: 1..216 "WIN/DOS", 4097..4101 "FlashFiler" (the
// database layer), 9729..9740 "BDE" (record-level errors). Code 0 and other codes have neither.
QString errorCategory(int code);
QString errorCodeText(int code); // empty for codes without a text

// What the error window shows for (code, text, detail): its two labels and three status panels.
struct ErrorWindowTexts
{
    QString label1;
    QString label2;
    QString panel0; // category
    QString panel1; // the code
    QString panel2;
};
ErrorWindowTexts errorWindowTexts(int code, const QString& text, const QString& detail);

} // namespace tav
