#pragma once

#include "widgets/tablewindow.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tav {

class TableGrid;
class TableNavigator;

// The small hours windows of the tools (supplements, distribution, hours per company): the TIMER
// records of one condition in a grid with a navigator and their sums. The table gets back the filter
// it had when the window closes.
class HoursWindow : public TableWindow
{
    Q_OBJECT

public:
    HoursWindow(TDataFiler& module, const QString& recordName, const QString& caption, const QString& heading,
                const QString& condition, int navigatorButtons, QWidget* parent = nullptr);
    ~HoursWindow() override;

    TableGrid* grid() const { return m_grid; }
    QString condition() const { return m_condition; }
    // The sums as shown: hours, 50 %, 100 %, total.
    QStringList sums() const;
    // Reads the sums (and what a window shows beside them) anew.
    virtual void refresh();

protected:
    void FormShow() override;
    void done(int result) override;
    QVBoxLayout* body() const { return m_body; }

private:
    QLineEdit* sumEdit(const QString& name);

    QString m_condition;
    bool m_wasFiltered = false;
    QString m_oldFilter;
    TableGrid* m_grid;
    TableNavigator* m_navigator;
    QLineEdit* m_sum[4];
    QVBoxLayout* m_body;
};

} // namespace tav
