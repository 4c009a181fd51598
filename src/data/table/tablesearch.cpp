#include "table.h"

#include "programfilter.h"
#include "resultrow.h"
#include "tableprivate.h"
#include "textfold.h"

#include <algorithm>

namespace tav::table {

// Searches of the view that the database answers, so no record travels to the program to be compared.

int Table::findRow(const QString& filter, int fromRow)
{
    requireOpen();
    if (d->masterDirty)
        followMaster();
    // A row the caller numbered while the view's count was still to come moves as the exact count moves
    // the rows, so the search starts at the record the caller meant.
    const bool late = countPending();
    const int counted = int(d->keys.size());
    settleCount();
    if (late)
        fromRow += int(d->keys.size()) - counted;
    fromRow = std::max(fromRow, 0);
    if (SqlBuilder::searchesText(filter) && !foldsOnServer(*d->conn))
        return findRowInProgram(filter, fromRow);
    SqlCondition wanted = d->sql->filter(filter);
    if (fromRow >= viewCount())
        return -1;
    if (fromRow > 0) {
        bool inView = false;
        wanted.andWith(beyond(keyAt(fromRow), Beyond::AtOrAfter, &inView));
        if (!inView)
            return -1;
    }
    const qint64 id = firstIdWhere(wanted);
    return id == 0 ? -1 : rowOfId(id);
}

namespace {
// Records read per statement: enough that the statements cost little beside the comparing, few enough
// that a match near the start is found without reading the rest of the view.
constexpr int kProgramSearchPage = 2000;
} // namespace

int Table::findRowInProgram(const QString& filter, int fromRow)
{
    const ProgramFilter wanted = d->sql->programFilter(filter);
    if (fromRow >= viewCount())
        return -1;
    QStringList columns{kId};
    SqlCondition select;
    for (const SqlCondition& test : wanted.tests) {
        columns << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(test.sql);
        select.params += test.params;
    }
    for (int field : wanted.fields)
        columns << d->sql->column(field);
    const QString list = columns.join(QStringLiteral(", "));
    std::vector<bool> truths(wanted.tests.size());
    std::vector<QString> texts(wanted.fields.size());
    qint64 from = keyAt(fromRow);
    Beyond side = Beyond::AtOrAfter;
    for (int row = fromRow;;) {
        bool inView = false;
        SqlCondition where = viewCondition();
        where.andWith(beyond(from, side, &inView));
        if (!inView)
            return -1;
        const QString sql =
            SqlBuilder::select(list, d->from, where, d->sql->orderBy(d->key), kProgramSearchPage);
        int read = 0;
        int found = -1;
        d->conn->read(sql, select.params + where.params, [&](const ResultRow& cells) {
            if (found >= 0)
                return;
            from = cells.integer(0);
            for (size_t i = 0; i < truths.size(); ++i)
                truths[i] = cells.integer(int(1 + i)) != 0;
            for (size_t i = 0; i < texts.size(); ++i)
                texts[i] =
                    searchFold(cells.fieldValue(int(1 + truths.size() + i), FieldType::Text).toString());
            if (wanted.holds(truths, texts))
                found = row + read;
            ++read;
        });
        if (found >= 0)
            return found;
        if (read < kProgramSearchPage)
            return -1;
        row += read;
        side = Beyond::After;
    }
}

} // namespace tav::table
