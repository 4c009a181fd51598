/*
 * Adds up postings, trips and dates for project sums. Callers feed records one at a time into the
 * tallies, and mileageAllowance multiplies the finished kilometre figures by the rates.
 */
#include "projecttally.h"

#include <QDate> // app/settings.h uses QDate without including it

#include "core/settings.h"

namespace tav::rules {

void PostingTally::add(int postingType, double amount)
{
    switch (postingType) {
    case OutgoingInvoice:
        invoiced += amount;
        break;
    case CreditNote:
        // Credit notes are expected as positive amounts: an invoice of 1000 and a credit note of
        // 200 leave 800.
        invoiced -= amount;
        break;
    case IncomingInvoice:
    case GoodsPurchase:
        incoming += amount;
        break;
    case OutgoingPayment:
        paidIn += amount;
        break;
    default: // payments of purchases and unknown kinds count nowhere
        break;
    }
}

void MileageTally::add(double kmTotal, bool trailer, bool equipmentTransport, int passengers, bool forestRoad)
{
    // One trip can count in several figures: 50 km with a trailer and 2 passengers adds 50 to km,
    // 50 to trailerKm and 100 to passengerKm.
    km += kmTotal;
    if (trailer)
        trailerKm += kmTotal;
    if (passengers > 0)
        passengerKm += passengers * kmTotal;
    if (forestRoad)
        forestKm += kmTotal;
    if (equipmentTransport)
        equipmentKm += kmTotal;
}

MileageRates MileageRates::fromSettings()
{
    const Settings& ini = settings();
    MileageRates rates;
    rates.car = ini.readFloat(QStringLiteral("Arbeid_KmSumBil"));
    rates.trailer = ini.readFloat(QStringLiteral("Arbeid_KmSumHenger"));
    rates.passenger = ini.readFloat(QStringLiteral("Arbeid_KmSumPassasjer"));
    rates.forest = ini.readFloat(QStringLiteral("Arbeid_KmSumUtstyr"));
    return rates;
}

double mileageAllowance(const MileageTally& tally, const MileageRates& rates)
{
    // The extras come on top of the car rate, and equipment transport uses the trailer rate: 10 km
    // with both pays 10 at the car rate and 20 at the trailer rate.
    return rates.car * tally.km + rates.trailer * (tally.trailerKm + tally.equipmentKm) +
           rates.passenger * tally.passengerKm + rates.forest * tally.forestKm;
}

void DateSpan::take(const QDateTime& date)
{
    take(date, date);
}

void DateSpan::take(const QDateTime& from, const QDateTime& to)
{
    // Each end is judged separately and an invalid date is skipped. The isValid test on first lets
    // the first valid date in, whatever it is.
    if (from.isValid() && (!first.isValid() || from < first))
        first = from;
    if (to.isValid() && (!last.isValid() || to > last))
        last = to;
}

} // namespace tav::rules
