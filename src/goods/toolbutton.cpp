/*
 * Builds one flat tool button, owned by its parent widget; the caller connects the click.
 */
#include "toolbutton.h"

#include <QToolButton>

namespace tav {

QToolButton* goodsToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace tav
