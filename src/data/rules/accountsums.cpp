#include "accountsums.h"

#include "core/appstate.h"
#include "data/datafiler.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

QString shareField(size_t i)
{
    return u"FORDELING"_s + QString::number(i + 1);
}

struct PostingRow
{
    double in = 0;
    double out = 0;
    double amount = 0;
    double vat = 0;
    Distribution shares{};
};

// Filters the postings by the working period and reads each one in the order of the view, only the
// fields the sums need, without moving the cursor. An empty table that cannot be filtered has nothing
// to read.
bool filterPostings(Table& postings)
{
    const QString period = appState().periodFilter;
    if (!period.isEmpty() && !tableops::filterTable(postings, period)) {
        if (!(postings.isOpen() && !postings.isFiltered() && postings.isEmpty()))
            return false;
    }
    return postings.isOpen();
}

QString viewFilter(const Table& t)
{
    return t.isFiltered() ? t.filter() : QString();
}

template <class Visit> bool walkPostings(Table& postings, Visit visit)
{
    if (!filterPostings(postings))
        return false;
    const table::DetachedControls suspended(postings);
    try {
        postings.first();
        QStringList fields{u"KONTOINN"_s, u"KONTOUT"_s, u"POSTSUM"_s, u"MVAPROSENT"_s};
        for (size_t i = 0; i < 8; ++i)
            fields << shareField(i);
        PostingRow p;
        postings.readInOrder(viewFilter(postings), fields, [&](const std::vector<QVariant>& v) {
            p.in = v[0].toDouble();
            p.out = v[1].toDouble();
            p.amount = v[2].toDouble();
            p.vat = v[3].toDouble();
            for (size_t i = 0; i < 8; ++i)
                p.shares[i] = v[4 + i].toDouble();
            visit(p);
        });
    } catch (const table::TableError& e) {
        tableops::reportError(postings, e, u"Kan ikke summere posteringene"_s);
        return false;
    }
    return true;
}

// Every account's sums added by the server in the view's order, where it can: per account number the
// plain balance, the balance with VAT and the eight department balances. Empty on failure or where the
// program must add.
std::optional<table::GroupedTotals> serverSums(Table& postings, bool* failed)
{
    *failed = !filterPostings(postings);
    if (*failed)
        return std::nullopt;
    using table::SumTerm;
    std::vector<table::OrderedSum> sums{{SumTerm({u"POSTSUM"_s})},
                                        {SumTerm({u"POSTSUM"_s}).timesPercent(u"MVAPROSENT"_s)}};
    for (size_t i = 0; i < 8; ++i)
        sums.push_back({SumTerm({shareField(i)})});
    const table::DetachedControls suspended(postings);
    try {
        postings.first();
        return postings.orderedSums(viewFilter(postings), {{u"KONTOINN"_s, false}, {u"KONTOUT"_s, true}},
                                    sums);
    } catch (const table::TableError& e) {
        tableops::reportError(postings, e, u"Kan ikke summere posteringene"_s);
        *failed = true;
        return std::nullopt;
    }
}

AccountTally tallyOf(const Table& accounts)
{
    return AccountTally(accounts.field(u"KONTONR"_s).asFloat(), accounts.field(u"KONTOLIKVI"_s).asBoolean());
}

// Writes the tally into the current account, which is being edited, and saves it.
bool saveTally(Table& accounts, const AccountTally& tally)
{
    try {
        for (size_t i = 0; i < 8; ++i)
            accounts.setValue(shareField(i), tally.distribution()[i]);
        accounts.setValue(u"KONTOSUM"_s, tally.balance());
    } catch (const table::TableError&) {
        tableops::cancelRecord(accounts);
        return false;
    }
    return tableops::saveRecord(accounts);
}

} // namespace

AccountTally::AccountTally(double accountNumber, bool currentAccount)
    : m_account(accountNumber), m_current(currentAccount)
{}

void AccountTally::setSums(double balance, const Distribution& shares)
{
    m_balance = balance;
    m_shares = shares;
}

