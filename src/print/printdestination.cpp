/*
 * Keeps the installed destination and supplies a PDF one when there is none.
 */
#include "printdestination.h"

#include "print/pdfdestination.h"

#include <QDir>

namespace tav {

namespace {
PrintDestination* g_destination = nullptr;
} // namespace

PrintDestination& printDestination()
{
    if (g_destination)
        return *g_destination;
    // Built on first need, then kept with its path and title.
    static PdfDestination fallback(QDir::temp().filePath(QStringLiteral("utskrift.pdf")));
    return fallback;
}

void setPrintDestination(PrintDestination* destination)
{
    g_destination = destination;
}

} // namespace tav
