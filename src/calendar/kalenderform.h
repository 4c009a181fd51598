#pragma once

#include "weekboard.h"
#include "weekplan.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QLabel;
class QScrollBar;
class QSpinBox;
class QToolButton;

namespace tav {

class KalenderBoard;
class TDataFiler;

// The week calendar "Ukeoversikt": a board on which the user paints a week of working time with up to
// eight markers, moves painted blocks and, with "O&k", hands the painted periods to the hours table.
// It starts empty every time; the opener hands it the marker captions, a heading, the year and the week.
class TKalenderForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKalenderForm(QWidget* parent = nullptr);
    ~TKalenderForm() override;

    // The captions of markers 1 .. n (each cut to 20 characters); the rest keep "n+1" .. "8".
    void setMarkerCaptions(const QStringList& captions);
    void setHeading(const QString& heading); // cut to 50 characters
    void setYear(int year);
    void setStartWeek(int week);

    calendar::WeekBoard& board() { return m_board; }
    KalenderBoard* boardWidget() const { return m_image; }
    int shownWeek() const;
    // The periods chosen with "O&k": the week shown, or every painted week when the user wants them.
    const QList<calendar::PlannedPeriod>& plan() const { return m_plan; }

    // The time registration window's import: the current hours record committed, the calendar shown
    // with the departments, the current record's project and initials and the week of the last entry,
    // and the plan appended to the hours table when it closes with "O&k".
    static void importIntoHours(TDataFiler& module, QWidget* parent = nullptr);
    static void install(TDataFiler& module);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeLeftPanel();
    QWidget* makeRightPanel();
    QToolButton* toggle(QWidget* parent, const QString& name, const QString& text, int marker);
    void setResolution(calendar::Resolution r);
    void updateMask();
    void showHover(const calendar::Cell& cell, int row);
    void scrollTo(int position);
    void redraw();

    calendar::WeekBoard m_board;
    int m_year;
    QList<calendar::PlannedPeriod> m_plan;
    bool m_activated = false;

    KalenderBoard* m_image;
    QWidget* m_viewport;
    QWidget* m_dayHeader;
    QToolButton* m_paa;
    std::array<QToolButton*, 8> m_markers{};
    QLabel* m_yearLabel;
    QSpinBox* m_week;
    QLabel* m_date;
    QLabel* m_weekday;
    QLabel* m_time;
    QLabel* m_holiday;
    QScrollBar* m_scroll;
    QToolButton* m_gridButton;
    std::array<QToolButton*, 4> m_resolutions{};
};

} // namespace tav
