/*
 * Works out the sums behind the account windows: one account's balance over a period, and a result
 * by department for a range of accounts. The balance adds up postings row by row, while the result
 * lets the database do the summing. Both take KONTOINN as money in and KONTOUT as money out, and
 * give in less out.
 */
#include "accountresult.h"

#include "data/filtervalues.h"
#include "data/table/table.h"
#include "print/columntext.h"

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

AccountBalance accountBalance(table::Table& postings, double account, const QDate& from, const QDate& to,
                              double start)
{
    AccountBalance b;
    const QString k = filtervalue::number(account);
    const QString condition = u"(KONTOINN="_s + k + u" OR KONTOUT="_s + k + u") AND DATO >= "_s +
                              filtervalue::date(from) + u" AND DATO <= "_s + filtervalue::date(to);
    postings.readInOrder(condition, {u"KONTOINN"_s, u"KONTOUT"_s, u"POSTSUM"_s},
                         [&](const std::vector<QVariant>& v) {
                             const double amount = v[2].toDouble();
                             // Two separate tests, not an either-or: a posting with the same
                             // account on both sides adds to both in and out and leaves the
                             // balance as it was.
                             if (v[0].toDouble() == account)
                                 b.in += amount;
                             if (v[1].toDouble() == account)
                                 b.out += amount;
                         });
    b.balance = start + b.in - b.out;
    return b;
}

bool parseStartBalance(const QString& text, double* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    // "12,5" is read as 12.5, but "1.234,5" becomes "1.234.5" and fails. On failure *value keeps
    // what it had.
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    if (ok)
        *value = v;
    return ok;
}

AccountResult accountResult(table::Table& postings, double fromAccount, double toAccount)
{
    AccountResult r;
    // Summed by the database over the postings the view shows: what comes into the range, less what
    // goes out of it (a posting with both accounts in the range counts both ways).
    const QString from = filtervalue::number(fromAccount), to = filtervalue::number(toAccount);
    // The order sets the places in the answer: POSTSUM is 0 and FORDELING1 to FORDELING8 are 1 to
    // 8. In the result the total moves to place 8 and the departments to 0 to 7.
    QStringList fields{u"POSTSUM"_s};
    for (int i = 1; i <= 8; ++i)
        fields << u"FORDELING"_s + QString::number(i);
    const auto side = [&](const QString& account) {
        return postings.sum(fields, account + u" >= "_s + from + u" AND "_s + account + u" <= "_s + to);
    };
    const std::vector<double> in = side(u"KONTOINN"_s);
    const std::vector<double> out = side(u"KONTOUT"_s);
    r.sums[8] = in[0] - out[0];
    for (size_t i = 0; i < 8; ++i)
        r.sums[i] = in[1 + i] - out[1 + i];
    for (size_t i = 0; i < 8; ++i) {
        // A total of 0 leaves the percentages at 0 instead of dividing by it.
        if (r.sums[8] != 0 && r.sums[i] != 0)
            r.percentages[i] = r.sums[i] / r.sums[8] * 100;
        // The ninth percentage is added up, not set to 100: a total of 200 with departments of 50
        // and 100 gives 25, 50 and 75.
        r.percentages[8] += r.percentages[i];
    }
    return r;
}

QStringList resultCopyLines(const AccountResult& result)
{
    QStringList lines;
    for (double sum : result.sums)
        lines << FormatNumber(12, 2, sum).replace(u'.', u',').trimmed();
    return lines;
}

} // namespace tav::bookkeeping
