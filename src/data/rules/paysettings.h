#pragma once

#include <QString>

#include <array>

namespace tav::rules {

// The settings keys of the two percentages and their defaults, for the settings dialog.
inline constexpr double kDefaultHolidayPayPercent = 10.2;
inline constexpr double kDefaultEmployerTaxPercent = 10.6;
QString holidayPayKey();  // "Arbeid_Feriepenger"
QString employerTaxKey(); // "Arbeid_Arbeidsgiveravgift"

// The settings the pay basis and its printouts read (section STANDARD), read anew at each computation
// so a change in the settings dialog counts at once.
struct PaySettings
{
    std::array<QString, 8> accounts;    // "Arbeid_Timekonto1" .. 8
    std::array<QString, 8> departments; // "Avdeling1" .. 8
    bool awayPercent = false;           // "Arbeid_BorteProsent" is "JA": the supplement is a percentage
    int awaySupplement = 10;            // "Arbeid_Bortetillegg"; 0 or missing reads as 10
    QString subsistenceText;            // "Arbeid_Diettpenger" as stored
    double subsistence = 0;             // the same through the number parser
    double kmCar = 0;                   // "Arbeid_KmSumBil"
    double kmTrailer = 0;               // "Arbeid_KmSumHenger"
    double kmPassenger = 0;             // "Arbeid_KmSumPassasjer"
    double holidayPayPercent = kDefaultHolidayPayPercent; // "Arbeid_Feriepenger"
    double employerTaxPercent =
        kDefaultEmployerTaxPercent; // "Arbeid_Arbeidsgiveravgift", on pay plus holiday pay
    QString firmName;               // "Firma_Navn"

    static PaySettings fromSettings();

    // The row label of department row 1..8: account + ", " + department, at most 30 characters.
    QString rowLabel(int row) const;
};

} // namespace tav::rules
