#pragma once

#include <QDateTime>

namespace tav::rules {

// Posting types as the postings dialog offers them.
enum PostingType {
    OutgoingInvoice = 1,
    IncomingInvoice = 2,
    PurchasePayment = 3,
    GoodsPurchase = 4,
    OutgoingPayment = 6,
    CreditNote = 10,
};

// What the postings of one project part add up to.
struct PostingTally
{
    double incoming = 0; // INNFAKT: incoming invoices and goods purchases
    double invoiced = 0; // UTFAKT: outgoing invoices less credit notes
    double paidIn = 0;   // payments of outgoing invoices

    void add(int postingType, double amount);
};

// The kilometre figures of a set of trips that the mileage allowance multiplies.
struct MileageTally
{
    double km = 0;
    double trailerKm = 0;   // trips with HENGER
    double passengerKm = 0; // PASSASJERE x KMTOTAL, trips with passengers only
    double forestKm = 0;    // trips with SKOGSVEI
    double equipmentKm = 0; // trips with UTSTYRFRAK

    void add(double kmTotal, bool trailer, bool equipmentTransport, int passengers, bool forestRoad);
};

// The mileage rates; read from the settings at each sum so a change counts at once.
struct MileageRates
{
    double car = 0;       // "Arbeid_KmSumBil"
    double trailer = 0;   // "Arbeid_KmSumHenger"
    double passenger = 0; // "Arbeid_KmSumPassasjer"
    double forest = 0;    // "Arbeid_KmSumUtstyr"

    static MileageRates fromSettings();
};

// The allowance: a trip with both trailer and equipment transport is paid twice at the trailer rate.
double mileageAllowance(const MileageTally& tally, const MileageRates& rates);

// Earliest and latest of a set of dates; stays empty until a valid date is taken.
struct DateSpan
{
    QDateTime first;
    QDateTime last;

    void take(const QDateTime& date);
    void take(const QDateTime& from, const QDateTime& to);
    bool isEmpty() const { return !first.isValid(); }
};

} // namespace tav::rules
