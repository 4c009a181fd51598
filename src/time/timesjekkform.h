#pragma once

#include "hourssheet.h"

#include "widgets/tablewindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tav {

class TDataFiler;

// The monthly hours sheet "Timeliste": the current employee's month of the working year day by day,
// with first start, last end, hours and remarks, and the month's sums. Computed when the month or the
// employee changes and on a click on the panel; printed without the printer dialog.
class TTimeSjekkForm : public TableWindow
{
    Q_OBJECT

public:
    // month 1..12, or 0 for none chosen yet.
    TTimeSjekkForm(TDataFiler& module, int month, QWidget* parent = nullptr);
    ~TTimeSjekkForm() override;

    // Opens the window modally and releases it.
    static void open(TDataFiler& module, int month, QWidget* parent = nullptr);

    QComboBox* monthCombo() const { return m_month; }
    QTableWidget* grid() const { return m_grid; }
    const HoursSheet& sheet() const { return m_sheet; }

    void Panel1Click(); // computes the sheet
    void SpeedButton1Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void employeeChanged();
    void showSheet();

    QComboBox* m_month;
    QLineEdit* m_number;
    QLabel* m_initials;
    QLabel* m_name;
    QTableWidget* m_grid;
    QWidget* m_panel;
    HoursSheet m_sheet;
};

} // namespace tav
