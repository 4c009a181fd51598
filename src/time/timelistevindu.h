#pragma once

#include "widgets/tablewindow.h"

class QLineEdit;
class QPushButton;

namespace tav {

class TDataFiler;
class TableGrid;
class TableNavigator;

// The hours list "Timeliste": the hours records of a base condition within a period, with their sums
// and a printout. Opened by many windows with a title and a base condition on TIMER.
class TTimeListeVindu : public TableWindow
{
    Q_OBJECT

public:
    TTimeListeVindu(TDataFiler& module, const QString& title, const QString& baseCondition,
                    QWidget* parent = nullptr);
    ~TTimeListeVindu() override;

    // Shows the list modally over the records of the base condition (may be empty), then gives TIMER back
    // the filter it had.
    static void open(TDataFiler& module, const QString& title, const QString& baseCondition,
                     QWidget* parent = nullptr);

    // The period of the working year, then the filter.
    void FormShow() override;
    // "SqlKnapp": base condition and period as the filter, caption and sums.
    bool SqlKnappClick();
    void Summer();
    void PrintKnappClick();

    QLineEdit* fraEdit() const { return m_fra; }
    QLineEdit* tilEdit() const { return m_til; }
    TableGrid* grid() const { return m_grid; }

private:
    QLineEdit* sumEdit(const QString& name);

    TDataFiler& m_module;
    QString m_title;
    QString m_base;
    TableGrid* m_grid;
    TableNavigator* m_navigator;
    QLineEdit* m_fra;
    QLineEdit* m_til;
    QLineEdit* m_sum[4];
};

} // namespace tav
