#pragma once

#include <QDate>
#include <QString>

namespace tav {

// The values a sort key is built from: those of the current time record, or of the master record the
// sort navigator is on.
struct TimeKeyValues
{
    QDate date;
    QString initials;
    double project = 0;
    double part = 0;
    double equipment = 0;
};

// The sort buttons of the time registration window; Ordre and System share sort mode 5.
enum class SortButton { Ingen, Dato, Ansatt, Prosjekt, Utstyr, Ordre, System };

// The sort and filter state of the time registration window: sort mode, extra-filter choice, the key
// and extra conditions, and the filter the hours table is to show. No widgets and no table: the window
// feeds it the current record's values and applies filtered()/filterText() to the table afterwards.
class TimeFilterState
{
public:
    enum SortMode { NoSort = 0, ByDate = 1, ByEmployee = 2, ByProject = 3, ByEquipment = 4, ByOrder = 5 };
    static constexpr int kFilterChoices = 12; // 0 .. 11

    SortButton sortButton() const { return m_sortButton; }
    int sortMode() const { return modeOf(m_sortButton); }
    int filterChoice() const { return m_filterChoice; }
    QString keyCondition() const { return m_keyCondition; }
    QString extraCondition() const { return m_extraCondition; }
    QString keyText() const { return m_keyText; }
    bool filterButtonDown() const { return m_filterButton; }
    bool navigatorStepFlag() const { return m_stepFlag; }

    // What the table is to show after the last operation: filtering on or off and the filter text
    // (which stays as it was while filtering is off, as the table keeps it).
    bool filtered() const { return m_filtered; }
    QString filterText() const { return m_filterText; }
    // The table's own filter at opening, which the state starts from.
    void setTableFilter(bool filtered, const QString& text);

    // A sort button: filter off, the button's mode. The caller sets indexName(button) on the table.
    void chooseSort(SortButton button);
    // The filter button was clicked (it toggled to `down`): the filter combination.
    void clickFilterButton(bool down, bool tableEmpty, const TimeKeyValues& current);
    // The filter combination on the current button state (also run by the extra filters).
    void combine(bool tableEmpty, const TimeKeyValues& current);
    // An extra-filter button: its condition, the combination, then the choice.
    void chooseExtra(int choice, const QString& workingYear, bool tableEmpty, const TimeKeyValues& current);
    // The sort navigator moved its master table onto `master`.
    void navigatorStep(const TimeKeyValues& master, bool tableEmpty);

    // "Timeregistrering   " + sort part + filter part.
    QString caption() const;

    static int modeOf(SortButton button);
    static QString indexName(SortButton button);
    // Condition on the sort key from a time record ("INITIALER='KL'"); empty for Ingen.
    static QString keyConditionOf(SortButton button, const TimeKeyValues& record);
    // Condition a navigator step builds from the master record; empty for modes 0, 1 and 5.
    static QString navigatorConditionOf(int mode, const TimeKeyValues& master);
    static QString extraConditionOf(int choice, const QString& workingYear);
    static QString sortName(int mode);     // "dato", "initialer", ...
    static QString filterName(int choice); // "ikke utførte", ...
    // The part of a condition after its first "=", at most 30 characters.
    static QString keyTextOf(const QString& condition);

private:
    SortButton m_sortButton = SortButton::Ingen;
    int m_filterChoice = 0;
    QString m_keyCondition;
    QString m_extraCondition;
    QString m_keyText;
    bool m_filterButton = false;
    bool m_stepFlag = false;
    bool m_filtered = false;
    QString m_filterText;
};

} // namespace tav
