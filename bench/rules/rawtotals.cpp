/*
 * Computes a project's totals with one grouped query per table and can write them back with plain
 * UPDATEs, as a yardstick for the project sum. The grouped rows are gathered in maps keyed by part
 * number, then joined in memory while the part table is read. That last query decides which parts
 * count, adds the budgets and builds the project figures from the parts. Storing takes the
 * finished result and needs only the hourly rates and the REST amount from the project row.
 */
#include "rawtotals.h"

#include "data/table/connection.h"
#include "data/table/sqlbuilder.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace tav::bench {

namespace {

using table::Connection;
using table::FieldType;
using table::SqlBuilder;

// MIN and MAX return a date in the back end's own stored form, text on SQLite, so it is converted
// before dates are compared.
QDateTime date(const QVariant& stored)
{
    return SqlBuilder::dateTimeFromStored(stored).toDateTime();
}

void widen(QDateTime& first, QDateTime& last, const QDateTime& from, const QDateTime& to)
{
    // An invalid date means none is known: it never narrows or replaces a limit, and an invalid
    // limit takes the first valid date. The two ends move independently.
    if (from.isValid() && (!first.isValid() || from < first))
        first = from;
    if (to.isValid() && (!last.isValid() || to > last))
        last = to;
}

struct Trips
{
    // Kilometres by kind, and one trip may count in several: 15 km with a trailer and two
    // passengers adds 15 to km, 15 to trailer and 30 to passenger.
    double km = 0, trailer = 0, passenger = 0, forest = 0, equipment = 0;
    double allowance(const Rates& r) const
    {
        // Equipment is paid at the trailer rate. With rates 3.5, 1, 0.5 and 2, the trip above
        // gives 52.5 + 15 + 15 = 82.5.
        return r.car * km + r.trailer * (trailer + equipment) + r.passenger * passenger + r.forest * forest;
    }
};

double number(const QSqlQuery& q, int column)
{
    // A NULL, such as SUM over nothing but NULLs, becomes 0 here.
    return q.value(column).toDouble();
}

} // namespace

ProjectTotalsRaw rawProjectTotals(Connection& conn, double project, const Rates& rates)
{
    const QVariantList key{project};
    // Column 0 is the part number in every grouped query, so the selected sums start at column 1.
    auto grouped = [&](const QString& select, const QString& table) {
        return u"SELECT \"SYSTEMNR\", %1 FROM %2 WHERE \"PROSJEKTNR\" = ? GROUP BY \"SYSTEMNR\""_s.arg(
            select, conn.qualified(table));
    };
    std::map<double, PartTotals> byPart;
    // Without COALESCE a single NULL would make the whole addition NULL and SUM would skip the
    // record: 5.5 hours and 2 overtime would be lost for want of the third figure.
    conn.run(
        grouped(u"SUM(COALESCE(\"TIMER\", 0) + COALESCE(\"OVERTID_50\", 0) + COALESCE(\"OVERTID_10\", 0)), "
                u"MIN(\"DATO\"), MAX(\"DATO\")"_s,
                u"TIMER"_s),
        key, [&](const QSqlQuery& q) {
            // [] creates a part with zero totals on first sight, so the queries may meet the parts
            // in any order and a part may lack hours.
            PartTotals& p = byPart[number(q, 0)];
            p.hours = number(q, 1);
            p.start = date(q.value(2));
            p.end = date(q.value(3));
        });
    conn.run(grouped(u"SUM(\"TOTAL\")"_s, u"VAREUTAK"_s), key,
             [&](const QSqlQuery& q) { byPart[number(q, 0)].goods = number(q, 1); });
    std::map<double, double> paidIn;
    // Types 2 and 4 are incoming, 6 is paid in, and 10 is subtracted from 1: 1000 of type 1 and
    // 200 of type 10 leave 800 invoiced. Other types add nothing.
    conn.run(grouped(u"SUM(CASE WHEN \"POSTTYPE\" IN (2, 4) THEN \"POSTSUM\" ELSE 0 END), "
                     u"SUM(CASE \"POSTTYPE\" WHEN 1 THEN \"POSTSUM\" WHEN 10 THEN -\"POSTSUM\" ELSE 0 END), "
                     u"SUM(CASE WHEN \"POSTTYPE\" = 6 THEN \"POSTSUM\" ELSE 0 END)"_s,
                     u"POSTER"_s),
             key, [&](const QSqlQuery& q) {
                 PartTotals& p = byPart[number(q, 0)];
                 p.incoming = number(q, 1);
                 p.invoiced = number(q, 2);
                 paidIn[number(q, 0)] = number(q, 3);
             });
    std::map<double, Trips> trips;
    conn.run(
        grouped(u"SUM(\"KMTOTAL\"), SUM(CASE WHEN \"HENGER\" THEN \"KMTOTAL\" ELSE 0 END), "
                u"SUM(CASE WHEN \"PASSASJERE\" > 0 THEN \"PASSASJERE\" * \"KMTOTAL\" ELSE 0 END), "
                u"SUM(CASE WHEN \"SKOGSVEI\" THEN \"KMTOTAL\" ELSE 0 END), "
                u"SUM(CASE WHEN \"UTSTYRFRAK\" THEN \"KMTOTAL\" ELSE 0 END)"_s,
                u"KM"_s),
        key, [&](const QSqlQuery& q) {
            // The values follow the field order of Trips. All are doubles, so a swapped pair would
            // compile without complaint.
            trips[number(q, 0)] = Trips{number(q, 1), number(q, 2), number(q, 3), number(q, 4), number(q, 5)};
        });
    std::map<double, double> travel;
    conn.run(grouped(u"SUM(\"SUMUTGIFT\")"_s, u"REISER"_s), key,
             [&](const QSqlQuery& q) { travel[number(q, 0)] = number(q, 1); });

    ProjectTotalsRaw r;
    Trips allTrips;
    double allTravel = 0;
    // The project's sundry total takes trips and travel from every part number found, also one
    // without a row in SYSTEMER, unlike the sums made from the part rows below.
    for (const auto& [part, t] : trips) {
        allTrips.km += t.km;
        allTrips.trailer += t.trailer;
        allTrips.passenger += t.passenger;
        allTrips.forest += t.forest;
        allTrips.equipment += t.equipment;
    }
    for (const auto& [part, sum] : travel)
        allTravel += sum;
    r.sundry = allTrips.allowance(rates) + allTravel;

    // Only the parts that exist count towards the project.
    conn.run(u"SELECT \"SYSTEMNR\", \"CALARBEID\", \"CALVARER\", \"CALINNFAKT\", \"CALUTFAKT\" FROM %1 "
             u"WHERE \"PROSJEKTNR\" = ?"_s.arg(conn.qualified(u"SYSTEMER"_s)),
             key, [&](const QSqlQuery& q) {
                 const double nr = number(q, 0);
                 // A part without records gets zeros and invalid dates, which widen passes over,
                 // so it still appears in the result with its budget counted.
                 PartTotals p = byPart[nr];
                 p.sundry = trips[nr].allowance(rates) + travel[nr];
                 r.hours += p.hours;
                 r.goods += p.goods;
                 r.incoming += p.incoming;
                 r.invoiced += p.invoiced;
                 r.paidIn += paidIn[nr];
                 r.budgetHours += number(q, 1);
                 r.budgetGoods += number(q, 2);
                 r.budgetIncoming += number(q, 3);
                 r.budgetInvoiced += number(q, 4);
                 widen(r.start, r.end, p.start, p.end);
                 r.parts[nr] = p;
             });
    return r;
}

