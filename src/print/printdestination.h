#pragma once

#include "print/pagegeometry.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;

namespace tav {

class RecordedDocument;

enum class PrintChoice { Cancelled, Print, Preview };

// Where printed documents go. The program installs one that lists the CUPS printers and shows the
// print dialog (which also offers a PDF file); tests install one that writes PDF files.
class PrintDestination
{
public:
    virtual ~PrintDestination() = default;

    virtual QStringList printerNames() const = 0; // the system's printers in their order
    virtual QString defaultPrinterName() const = 0;
    virtual void selectPrinter(const QString& name) = 0; // empty: the system's default printer
    virtual QString selectedPrinter() const = 0;
    virtual void setLandscape(bool on) = 0;
    virtual bool landscape() const = 0;

    // The print dialog; with offerPreview the user may look at the document before it is printed.
    virtual PrintChoice askUser(bool offerPreview) = 0;

    // The printable area of the selected printer in its own pixels.
    virtual PageGeometry geometry() const = 0;

    // Sends a finished document; an empty title keeps the title of the previous job.
    virtual bool print(const RecordedDocument& document, const QString& title) = 0;
    // Hands the selected printer to a caller that paints its own pages (rich text lays itself out on
    // the device); the caller sets the page layout. An empty title keeps the previous job's title.
    virtual bool printPainted(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint) = 0;
};

// The installed destination; until one is installed, documents go to "utskrift.pdf" in the
// system's temporary folder.
PrintDestination& printDestination();
void setPrintDestination(PrintDestination* destination); // not owned; null restores the default

} // namespace tav
