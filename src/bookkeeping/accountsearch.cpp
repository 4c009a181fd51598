/*
 * Searches the chart of accounts by number or name, counting the rows of the view as they are
 * read.
 */
#include "accountsearch.h"

#include "core/typedtext.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

int findAccount(table::Table& accounts, const QString& text, int fromRow)
{
    const QString wanted = text.toUpper();
    int row = 0;
    int found = -1;
    accounts.readInOrder(
        accounts.isFiltered() ? accounts.filter() : QString(), {u"KONTONR"_s, u"KONTONAVN"_s},
        [&](const std::vector<QVariant>& v) {
            // The reading goes on after a match, so the test on found keeps the first one. Rows
            // before fromRow are still counted, which makes the answer a row of the view.
            if (found < 0 && row >= fromRow) {
                const QString number = v[0].isNull() ? QString() : numberText(v[0].toDouble());
                if (number.toUpper().contains(wanted) || v[1].toString().toUpper().contains(wanted))
                    found = row;
            }
            ++row;
        });
    return found;
}

} // namespace tav::bookkeeping
