/*
 * Builds the definition of the Ansatt table, one record for each employee. The field list and
 * storedOrder name the same 47 fields in two different orders, so a field added to one has to be
 * added to the other. The spec also carries the index on INITIALER, the delete rule and an edit
 * mask, and is returned by value.
 */
#include "stafftables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

TableSpec ansattTable()
{
    TableSpec t;
    t.def.name = u"Ansatt"_s;
    // Only INITIALER, NAVN, EPOST and FIRMTLF are not marked hidden; a new personal field needs
    // hidden() if it is to stay out of view like the rest. INITIALER is 4 characters wide, the
    // same as the INITIALER fields of the work tables, so the widths have to change together.
    t.def.fields = {
        text(u"INITIALER"_s, 4).label(u"initialer"_s),
        text(u"NR"_s, 6).hidden(),
        text(u"NAVN"_s, 25).label(u"navn"_s),
        text(u"ADR"_s, 30).hidden(),
        text(u"POSTNR"_s, 4).hidden(),
        text(u"POSTSTED"_s, 25).hidden(),
        text(u"TELEFON"_s, 12).hidden(),
        text(u"MOBIL"_s, 12).hidden(),
        text(u"LINJE"_s, 12).hidden(),
        text(u"STILLING"_s, 40).hidden(),
        number(u"TIMELONN"_s).hidden(),
        number(u"SKATTOVERT"_s).hidden(),
        text(u"KONTO"_s, 15).hidden(),
        text(u"FAMILIE"_s, 30).hidden(),
        dateTime(u"START"_s).hidden(),
        dateTime(u"SLUTT"_s).hidden(),
        memo(u"NOTAT"_s).hidden(),
        int16(u"KJELEDRESS"_s).hidden(),
        int16(u"TERMODRESS"_s).hidden(),
        int16(u"BUKSE"_s).hidden(),
        int16(u"JAKKE"_s).hidden(),
        int16(u"SKO"_s).hidden(),
        int16(u"STOVLER"_s).hidden(),
        boolean(u"FASTANSATT"_s).hidden(),
        number(u"FASTLONN"_s).hidden(),
        boolean(u"STYREMEDLE"_s).hidden(),
        text(u"SKATTABELL"_s, 20).hidden(),
        int16(u"GRADERING"_s).hidden(),
        boolean(u"FASTLONNET"_s).hidden(),
        text(u"FAMILETLF"_s, 12).hidden(),
        text(u"EPOST"_s, 71).label(u"epost"_s).width(50),
        picture(u"BILDE"_s).hidden(),
        int32(u"PERSONNR"_s).label(u"personnr."_s).hidden(),
        text(u"BRUKERNAVN"_s, 30).hidden(),
        text(u"GRUPPE"_s, 30).hidden(),
        text(u"SERVER"_s, 70).hidden(),
        text(u"SERVERIP"_s, 15).hidden(),
        text(u"HJEMMEMAPPE"_s, 70).hidden(),
        text(u"PCNAVN"_s, 70).hidden(),
        text(u"PCIP"_s, 15).hidden(),
        text(u"PCMAC"_s, 17).hidden(),
        text(u"PASSORD"_s, 20).hidden(),
        int32(u"UID"_s).hidden(),
        int32(u"GID"_s).hidden(),
        text(u"PASSKRYPT"_s, 80).hidden(),
        number(u"UTSTYRNT"_s).hidden(),
        text(u"FIRMTLF"_s, 12),
    };
    // The only difference from the field list is the place of INITIALER: first there, but
    // seventeenth here, between NOTAT and KJELEDRESS.
    t.def.storedOrder = {
        u"NR"_s,         u"NAVN"_s,        u"ADR"_s,        u"POSTNR"_s,     u"POSTSTED"_s,   u"TELEFON"_s,
        u"MOBIL"_s,      u"LINJE"_s,       u"STILLING"_s,   u"TIMELONN"_s,   u"SKATTOVERT"_s, u"KONTO"_s,
        u"FAMILIE"_s,    u"START"_s,       u"SLUTT"_s,      u"NOTAT"_s,      u"INITIALER"_s,  u"KJELEDRESS"_s,
        u"TERMODRESS"_s, u"BUKSE"_s,       u"JAKKE"_s,      u"SKO"_s,        u"STOVLER"_s,    u"FASTANSATT"_s,
        u"FASTLONN"_s,   u"STYREMEDLE"_s,  u"SKATTABELL"_s, u"GRADERING"_s,  u"FASTLONNET"_s, u"FAMILETLF"_s,
        u"EPOST"_s,      u"BILDE"_s,       u"PERSONNR"_s,   u"BRUKERNAVN"_s, u"GRUPPE"_s,     u"SERVER"_s,
        u"SERVERIP"_s,   u"HJEMMEMAPPE"_s, u"PCNAVN"_s,     u"PCIP"_s,       u"PCMAC"_s,      u"PASSORD"_s,
        u"UID"_s,        u"GID"_s,         u"PASSKRYPT"_s,  u"UTSTYRNT"_s,   u"FIRMTLF"_s,
    };
    t.def.indexes = {fieldIndex(u"INITIALER"_s)};
    t.def.defaultIndex = u"INITIALER"_s;
    t.deleteRule = true;
    // The mask is found by field name, and QMap keys are case sensitive, so the key must be
    // spelled exactly like the field. Six pairs and five dashes make 17 characters, the width
    // given to PCMAC above.
    t.editMasks.insert(u"PCMAC"_s, u"AA-AA-AA-AA-AA-AA;0;_"_s);
    return t;
}

} // namespace tav::catalogue
