#pragma once

#include "print/printdestination.h"

#include <QPrinter>

class QWidget;

namespace tav {

// The system's printers through CUPS, with the print dialog; the dialog's printer list also offers a
// PDF file, and for list documents a "Forhåndsvisning" button.
class PrinterDestination final : public PrintDestination
{
public:
    explicit PrinterDestination(QWidget* dialogParent = nullptr);

    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    void selectPrinter(const QString& name) override;
    QString selectedPrinter() const override;
    void setLandscape(bool on) override;
    bool landscape() const override;
    PrintChoice askUser(bool offerPreview) override;
    PageGeometry geometry() const override;
    bool print(const RecordedDocument& document, const QString& title) override;
    bool printPainted(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint) override;

    QPrinter& printer() { return m_printer; }

private:
    mutable QPrinter m_printer;
    QWidget* m_parent;
};

} // namespace tav
