/*
 * Builds the eight department radio buttons; creation and later refreshes take the captions
 * through the same readDepartmentNames.
 */
#include "departmentchoice.h"

#include "core/settings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace tav {

QGroupBox* departmentChoice(const QString& title, QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 8; ++i) {
        auto* r = new QRadioButton(box);
        group->addButton(r, i);
        // Fills column by column: id 5 lands in row 1, column 1, below id 4.
        grid->addWidget(r, i % 4, i / 4);
    }
    readDepartmentNames(group);
    return box;
}

void readDepartmentNames(QButtonGroup* group)
{
    const auto buttons = group->buttons();
    for (QAbstractButton* b : buttons)
        b->setText(settings().readString(u"Avdeling"_s + QString::number(group->id(b) + 1)));
}

} // namespace tav
