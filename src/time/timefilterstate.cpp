/*
 * Turns the chosen sort order, the filter button and a numbered extra filter into one filter
 * condition and a window caption for the hours list. The static methods map a sort button, mode or
 * choice to an index field, a condition or a display name. The others change the stored state, and
 * button clicks, extra choices and navigator steps all end in combine(), which decides whether a
 * filter applies and what its text is. A one-shot step flag tells combine() to keep a key the
 * navigator has just set.
 */
#include "timefilterstate.h"

#include "data/filtervalues.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
constexpr int kNameLength = 40;
constexpr int kKeyTextLength = 30;
// Applied to the sort part and the filter part of the caption separately, so together they can
// reach 100 characters after the fixed title.
constexpr int kCaptionPartLength = 50;
} // namespace

// Replaces only the filter result; the button, key and extra condition stay, so the next combine()
// works from those and not from this text.
void TimeFilterState::setTableFilter(bool filtered, const QString& text)
{
    m_filtered = filtered;
    m_filterText = text;
}

// Ordre and System share one mode, so code that must tell them apart, such as keyConditionOf(),
// needs the button itself.
int TimeFilterState::modeOf(SortButton button)
{
    switch (button) {
    case SortButton::Ingen:
        return NoSort;
    case SortButton::Dato:
        return ByDate;
    case SortButton::Ansatt:
        return ByEmployee;
    case SortButton::Prosjekt:
        return ByProject;
    case SortButton::Utstyr:
        return ByEquipment;
    case SortButton::Ordre:
    case SortButton::System:
        return ByOrder;
    }
    return NoSort;
}

QString TimeFilterState::indexName(SortButton button)
{
    switch (button) {
    case SortButton::Ingen:
    case SortButton::Dato:
        return u"DATO"_s;
    case SortButton::Ansatt:
        return u"INITIALER"_s;
    case SortButton::Prosjekt:
        return u"PROSJEKTNR"_s;
    case SortButton::Utstyr:
        return u"UTSTYRNR"_s;
    case SortButton::Ordre:
    case SortButton::System:
        return u"SYSTEMNR"_s;
    }
    return u"DATO"_s;
}

QString TimeFilterState::keyConditionOf(SortButton button, const TimeKeyValues& r)
{
    switch (button) {
    case SortButton::Ingen:
        return QString();
    case SortButton::Dato:
        // A record without a date gives an empty date text, which matches no dated record.
        return r.date.isValid() ? filtervalue::equalsDate(u"DATO"_s, r.date) : u"DATO=''"_s;
    case SortButton::Ansatt:
        return filtervalue::equalsText(u"INITIALER"_s, r.initials);
    case SortButton::Prosjekt:
        return filtervalue::equalsNumber(u"PROSJEKTNR"_s, r.project);
    case SortButton::Utstyr:
        return filtervalue::equalsNumber(u"UTSTYRNR"_s, r.equipment);
    case SortButton::Ordre:
        return filtervalue::equalsNumber(u"SYSTEMNR"_s, r.part);
    // Unlike Ordre, this ties the part number to its project, so the same part number under
    // another project does not match.
    case SortButton::System:
        return filtervalue::equalsNumber(u"PROSJEKTNR"_s, r.project) + u" AND "_s +
               filtervalue::equalsNumber(u"SYSTEMNR"_s, r.part);
    }
    return QString();
}

// Modes without a master condition, such as ByDate and ByOrder, give an empty text, which leaves
// combine() with the extra condition alone.
QString TimeFilterState::navigatorConditionOf(int mode, const TimeKeyValues& master)
{
    switch (mode) {
    case ByEmployee:
        return filtervalue::equalsText(u"INITIALER"_s, master.initials);
    case ByProject:
        return filtervalue::equalsNumber(u"PROSJEKTNR"_s, master.project);
    case ByEquipment:
        return filtervalue::equalsNumber(u"UTSTYRNR"_s, master.equipment);
    default:
        return QString();
    }
}

// The choice numbers are also positions in the list in filterName(), so the two must be changed
// together. An unknown number gives no condition.
QString TimeFilterState::extraConditionOf(int choice, const QString& workingYear)
{
    switch (choice) {
    case 1:
        return u"UTFORT=FALSE"_s;
    case 2:
        return u"UTFORT=TRUE"_s;
    case 3:
        return u"AVLEST=FALSE"_s;
    case 4:
        return u"AVLEST=TRUE"_s;
    case 5:
        return u"TYPE=2 AND AVLEST=FALSE"_s;
    case 6:
        return u"TYPE=2 AND AVLEST=TRUE"_s;
    case 7:
        return u"TIMETYPE2=16"_s;
    case 8:
        return u"TYPE=3"_s;
    case 9:
        return u"TYPE=25"_s;
    // Both end dates are included: working year 2024 gives 01.01.2024 and 31.12.2024.
    case 10:
        // The working year is a setting the user typed; it stays inside the quoted values.
        return u"DATO>="_s + filtervalue::quoted(u"01.01."_s + workingYear) + u" AND DATO<="_s +
               filtervalue::quoted(u"31.12."_s + workingYear);
    // Leaves out the records that choice 7 selects, since those may have no equipment, project or
    // part without being incomplete.
    case 11:
        return u"UTSTYRNR=0 AND PROSJEKTNR=0 AND SYSTEMNR=0 AND TIMETYPE2<>16"_s;
    default:
        return QString();
    }
}

