#pragma once

#include "paysheet.h"

#include "widgets/tablewindow.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace tav {

class TDataFiler;

// The payment window "Grunnlag for lønnsberegning": for the current employee of Ansatt and the chosen
// month of the working year, the hours and kilometres by department and the pay they give, drawn as
// one sheet; printed for one employee or for all with the firm's wage costs. The figures are computed
// when the window opens, on every change of month or employee and after the year dialog, so what is
// shown always belongs to the employee, month and year shown.
class TBetaling : public TableWindow
{
    Q_OBJECT

public:
    explicit TBetaling(TDataFiler& module, QWidget* parent = nullptr);
    ~TBetaling() override;

    // Opens the window modally on this month and releases it.
    static void open(TDataFiler& module, QWidget* parent = nullptr);

    QComboBox* monthCombo() const { return m_month; }
    QToolButton* yearButton() const { return m_year; }
    const PaySheet& sheet() const { return m_sheet; }

    // ScanTabell and ScanKm: the figures of the employee, month and year shown.
    void ScanTabell();
    void PrintEnClick();
    void PrintAlleClick();
    void AarKnappClick();
    void SpeedButton1Click(); // the hours sheet for the same month

protected:
    void FormShow() override;

private:
    void employeeChanged();

    QComboBox* m_month;
    QToolButton* m_year;
    QLineEdit* m_number;
    QLineEdit* m_initials;
    QLineEdit* m_name;
    QWidget* m_drawing;
    PaySheet m_sheet;
};

} // namespace tav