void storeRawTotals(Connection& conn, double project, const ProjectTotalsRaw& t)
{
    // The reverse of date(): back to the stored form that the bound parameters need.
    auto when = [](const QDateTime& d) { return SqlBuilder::toSql(FieldType::DateTime, d); };
    conn.begin();
    // The version column is raised by hand, since these UPDATEs go past the table layer.
    const QString part =
        u"UPDATE %1 SET \"ARBEID\" = ?, \"STARTDATO\" = ?, \"SLUTTDATO\" = ?, \"VARER\" = ?, \"INNFAKT\" = "
        u"?, "
        u"\"UTFAKT\" = ?, \"DIVERSE\" = ?, \"tav_versjon\" = \"tav_versjon\" + 1 "
        u"WHERE \"PROSJEKTNR\" = ? AND \"SYSTEMNR\" = ?"_s.arg(conn.qualified(u"SYSTEMER"_s));
    for (const auto& [nr, p] : t.parts)
        conn.run(part, {p.hours, when(p.start), when(p.end), p.goods, p.incoming, p.invoiced, p.sundry,
                        project, nr});
    const QString rateSql =
        u"SELECT \"TIMEPRIS\", \"CALTIMEPRI\", \"REST\" FROM %1 WHERE \"PROSJEKTNR\" = ?"_s.arg(
            conn.qualified(u"PROSJEKT"_s));
    double rate = 0, budgetRate = 0, rest = 0;
    // Read inside the same transaction as the writes; without a project row all three stay 0.
    conn.run(rateSql, {project}, [&](const QSqlQuery& q) {
        rate = number(q, 0);
        budgetRate = number(q, 1);
        rest = number(q, 2);
    });
    // 10 hours at 650, goods 2000, sundry 300 and incoming 700 cost 9500. With 12000 invoiced and
    // a REST of 25000, FORTJENEST becomes 12000 - 9500 + 25000 = 27500.
    const double cost = t.hours * rate + t.goods + t.sundry + t.incoming;
    conn.run(
        u"UPDATE %1 SET \"DATOSTART\" = ?, \"DATOSLUTT\" = ?, \"SUMVARER\" = ?, \"CALVARER\" = ?, "
        u"\"SUMTIMER\" = ?, \"SUMARBEID\" = ?, \"CALTIMER\" = ?, \"CALARBEID\" = ?, \"SUMFAKTURA\" = ?, "
        u"\"UTFAKTURER\" = ?, \"INNBETALT\" = ?, \"CALFAKTURA\" = ?, \"CALFORTJEN\" = ?, \"SUMDIVERSE\" = ?, "
        u"\"KOSTPRIS\" = ?, \"FORTJENEST\" = ?, \"tav_versjon\" = \"tav_versjon\" + 1 "
        u"WHERE \"PROSJEKTNR\" = ?"_s.arg(conn.qualified(u"PROSJEKT"_s)),
        {when(t.start), when(t.end), t.goods, t.budgetGoods, t.hours, t.hours * rate, t.budgetHours,
         t.budgetHours * budgetRate, t.incoming, t.invoiced, t.paidIn, t.budgetIncoming, t.budgetInvoiced,
         t.sundry, cost, t.invoiced - cost + rest, project});
    conn.commit();
}

} // namespace tav::bench
