/*
 * Reads the pay settings into a plain value object, so a computation works on one consistent set.
 * Numbers stored as text go through the forgiving number parser.
 */
#include "paysettings.h"

#include "numberparser.h"

#include "core/settings.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

double percentOr(const QString& key, double fallback)
{
    // A missing or blank entry takes the fallback, while a stored "0" is kept as 0, so a
    // percentage can be set to nothing.
    return settings().hasKey(key) && !settings().readString(key).trimmed().isEmpty()
               ? parseNumber(settings().readString(key))
               : fallback;
}

} // namespace

QString holidayPayKey()
{
    return u"Arbeid_Feriepenger"_s;
}

QString employerTaxKey()
{
    return u"Arbeid_Arbeidsgiveravgift"_s;
}

PaySettings PaySettings::fromSettings()
{
    const Settings& ini = settings();
    PaySettings s;
    // The keys count from 1 and the arrays from 0: "Avdeling1" lands in departments[0].
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        s.accounts[i] = ini.readString(u"Arbeid_Timekonto"_s + n);
        s.departments[i] = ini.readString(u"Avdeling"_s + n);
    }
    // Only the exact text "JA" selects the percentage; other text means an amount per hour.
    s.awayPercent = ini.readString(u"Arbeid_BorteProsent"_s) == u"JA"_s;
    s.awaySupplement = ini.readInt(u"Arbeid_Bortetillegg"_s);
    if (s.awaySupplement == 0)
        s.awaySupplement = 10;
    s.subsistenceText = ini.readString(u"Arbeid_Diettpenger"_s);
    s.subsistence = parseNumber(s.subsistenceText);
    s.kmCar = ini.readFloat(u"Arbeid_KmSumBil"_s);
    s.kmTrailer = ini.readFloat(u"Arbeid_KmSumHenger"_s);
    s.kmPassenger = ini.readFloat(u"Arbeid_KmSumPassasjer"_s);
    s.holidayPayPercent = percentOr(holidayPayKey(), kDefaultHolidayPayPercent);
    s.employerTaxPercent = percentOr(employerTaxKey(), kDefaultEmployerTaxPercent);
    s.firmName = ini.readString(u"Firma_Navn"_s);
    return s;
}

QString PaySettings::rowLabel(int row) const
{
    if (row < 1 || row > 8)
        return QString();
    // The cut comes after joining, so a long account name shortens or displaces the department.
    return (accounts[row - 1] + u", "_s + departments[row - 1]).left(30);
}

} // namespace tav::rules
