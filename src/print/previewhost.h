#pragma once

#include <QString>

namespace tav {

class RecordedDocument;

// The preview window as the engines see it; the widget library installs the window "Forhåndsvisning".
class PreviewHost
{
public:
    virtual ~PreviewHost() = default;
    virtual void showDrawing() = 0; // the page drawer's document, drawn anew on every paint
    // A finished list document; its "Utskrift" sends it to the chosen printer.
    virtual void showDocument(const RecordedDocument& document, const QString& title) = 0;
};

PreviewHost* previewHost();             // null when no window is installed
void setPreviewHost(PreviewHost* host); // not owned

} // namespace tav
