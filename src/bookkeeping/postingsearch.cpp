#include "postingsearch.h"

#include "data/filtervalues.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

bool postingMatches(const QString& text, const QString& name, const QString& postText,
                    const QString& outAccount, const QString& inAccount)
{
    const QString t = text.toUpper();
    return name.toUpper().contains(t) || postText.toUpper().contains(t) || outAccount == t || inAccount == t;
}

int findPosting(table::Table& postings, const QString& text, int fromRow)
{
    int row = 0;
    int found = -1;
    const auto account = [](const QVariant& v) {
        return v.isNull() ? QString() : filtervalue::number(v.toDouble());
    };
    postings.readInOrder(
        postings.isFiltered() ? postings.filter() : QString(),
        {u"NAVN"_s, u"POSTTEKST"_s, u"KONTOUT"_s, u"KONTOINN"_s}, [&](const std::vector<QVariant>& v) {
            if (found < 0 && row >= fromRow &&
                postingMatches(text, v[0].toString(), v[1].toString(), account(v[2]), account(v[3])))
                found = row;
            ++row;
        });
    return found;
}

} // namespace tav::bookkeeping