// The mode is used as a list position, so the order of the names must follow the mode values; a
// position outside the list gives an empty name.
QString TimeFilterState::sortName(int mode)
{
    static const QStringList names = {QString(),     u"dato"_s,   u"initialer"_s,
                                      u"prosjekt"_s, u"utstyr"_s, u"ordre"_s};
    return names.value(mode).left(kNameLength);
}

QString TimeFilterState::filterName(int choice)
{
    static const QStringList names = {QString(),
                                      u"ikke utførte"_s,
                                      u"utførte"_s,
                                      u"ikke avleste"_s,
                                      u"avleste"_s,
                                      u"tillegg ikke avlest"_s,
                                      u"avleste tillegg"_s,
                                      u"fravær"_s,
                                      u"garantiarbeid"_s,
                                      u"skoft"_s,
                                      u"valgt år"_s,
                                      u"ufullstendig førte timer"_s};
    return names.value(choice).left(kNameLength);
}

// Takes what follows the first equals sign, so DATO='' gives the two quotes. A condition joined
// from several comparisons keeps everything after its first one, up to the length limit.
QString TimeFilterState::keyTextOf(const QString& condition)
{
    const qsizetype eq = condition.indexOf(u'=');
    if (eq < 0)
        return QString();
    return condition.mid(eq + 1).left(kKeyTextLength);
}

// A new sort order starts unfiltered: the extra choice and its condition are dropped together, as
// a remaining condition would press the filter button again in combine().
void TimeFilterState::chooseSort(SortButton button)
{
    m_filterButton = false;
    m_filtered = false;
    m_filterText.clear();
    m_filterChoice = 0;
    m_extraCondition.clear();
    m_sortButton = button;
}

// The click is only a request: with no sort order and no extra condition, combine() releases the
// button again at once.
void TimeFilterState::clickFilterButton(bool down, bool tableEmpty, const TimeKeyValues& current)
{
    m_filterButton = down;
    combine(tableEmpty, current);
}

void TimeFilterState::combine(bool tableEmpty, const TimeKeyValues& current)
{
    // While an extra condition is set the filter button cannot be released.
    if (!m_extraCondition.isEmpty())
        m_filterButton = true;
    // Without a sort order there is no key to filter on, so the extra condition alone decides.
    if (sortMode() == NoSort) {
        if (!m_extraCondition.isEmpty()) {
            m_filterText = m_extraCondition;
            m_filtered = true;
        } else {
            m_filterButton = false;
            m_filtered = false;
        }
        m_stepFlag = false;
        return;
    }
    // The key follows the current record, except when the table is empty and has none to read, or
    // when navigatorStep() has just set it; then the earlier key stays.
    if (!tableEmpty && !m_stepFlag) {
        m_keyCondition = keyConditionOf(m_sortButton, current);
        m_keyText = keyTextOf(m_keyCondition);
    }
    m_filtered = false;
    // With the key DATO='' and extra choice 1 the text becomes DATO='' AND UTFORT=FALSE. When the
    // button is up the old text remains, so it counts only while m_filtered is true.
    if (m_filterButton) {
        if (m_keyCondition.isEmpty())
            m_filterText = m_extraCondition;
        else if (!m_extraCondition.isEmpty())
            m_filterText = m_keyCondition + u" AND "_s + m_extraCondition;
        else
            m_filterText = m_keyCondition;
    }
    m_filtered = m_filterButton;
    m_stepFlag = false;
}

// Going back to choice 0 empties the extra condition but does not release the button, so under a
// sort order the key filter stays on.
void TimeFilterState::chooseExtra(int choice, const QString& workingYear, bool tableEmpty,
                                  const TimeKeyValues& current)
{
    m_extraCondition = extraConditionOf(choice, workingYear);
    combine(tableEmpty, current);
    m_filterChoice = choice;
}

void TimeFilterState::navigatorStep(const TimeKeyValues& master, bool tableEmpty)
{
    // Must be set before combine(), which would otherwise replace the master's key with one built
    // from the blank values passed below; combine() clears it again.
    m_stepFlag = true;
    m_keyCondition = navigatorConditionOf(sortMode(), master);
    combine(tableEmpty, TimeKeyValues());
    // combine() skips the key text during a step, so it is derived here for the caption.
    m_keyText = keyTextOf(m_keyCondition);
}

QString TimeFilterState::caption() const
{
    QString sortPart;
    if (sortMode() != NoSort) {
        if (m_filterButton)
            sortPart = u" Sortert med filter etter "_s + sortName(sortMode()) + u":"_s + m_keyText;
        else
            sortPart = u"Sortert etter "_s + sortName(sortMode());
        // The cut can shorten the key: the filtered wording with "prosjekt" and the colon takes 35
        // characters, which leaves 15 for the key text.
        sortPart = sortPart.left(kCaptionPartLength);
    }
    QString filterPart;
    if (m_filterChoice != 0) {
        // The filter name continues the sort text after a comma, or gets its own lead-in when
        // there is no sort order.
        filterPart = sortPart.isEmpty() ? u"Filtrert etter "_s + filterName(m_filterChoice)
                                        : u", "_s + filterName(m_filterChoice);
        filterPart = filterPart.left(kCaptionPartLength);
    }
    return u"Timeregistrering   "_s + sortPart + filterPart;
}

} // namespace tav
