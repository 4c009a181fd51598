#pragma once

#include "hourswindow.h"

class QTableWidget;

namespace tav {

// The hours distribution "Timefordeling": the hours of one project, and how they spread over its
// parts and over the employees.
class TTimeInfoForm : public HoursWindow
{
    Q_OBJECT

public:
    TTimeInfoForm(TDataFiler& module, double project, QWidget* parent = nullptr);

    static void open(TDataFiler& module, double project, QWidget* parent);
    void refresh() override;

    QTableWidget* partTable() const { return m_parts; }
    QTableWidget* employeeTable() const { return m_employees; }

private:
    QTableWidget* m_parts;
    QTableWidget* m_employees;
};

} // namespace tav
