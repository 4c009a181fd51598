#include "companytables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

TableSpec leverTable()
{
    TableSpec t;
    t.def.name = u"Lever"_s;
    t.def.fields = {
        text(u"Navn"_s, 30),
        text(u"Gateadresse"_s, 30),
        text(u"Postadresse"_s, 30),
        text(u"Postnr"_s, 6),
        text(u"Poststed"_s, 25),
        text(u"Kontakt"_s, 30),
        text(u"Telefon"_s, 15),
        text(u"Telefax"_s, 15),
        text(u"Mobil"_s, 15),
        int32(u"Nr"_s),
        int32(u"Nummer"_s),
        boolean(u"Avtale"_s),
        boolean(u"Kreditt"_s),
        boolean(u"Mva"_s),
        boolean(u"Fastkunde"_s),
        text(u"OrgNr"_s, 23),
        memo(u"Notat"_s),
        boolean(u"Kunde"_s),
        boolean(u"Leverandor"_s),
        boolean(u"Utstyr"_s),
        text(u"Bransje"_s, 30),
        number(u"Kredittsum"_s).money(),
        text(u"Privattelefon"_s, 15),
        number(u"Omsetning"_s).money(),
        number(u"Saldo"_s).money(),
        boolean(u"Forfalt"_s),
        text(u"E_Mail"_s, 100),
        text(u"Bankkonto"_s, 15),
        text(u"Http"_s, 100),
        text(u"FirmaBane"_s, 255),
        word(u"KontoInn"_s),
        word(u"KontoUt"_s),
    };
    // Every other table knows a company by its number: no two companies may share one.
    // The highest customer number is found through KUNDENR without reading the suppliers.
    t.def.indexes = {fieldIndex(u"Navn"_s), fieldIndex(u"Nr"_s, QString(), table::IndexUnique),
                     table::IndexDef{u"KUNDENR"_s, {u"Kunde"_s, u"Nr"_s}, 0}};
    t.def.defaultIndex = u"Navn"_s;
    // Deleting a company asks its own question with the company's name (a company rule), not the shared one.
    return t;
}

TableSpec kontaktTable()
{
    TableSpec t;
    t.def.name = u"Kontakt"_s;
    t.def.fields = {
        int32(u"Nr"_s).hidden(),
        text(u"Kontakt"_s, 30).width(25),
        text(u"Telefon"_s, 15).width(11),
        text(u"Mobil"_s, 15).width(11),
        text(u"Telefax"_s, 15).width(11),
        text(u"E-mail"_s, 50).label(u"E-post / URL"_s).width(25),
        text(u"Avdeling"_s, 30).width(25),
        text(u"Stilling"_s, 30).width(25),
        text(u"Landkode"_s, 9),
        text(u"Privat"_s, 15).width(11),
        text(u"Data"_s, 15).width(11).hidden(),
        text(u"ISDN"_s, 15).label(u"ISDN pålogging"_s).width(11),
        text(u"Teletype"_s, 20).hidden(),
    };
    t.def.indexes = {fieldIndex(u"NR"_s, u"Nr"_s)};
    t.def.defaultIndex = u"NR"_s;
    t.master = {u"Lever"_s, {u"Nr"_s}, {u"Nr"_s}};
    t.deleteRule = true;
    return t;
}

} // namespace tav::catalogue
