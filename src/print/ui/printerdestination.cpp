/*
 * Drives one QPrinter that lives as long as the object, so the printer and page choices made in
 * the dialog carry over to geometry() and to the print calls. The dialog can change the page, so a
 * layout has to read geometry() after askUser() and not before.
 */
#include "printerdestination.h"

#include "print/documentoutput.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

namespace tav {

PrinterDestination::PrinterDestination(QWidget* dialogParent)
    : m_printer(QPrinter::HighResolution), m_parent(dialogParent)
{
    m_printer.setDocName(QStringLiteral("utskrift"));
}

QStringList PrinterDestination::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrinterDestination::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

void PrinterDestination::selectPrinter(const QString& name)
{
    // An empty name stands for the system's default printer.
    const QString chosen = name.isEmpty() ? defaultPrinterName() : name;
    if (chosen.isEmpty())
        return; // no printer is set up: the dialog still offers a PDF file
    // An earlier dialog may have left the printer writing a PDF file; this returns it to the
    // native format before the name is set.
    m_printer.setOutputFormat(QPrinter::NativeFormat);
    m_printer.setPrinterName(chosen);
}

QString PrinterDestination::selectedPrinter() const
{
    return m_printer.printerName();
}

void PrinterDestination::setLandscape(bool on)
{
    m_printer.setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterDestination::landscape() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

PrintChoice PrinterDestination::askUser(bool offerPreview)
{
    QPrintDialog dialog(&m_printer, m_parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    bool preview = false;
    if (offerPreview) {
        // The preview button goes into the dialog's own button box, found by type. Without such a
        // box the dialog runs with no preview choice.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* button =
                buttons->addButton(QStringLiteral("Forhåndsvisning"), QDialogButtonBox::ActionRole);
            // Preview also ends the dialog as accepted, so the flag alone tells it from Print. The
            // captured locals outlive the dialog's event loop, because exec() returns before they
            // go out of scope.
            QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &preview] {
                preview = true;
                dialog.accept();
            });
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return PrintChoice::Cancelled;
    return preview ? PrintChoice::Preview : PrintChoice::Print;
}

PageGeometry PrinterDestination::geometry() const
{
    const int dpi = m_printer.resolution();
    // The size is the paintable area inside the printer's margins: 8 inches at 600 dpi gives 4800
    // pixels.
    return PageGeometry{dpi, m_printer.pageLayout().paintRectPixels(dpi).size()};
}

bool PrinterDestination::print(const RecordedDocument& document, const QString& title)
{
    // An empty title keeps the name of the job before, or "utskrift" from the constructor.
    if (!title.isEmpty())
        m_printer.setDocName(title);
    return renderDocument(document, m_printer);
}

bool PrinterDestination::printPainted(const QString& title,
                                      const std::function<bool(QPagedPaintDevice&)>& paint)
{
    if (!title.isEmpty())
        m_printer.setDocName(title);
    // The callback paints straight onto the printer, and its result is passed back unchanged.
    return paint(m_printer);
}

} // namespace tav
