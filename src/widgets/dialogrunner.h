#pragma once

#include <functional>

class QDialog;

namespace tav {

// Every modal dialog of the program is run through here, so tests can drive a dialog (fill it in,
// press its buttons) instead of entering a real modal loop.
using DialogRunner = std::function<int(QDialog&)>;

int runDialog(QDialog& dialog);            // QDialog::exec() unless a runner is installed
void setDialogRunner(DialogRunner runner); // an empty runner restores exec()

} // namespace tav
