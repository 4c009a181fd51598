#pragma once

#include <QString>

#include <vector>

namespace tav::companies {

// One contact person as the address files need it.
struct ContactAddress
{
    QString kontakt;
    QString telefon;
    QString mobil;
    QString telefax;
    QString email;
    QString avdeling;
    QString stilling;
    QString privat;
};

// One company of Lever as the address files need it, with its contacts when they were asked for.
struct CompanyAddress
{
    int nr = 0;
    QString navn;
    QString gateadresse;
    QString postadresse;
    QString postnr;
    QString poststed;
    QString kontakt;
    QString telefon;
    QString telefax;
    QString mobil;
    QString privattelefon;
    QString email;
    QString http;
    QString bransje;
    QString notat;
    bool kunde = false;
    bool leverandor = false;
    bool utstyr = false;
    std::vector<ContactAddress> contacts;
};

using CompanyAddresses = std::vector<CompanyAddress>;

} // namespace tav::companies
