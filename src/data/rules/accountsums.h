#pragma once

#include "accountsdistribution.h"

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// What the postings of the period leave on one account: the balance (including VAT on a current
// account, "Brukskonto") and the eight department balances (always without VAT).
class AccountTally
{
public:
    AccountTally(double accountNumber, bool currentAccount);

    // One posting; account numbers are compared exactly. A posting with the account on both sides
    // adds and subtracts.
    void add(double in, double out, double amount, double vatPercent, const Distribution& shares);

    // The sums as the server added them, in the same order add() would have.
    void setSums(double balance, const Distribution& shares);

    double accountNumber() const { return m_account; }
    bool isCurrentAccount() const { return m_current; }
    double balance() const { return m_balance; }
    const Distribution& distribution() const { return m_shares; }

private:
    double m_account;
    bool m_current;
    double m_balance = 0;
    Distribution m_shares{};
};

// Recomputes KONTOSUM and FORDELING1 .. FORDELING8 of the current account from the postings of the
// working period and saves the account. POSTER stays filtered by the period. False on a failure
// (reported by the table operations).
bool SummerKonto(TDataFiler& module);
// The same for every account, first to last, with one walk over the postings; back on the first
// account afterwards.
bool SummerAlleKontoer(TDataFiler& module);

} // namespace tav::rules
