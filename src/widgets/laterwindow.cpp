/*
 * Disables a control and gives it one shared notice, as a tooltip on buttons and a status tip on
 * actions.
 */
#include "laterwindow.h"

#include <QAbstractButton>
#include <QAction>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
const QString kLater = u"Kommer i en senere versjon"_s;
}

void comesLater(QAbstractButton* button)
{
    button->setEnabled(false);
    button->setToolTip(kLater);
}

void comesLater(QAction* action)
{
    action->setEnabled(false);
    action->setStatusTip(kLater);
}

} // namespace tav
