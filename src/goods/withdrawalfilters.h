#pragma once

#include <QDate>
#include <QString>

namespace tav::table {
class Table;
}

namespace tav::goods {

// The current withdrawal's values that the filter bar of the withdrawal window builds its filters on.
struct WithdrawalValues
{
    double project = 0;
    double part = 0;
    double equipment = 0;
    int department = 0;
    QString productNumber;
    QDate date;
};
WithdrawalValues currentWithdrawalValues(const table::Table& goods);

// The buttons of the filter bar.
enum class WithdrawalFilter {
    Off,
    UnreadOnProject,
    ReadOnProject,
    UnreadExtrasOnProject,
    ReadExtrasOnProject,
    Project,
    ProjectPart,
    Equipment,
    Department,
    Date,
    ProductNumber,
    Unpriced, // no price or no product number
};

// A filter for VAREUTAK and the window caption that goes with it; filtered false means filtering off.
struct FilterChoice
{
    bool filtered = false;
    QString filter;
    QString caption;
};

// Every value is written through the filter values: numbers as digits (an empty project as 0), the
// product number quoted, the date as a quoted day.month.year.
FilterChoice withdrawalFilter(WithdrawalFilter button, const WithdrawalValues& values);

// The product number button with the right mouse button: the current filter, bracketed, and the
// product number; without a current filter, the product number alone.
FilterChoice withProductNumber(const QString& currentFilter, const QString& currentCaption,
                               const QString& productNumber);

// The selections of the product register; All means filtering off (an empty text).
enum class ProductSelection {
    All,
    InStock,
    BelowMinimum,
    NotInStock,
    TakenToday,
    TakenLastWeek,
    TakenLastThreeMonths,
    NotTakenLastThreeMonths, // also the products never taken out
};
QString productSelectionFilter(ProductSelection selection, const QDate& today);

} // namespace tav::goods
