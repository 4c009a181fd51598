#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// What a company's postings leave: invoices out (types 1, 3 and the other odd types, and type 0, the
// invoice that "Registrer innbetaling" pays) against payments (the even types, and type 5, the payment
// that it books).
struct CompanyTotals
{
    double invoiced = 0;
    double paid = 0;

    void add(double postingType, double amount);
    double balance() const { return invoiced - paid; }
    // A customer's invoices, plus a supplier's payments (both for a company that is both).
    double turnover(bool customer, bool supplier) const
    {
        return (customer ? invoiced : 0) + (supplier ? paid : 0);
    }
};

// True when a posting of this type counts on the invoice side.
bool isInvoiceSide(double postingType);

// The filter of the company's postings ("Kontobok"): "NR=" + the number's text, "NR=0" when empty.
QString companyPostingsFilter(const QString& numberText);

// Filters POSTER to the current company's postings. False when it could not.
bool selectCompanyPostings(TDataFiler& module);

// "saldo": computes the current company's balance and turnover from its postings and saves them in
// Saldo and Omsetning. False on a failure (reported by the table operations).
bool SaldoFirma(TDataFiler& module);

// "Oppdater saldoliste": the same for every company of the current selection, with one grouped sum over
// the postings and every record written in one transaction; the selection's records are taken first, so a
// selection on Saldo misses none while it is written. POSTER ends filtered to the current company.
bool OppdaterSaldoliste(TDataFiler& module);

} // namespace tav::rules
