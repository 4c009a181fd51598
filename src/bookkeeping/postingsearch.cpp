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
    // An account is found by its number as the list shows it. An empty account shows nothing, while a
    // comparison takes it for 0, so 0 finds only accounts that hold it.
    const QString shown = table::searchFold(text);
    bool isNumber = false;
    const double account = shown.toDouble(&isNumber);
    if (!isNumber || filtervalue::number(account) != shown)
        return filter;
    for (const QString& field : {u"KONTOUT"_s, u"KONTOINN"_s}) {
        const QString equal = filtervalue::equalsNumber(field, account);
        filter +=
            account == 0 ? u" OR ("_s + equal + u" AND "_s + field + u" IS NOT EMPTY)"_s : u" OR "_s + equal;
    }
    return filter;
}

int findPosting(table::Table& postings, const QString& text, int fromRow)
{
    return postings.findRow(postingSearchFilter(text), fromRow);
}

} // namespace tav::bookkeeping
