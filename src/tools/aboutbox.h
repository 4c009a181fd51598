#pragma once

#include <QDialog>

namespace tav {

// The about box "Program informasjon": the program's name, the version line of the login dialog, what
// the program is for, and the way on to the system information.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace tav
