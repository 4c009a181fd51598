/*
 * Builds the condition and title texts of the quick filters from plain values, without touching a
 * table. The company, account and project filters pass their condition through withYear, which
 * adds the date range of yearCondition; the period filter takes its condition ready-made.
 */
#include "postingfilters.h"

#include "data/filtervalues.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

namespace {

QString withYear(const QString& condition, const QString& year)
{
    // An empty condition has to stay empty: with the year added, a posting without a company or
    // project would filter by year alone instead of reporting nothing to filter by.
    if (condition.isEmpty() || year.isEmpty())
        return condition;
    return u"("_s + condition + u") AND "_s + yearCondition(year);
}

QString number(double value)
{
    return filtervalue::number(value);
}

// Both account fields are tested whichever comes first, so the in and out filters select the same
// postings and differ only in the order of the condition.
PostingFilter accountFilter(const QString& first, const QString& second, double account, const QString& year)
{
    PostingFilter f;
    f.title = u"Posteringliste for konto "_s + number(account);
    if (account != 0)
        f.condition = withYear(filtervalue::equalsNumber(first, account) + u" OR "_s +
                                   filtervalue::equalsNumber(second, account),
                               year);
    return f;
}

} // namespace

QString yearCondition(const QString& year)
{
    // The text must be a plain year number; both end dates are included.
    const int y = year.toInt();
    return u"DATO >= "_s + filtervalue::date(QDate(y, 1, 1)) + u" AND DATO <= "_s +
           filtervalue::date(QDate(y, 12, 31));
}

QString yearTitle(const QString& year)
{
    return u"Posteringliste for "_s + year;
}

PostingFilter companyFilter(double nr, const QString& name, const QString& year)
{
    PostingFilter f;
    f.title = u"PosteringListe for "_s + number(nr) + u" "_s + name;
    if (nr != 0)
        f.condition = withYear(filtervalue::equalsNumber(u"NR"_s, nr), year);
    return f;
}

PostingFilter inAccountFilter(double account, const QString& year)
{
    return accountFilter(u"KONTOINN"_s, u"KONTOUT"_s, account, year);
}

PostingFilter outAccountFilter(double account, const QString& year)
{
    return accountFilter(u"KONTOUT"_s, u"KONTOINN"_s, account, year);
}

PostingFilter projectFilter(double project, const QString& year)
{
    PostingFilter f;
    f.title = u"Posteringliste for prosjekt "_s + number(project);
    if (project != 0)
        f.condition = withYear(filtervalue::equalsNumber(u"PROSJEKTNR"_s, project), year);
    return f;
}

PostingFilter projectPartFilter(double project, double part, const QString& year)
{
    PostingFilter f;
    f.title = u"Posteringliste for prosjekt "_s + number(project) + u" del "_s + number(part);
    // Only the project is tested for zero. Part 0 is still compared, so project 12 with part 0
    // asks for SYSTEMNR 0, not for the whole project.
    if (project != 0)
        f.condition = withYear(filtervalue::equalsNumber(u"PROSJEKTNR"_s, project) + u" AND "_s +
                                   filtervalue::equalsNumber(u"SYSTEMNR"_s, part),
                               year);
    return f;
}

PostingFilter periodFilter(const QString& period)
{
    return {period, u"Posteringliste for valgt dato: "_s + period};
}

} // namespace tav::bookkeeping
