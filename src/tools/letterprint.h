#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace tav::tools {

// The letter's sheet: A4 with the print engine's margins (millimetres "Skriver_VenstreMarg",
// "Skriver_HoyreMarg", "Skriver_ToppMarg", "Skriver_BunnMarg") turned as the letter printer is set
// ("Skriver_OrienteringBrev").
QPageLayout letterPageLayout();

// The width of the letter's text column in pixels at a resolution; the editor breaks its lines at
// this width on screen, so the printout breaks them at the same words.
int letterTextWidth(int dpi);

// Lays a copy of the letter out on the device's sheets (after giving it the letter's page layout)
// and paints every page; false when the device could not be painted on.
bool paintLetter(const QTextDocument& letter, QPagedPaintDevice& device);

// The letter as a PDF file of those sheets, written beside its place and renamed when whole.
bool writeLetterPdf(const QTextDocument& letter, const QString& path, const QString& title, QString* error);

} // namespace tav::tools
