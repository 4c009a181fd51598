#pragma once

#include "hourswindow.h"

namespace tav {

// The hours per customer: the hours booked to the current company. While it is open the hours rules
// book every new hours entry to that company.
class TKundeTimeForm : public HoursWindow
{
    Q_OBJECT

public:
    TKundeTimeForm(TDataFiler& module, double company, const QString& name, QWidget* parent = nullptr);
    ~TKundeTimeForm() override;

    // Opens the window on the company current in the company table.
    static void open(TDataFiler& module, QWidget* parent);

protected:
    void FormShow() override;
    void done(int result) override;
};

} // namespace tav
