/*
 * A print destination with no printers and no dialog: the printer selection calls do nothing or
 * return empty values, and each job goes to the current path.
 */
#pragma once

#include "print/printdestination.h"

namespace tav {

// Prints straight into a PDF file of A4 sheets, without a dialog: for "print to file" and tests.
class PdfDestination : public PrintDestination
{
public:
    // At the default 1200 dpi one millimetre is about 47 pixels.
    explicit PdfDestination(const QString& path, int dpi = 1200);

    void setPath(const QString& path) { m_path = path; }
    QString path() const { return m_path; }
    QString lastTitle() const { return m_title; }

    QStringList printerNames() const override { return {}; }
    QString defaultPrinterName() const override { return QString(); }
    void selectPrinter(const QString&) override {}
    QString selectedPrinter() const override { return QString(); }
    void setLandscape(bool on) override { m_landscape = on; }
    bool landscape() const override { return m_landscape; }
    // The preview offer is ignored, so callers go straight on to printing.
    PrintChoice askUser(bool) override { return PrintChoice::Print; }
    PageGeometry geometry() const override;
    bool print(const RecordedDocument& document, const QString& title) override;
    bool printPainted(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint) override;

private:
    QString m_path;
    int m_dpi;
    bool m_landscape = false;
    // Kept between jobs, because an empty title reuses it.
    QString m_title;
};

} // namespace tav
