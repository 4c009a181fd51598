#pragma once

#include <QString>

class QButtonGroup;
class QGroupBox;
class QWidget;

namespace tav {

// The radio group of the eight departments (values 0 to 7), named by "Avdeling1" to "Avdeling8".
QGroupBox* departmentChoice(const QString& title, QButtonGroup* group, QWidget* parent);
// The captions from the settings (an empty setting gives an empty item), read at every activation.
void readDepartmentNames(QButtonGroup* group);

} // namespace tav
