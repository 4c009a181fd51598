/*
 * Sends modal dialogs to one replaceable function, with exec() as the fallback.
 */
#include "dialogrunner.h"

#include <QDialog>

namespace tav {

namespace {
DialogRunner& runner()
{
    // Created at the first call, so it is ready however early it is needed.
    static DialogRunner r;
    return r;
}
} // namespace

int runDialog(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

void setDialogRunner(DialogRunner r)
{
    runner() = std::move(r);
}

} // namespace tav
