#include "postingsearch.h"

#include "data/filtervalues.h"
#include "data/table/table.h"
#include "data/table/textfold.h"

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

QString postingSearchFilter(const QString& text)
{
    const QString quoted = filtervalue::quoted(text);
    QString filter = u"NAVN CONTAINS "_s + quoted + u" OR POSTTEKST CONTAINS "_s + quoted;
    // An account is found by its number as the list shows it. An empty account shows nothing, but a
    // filter takes it for 0, so 0 is not looked for among the accounts.
    const QString shown = table::searchFold(text);
    bool isNumber = false;
    const double account = shown.toDouble(&isNumber);
    if (isNumber && account != 0 && filtervalue::number(account) == shown)
        filter += u" OR "_s + filtervalue::equalsNumber(u"KONTOUT"_s, account) + u" OR "_s +
                  filtervalue::equalsNumber(u"KONTOINN"_s, account);
    return filter;
}

int findPosting(table::Table& postings, const QString& text, int fromRow)
{
    return postings.findRow(postingSearchFilter(text), fromRow);
}

} // namespace tav::bookkeeping
