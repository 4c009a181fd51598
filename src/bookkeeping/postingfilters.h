#pragma once

#include <QString>

namespace tav::bookkeeping {

// A quick filter of the postings list: the condition put on POSTER and the list title printed above it.
struct PostingFilter
{
    QString condition; // empty when the posting gave nothing to filter by
    QString title;
};

// The working year's postings, 1 January to 31 December.
QString yearCondition(const QString& year);
QString yearTitle(const QString& year);

// The filter buttons, from the current posting's values. With a year, the condition is narrowed to
// that year; an OR stays inside brackets, so the year applies to both accounts. An empty or zero
// company, account or project gives no condition (the title is still made).
PostingFilter companyFilter(double nr, const QString& name, const QString& year);
PostingFilter inAccountFilter(double account, const QString& year);
PostingFilter outAccountFilter(double account, const QString& year);
PostingFilter projectFilter(double project, const QString& year);
PostingFilter projectPartFilter(double project, double part, const QString& year);
// The period filter of the working period.
PostingFilter periodFilter(const QString& period);

} // namespace tav::bookkeeping
