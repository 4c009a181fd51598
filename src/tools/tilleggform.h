#pragma once

#include "hourswindow.h"

namespace tav {

// The supplements window "Tilleggs-timer": the supplement hours (work type 2) of one project.
class TTilleggForm : public HoursWindow
{
    Q_OBJECT

public:
    TTilleggForm(TDataFiler& module, double project, QWidget* parent = nullptr);

    static void open(TDataFiler& module, double project, QWidget* parent);
};

} // namespace tav
