#pragma once

#include <QDialog>

class QComboBox;

namespace tav {

class TDataFiler;

// The printout dialog "Utskrift kilometerlister": a month of the working year or the whole year, for the
// current employee or for every employee, within the mileage list's current selection.
class TKmUtskrift : public QDialog
{
    Q_OBJECT

public:
    explicit TKmUtskrift(TDataFiler& module, QWidget* parent = nullptr);

    // Shows the dialog modally and releases it.
    static void open(TDataFiler& module, QWidget* parent = nullptr);

    QComboBox* monthList() const { return m_month; }
    void PrintEnClick();
    void PrintAlleClick();

private:
    TDataFiler& m_module;
    QComboBox* m_month;
};

} // namespace tav
