/*
 * Chooses the printer by stored name, using the index only when no name is stored.
 */
#include "printerselection.h"

namespace tav {

PrinterSelection selectPrinter(const QStringList& printers, int index, const QString& storedName)
{
    if (index < 0)
        return {};
    if (!storedName.isEmpty()) {
        if (printers.contains(storedName))
            return {storedName, false, false};
        return {QString(), true, false};
    }
    // For printers A and B, index 1 gives B.
    if (index < printers.size())
        return {printers.at(index), false, true};
    return {QString(), true, false};
}

} // namespace tav
