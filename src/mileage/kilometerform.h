#pragma once

#include "widgets/tablewindow.h"

class QAbstractButton;
class QButtonGroup;
class QToolButton;
class QWidget;

namespace tav {

class TableGrid;
class TKilometerData;

// The mileage list "Kilometerliste": every trip of KM in a grid, with marking as read, filters for
// read, unread and the working year, the printout and the entry dialog. Opened for all trips (filtering
// off) or for one project, whose filter the filter buttons then narrow further.
class TKilometerForm : public TableWindow
{
    Q_OBJECT

public:
    TKilometerForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TKilometerForm() override;

    // Every trip (filtering of KM off); shown modally and released.
    static void open(TDataFiler& module, QWidget* parent = nullptr);
    // The trips of the current project; the filter stays on KM afterwards.
    static void openForProject(TDataFiler& module, QWidget* parent = nullptr);
    // The mileage and travel openers the other subsystems' windows use.
    static void install(TDataFiler& module);

    // The condition every filter button narrows ("" for all trips).
    void setBaseFilter(const QString& condition);
    TableGrid* grid() const { return m_grid; }
    QWidget* filterBar() const { return m_filterBar; }
    QToolButton* yearButton() const { return m_year; }
    TKilometerData* entryDialog();

    void AvlesKnappClick();
    void markAllClick();
    void showAll();
    void showUnread();
    void showRead();
    void showYear();
    void DataKnappClick();

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void applyFilter(const QString& extra);
    void yearPress(Qt::MouseButton button);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* makeNavigationBar();
    QWidget* makeFilterBar();
    void makeMenu();

    QString m_base;
    TableGrid* m_grid;
    QWidget* m_navigationBar;
    QWidget* m_filterBar;
    QToolButton* m_year;
    QButtonGroup* m_filters;
    TKilometerData* m_entry = nullptr;
};

} // namespace tav
