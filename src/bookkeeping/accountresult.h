#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace tav::table {
class Table;
}

namespace tav::bookkeeping {

// In, out and balance of one account between two days, both included, over every posting whatever
// filter the list has.
struct AccountBalance
{
    double in = 0;
    double out = 0;
    double balance = 0;
};
AccountBalance accountBalance(table::Table& postings, double account, const QDate& from, const QDate& to,
                              double start);

// "Startsaldo": empty is 0, a comma or a point is the decimal mark; false for other text.
bool parseStartBalance(const QString& text, double* value);

// The result of a range of accounts over the postings in the list's current filter: eight department
// sums and the total in the ninth place, and their percentages of the total. Summed by the
// database, one sum for each side.
struct AccountResult
{
    std::array<double, 9> sums{};
    std::array<double, 9> percentages{};
};
AccountResult accountResult(table::Table& postings, double fromAccount, double toAccount);

// "Kopier": the nine sums, one a line, with a decimal comma and no leading blanks.
QStringList resultCopyLines(const AccountResult& result);

} // namespace tav::bookkeeping
