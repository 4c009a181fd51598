/*
 * Builds the definitions of the PROSJEKT and SYSTEMER tables as plain values. Each function fills
 * a fresh TableSpec with the field list, the indexes, the default index and the delete rule, and
 * returns it by value, so calls share nothing. The two tables meet in PROSJEKTNR, a number field
 * in both, but neither declares a master link; code that wants the parts of one project has to
 * select them by that number itself.
 */
#include "projecttables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

TableSpec prosjektTable()
{
    TableSpec t;
    t.def.name = u"PROSJEKT"_s;
    t.def.fields = {
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s),
        text(u"PROSNAVN"_s, 40).label(u"prosjekt navn"_s),
        number(u"NR"_s).label(u"nr."_s),
        text(u"NAVN"_s, 30).label(u"navn"_s),
        memo(u"NOTAT"_s).hidden(),
        text(u"ADRESSE"_s, 30).label(u"adresse"_s),
        text(u"POSTNR"_s, 6).label(u"postnr."_s),
        text(u"POSTADR"_s, 25).label(u"post sted"_s),
        text(u"TELEFON"_s, 11).label(u"telefon"_s),
        text(u"TELEFAX"_s, 11).label(u"telefax"_s),
        text(u"MOBIL"_s, 11).label(u"mobiltlf."_s),
        number(u"KONTONR"_s).label(u"kontonr."_s),
        number(u"SUMVARER"_s).label(u"sum vare"_s),
        number(u"SUMARBEID"_s).label(u"sum arbeid"_s),
        number(u"SUMTIMER"_s).label(u"sum timer"_s),
        number(u"TIMEPRIS"_s).label(u"timepris"_s),
        number(u"SUMFAKTURA"_s).label(u"sum faktura"_s),
        number(u"SUMDIVERSE"_s).label(u"sum diverse"_s),
        number(u"FORTJENEST"_s).label(u"fortjeneste"_s),
        number(u"KOSTPRIS"_s).label(u"kostpris"_s),
        number(u"UTFAKTURER"_s).label(u"utfakturert"_s),
        number(u"INNBETALT"_s).label(u"innbetalt"_s),
        number(u"CALTIMER"_s).label(u"kalk. timer"_s),
        number(u"CALVARER"_s).label(u"kalk. vare"_s),
        number(u"CALTIMEPRI"_s).label(u"kalk. timepris"_s),
        number(u"CALFAKTURA"_s).label(u"kalk. faktura"_s),
        number(u"CALFORTJEN"_s),
        number(u"CALARBEID"_s),
        number(u"REST"_s),
        dateTime(u"DATOSTART"_s),
        dateTime(u"DATOSLUTT"_s),
        text(u"ANSVARLIG"_s, 30),
        text(u"INITIALER"_s, 6),
        text(u"TEGNEFIL"_s, 79),
        text(u"RORFIL"_s, 79),
        int16(u"TYPE"_s),
        int16(u"TYPE2"_s),
        text(u"TEKSTTYPE"_s, 40),
    };
    // The index is named after its field, and defaultIndex below refers to it by that string
    // alone, so renaming the field means changing all three places together.
    t.def.indexes = {fieldIndex(u"PROSJEKTNR"_s)};
    t.def.defaultIndex = u"PROSJEKTNR"_s;
    t.deleteRule = true;
    return t;
}

TableSpec systemerTable()
{
    TableSpec t;
    t.def.name = u"SYSTEMER"_s;
    // Estimates and actual figures sit in pairs that differ by the prefix CAL: CALARBEID is
    // labelled "beregnet timer" and ARBEID "timer", and the same goes for VARER, INNFAKT, DIVERSE
    // and UTFAKT. A new figure of this kind needs both fields.
    t.def.fields = {
        number(u"SYSTEMNR"_s).label(u"del"_s),
        text(u"TEKST"_s, 40).label(u"tekst"_s),
        dateTime(u"STARTDATO"_s).label(u"startdato"_s),
        dateTime(u"SLUTTDATO"_s).label(u"sluttdato"_s),
        text(u"TEKST2"_s, 40).hidden(),
        number(u"CALARBEID"_s).label(u"beregnet timer"_s),
        number(u"ARBEID"_s).label(u"timer"_s),
        number(u"CALVARER"_s).label(u"beregnet varer"_s),
        number(u"VARER"_s).label(u"varer"_s),
        text(u"ANSVARLIG"_s, 4).label(u"ansvarlig"_s),
        int16(u"TIMETYPE2"_s).hidden(),
        boolean(u"EKSTERN"_s).hidden(),
        int16(u"TYPE"_s).hidden(),
        number(u"RESERVENR"_s).hidden(),
        memo(u"MEMO"_s).hidden(),
        number(u"CALINNFAKT"_s).label(u"beregnet faktura inn"_s),
        number(u"INNFAKT"_s).label(u"faktura inn"_s),
        number(u"CALDIVERSE"_s).label(u"beregnet diverse"_s),
        number(u"DIVERSE"_s).label(u"diverse"_s),
        number(u"CALUTFAKT"_s).label(u"beregnet utfakturert"_s),
        number(u"UTFAKT"_s).label(u"utfakturert"_s),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s),
    };
    // Many parts can carry the same PROSJEKTNR, so that index must not be made unique. As the
    // default it keeps the parts of a project together, but it does not fix their order within the
    // project, since SYSTEMNR is in an index of its own.
    t.def.indexes = {fieldIndex(u"PROSJEKTNR"_s), fieldIndex(u"SYSTEMNR"_s), fieldIndex(u"TEKST"_s)};
    t.def.defaultIndex = u"PROSJEKTNR"_s;
    t.deleteRule = true;
    return t;
}

} // namespace tav::catalogue
