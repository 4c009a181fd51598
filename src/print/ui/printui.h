#pragma once

#include <memory>

class QWidget;

namespace tav {

class PrinterDestination;
class TPrintForm;

// The printing windows of the program: the CUPS destination with its print dialog and the preview
// window, created once and installed for both engines (and for print table of the table windows)
// for as long as this object lives.
class PrintUi
{
public:
    explicit PrintUi(QWidget* dialogParent = nullptr);
    ~PrintUi();

    TPrintForm& printForm() { return *m_form; }
    PrinterDestination& destination() { return *m_destination; }

private:
    std::unique_ptr<PrinterDestination> m_destination;
    std::unique_ptr<TPrintForm> m_form;
};

} // namespace tav