void AccountTally::add(double in, double out, double amount, double vatPercent, const Distribution& shares)
{
    const double value = m_current ? (vatPercent / 100 + 1) * amount : amount;
    if (m_account == in) {
        for (size_t i = 0; i < m_shares.size(); ++i)
            m_shares[i] += shares[i];
        m_balance += value;
    }
    if (m_account == out) {
        for (size_t i = 0; i < m_shares.size(); ++i)
            m_shares[i] -= shares[i];
        m_balance -= value;
    }
}

bool SummerKonto(TDataFiler& m)
{
    Table& accounts = m.KontoTable;
    if (!accounts.isOpen() || accounts.isEmpty() || !tableops::editRecord(accounts))
        return false;
    AccountTally tally = tallyOf(accounts);
    const bool walked = walkPostings(
        m.PosteringTable, [&](const PostingRow& p) { tally.add(p.in, p.out, p.amount, p.vat, p.shares); });
    if (!walked) {
        tableops::cancelRecord(accounts);
        return false;
    }
    return saveTally(accounts, tally);
}

bool SummerAlleKontoer(TDataFiler& m)
{
    Table& accounts = m.KontoTable;
    if (!accounts.isOpen())
        return false;
    const table::DetachedControls suspended(accounts);
    if (!tableops::firstRecord(accounts))
        return false;

    // One tally per account, in the order of the chart; the postings are walked once and each posting
    // reaches the accounts of its two numbers, in the same order a walk per account would add them.
    std::vector<AccountTally> tallies;
    std::unordered_map<double, std::vector<size_t>> byNumber;
    const int number = accounts.field(u"KONTONR"_s).index();
    const int current = accounts.field(u"KONTOLIKVI"_s).index();
    const int count = accounts.recordCount();
    for (int row = 0; row < count; ++row) {
        const double n = accounts.valueAt(row, number).toDouble();
        byNumber[n].push_back(tallies.size());
        tallies.emplace_back(n, accounts.valueAt(row, current).toBool());
    }
    const auto reach = [&](double account, const PostingRow& p) {
        const auto it = byNumber.find(account);
        if (it == byNumber.end())
            return;
        for (size_t i : it->second)
            tallies[i].add(p.in, p.out, p.amount, p.vat, p.shares);
    };
    bool failed = false;
    if (const auto sums = serverSums(m.PosteringTable, &failed)) {
        for (AccountTally& tally : tallies) {
            const auto it = sums->find(tally.accountNumber());
            if (it == sums->end())
                continue;
            const std::vector<double>& found = it->second.sums;
            Distribution shares{};
            std::copy(found.begin() + 2, found.end(), shares.begin());
            tally.setSums(found[tally.isCurrentAccount() ? 1 : 0], shares);
        }
    } else if (failed || !walkPostings(m.PosteringTable, [&](const PostingRow& p) {
                   reach(p.in, p);
                   if (p.out != p.in)
                       reach(p.out, p);
               })) {
        return false;
    }

    bool ok = true;
    try {
        // The accounts' saves go together: one commit, not one per account. A failed save leaves every
        // account as it was, so the chart never holds sums of two different runs.
        table::Transaction batch(accounts, table::Transaction::Saves::Together);
        for (int row = 0; row < count && ok; ++row)
            ok = accounts.moveTo(row) && tableops::editRecord(accounts) &&
                 saveTally(accounts, tallies[size_t(row)]);
        if (ok)
            batch.commit();
    } catch (const table::TableError& e) {
        tableops::reportError(accounts, e, u"Kan ikke lagre kontosummene"_s);
        ok = false;
    }
    if (!ok) {
        // The saves were rolled back: the chart must not keep them as if stored.
        try {
            if (accounts.isEditing())
                accounts.cancel();
            accounts.refresh();
        } catch (const table::TableError&) {
        }
    }
    tableops::firstRecord(accounts);
    return ok;
}

} // namespace tav::rules
