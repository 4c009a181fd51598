/*
 * Installs the printer destination, the preview window and the table print hook, and clears all
 * three in the destructor, before the members they point to are destroyed.
 */
#include "printui.h"

#include "data/tableoperations.h"
#include "print/tableprint.h"
#include "print/ui/printerdestination.h"
#include "print/ui/printform.h"

namespace tav {

PrintUi::PrintUi(QWidget* dialogParent)
    : m_destination(std::make_unique<PrinterDestination>(dialogParent)),
      m_form(std::make_unique<TPrintForm>())
{
    setPrintDestination(m_destination.get());
    setPreviewHost(m_form.get());
    tableops::tableWindows().print = [](table::Table& t) { printTableList(t); };
}

PrintUi::~PrintUi()
{
    tableops::tableWindows().print = nullptr;
    setPreviewHost(nullptr);
    setPrintDestination(nullptr);
}

} // namespace tav
