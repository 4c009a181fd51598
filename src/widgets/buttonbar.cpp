/*
 * Builds a row of flat tool buttons in three steps: makeBar(), barButton() for each button, and
 * endBar() last.
 */
#include "buttonbar.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace tav {

QWidget* makeBar(QWidget* parent, const QString& name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    return w;
}

QToolButton* barButton(QWidget* bar, const QString& name, const QString& text, const QString& hint,
                       bool toggle)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(toggle);
    b->setAutoRaise(true);
    bar->layout()->addWidget(b);
    return b;
}

void endBar(QWidget* bar)
{
    // The cast relies on the layout that makeBar() created. A button added after the stretch would
    // land at the right.
    static_cast<QHBoxLayout*>(bar->layout())->addStretch();
}

} // namespace tav
