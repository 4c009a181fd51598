#pragma once

#include <QString>
#include <QStringList>

namespace tav {

// The settings that name the printer: its position in the system's list ("Skriver_Index", −1 for
// the default printer) and, beside it, its name, so that a changed list cannot send a job to
// another printer.
inline const QString kPrinterIndexKey = QStringLiteral("Skriver_Index");
inline const QString kPrinterNameKey = QStringLiteral("Skriver_Navn");

struct PrinterSelection
{
    QString name;          // empty: the system's default printer
    bool confirm = false;  // the stored printer is gone: the user must see the print dialog
    bool bindName = false; // the index had no name beside it yet: store name now
};

PrinterSelection selectPrinter(const QStringList& printers, int index, const QString& storedName);

} // namespace tav
