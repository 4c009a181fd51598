#pragma once

#include "widgets/tablewindow.h"

class QWidget;

namespace tav {

class TableGrid;
class TReiseDataForm;

// The travel claims list "Reiseregning": every claim of REISER in a grid, filters for paid and unpaid
// claims, and the claim dialog.
class TReiseForm : public TableWindow
{
    Q_OBJECT

public:
    explicit TReiseForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TReiseForm() override;

    // Shows the list modally and releases it.
    static void open(TDataFiler& module, QWidget* parent = nullptr);

    TableGrid* grid() const { return m_grid; }
    QWidget* filterBar() const { return m_filterBar; }
    // The claim dialog on the current claim, created when needed.
    TReiseDataForm* DataKnappClick();
    TReiseDataForm* claimDialog() const;

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    void done(int result) override;

private:
    void emptyClaims();
    void filterPaid(int choice);

    TableGrid* m_grid;
    QWidget* m_filterBar;
};

} // namespace tav
