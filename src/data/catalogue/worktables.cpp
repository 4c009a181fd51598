/*
 * Builds the definitions of the tables for daily work: hours, driving, travel claims with their
 * expenses, documents and pictures. Each function returns a fresh TableSpec by value. Most of
 * these records carry PROSJEKTNR and SYSTEMNR, which place them under a project and one of its
 * parts, and INITIALER for the employee. Only travel claims and expenses are joined by a master
 * link, through REGNR, so both tables must keep that field with the same type.
 */
#include "worktables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

// The hour records are the most heavily indexed table here, since they are looked up by date,
// employee, job, project, part, text and equipment.
TableSpec timerTable()
{
    const QString ja = u"Ja"_s;
    const QString nei = u"Nei"_s;
    TableSpec t;
    t.def.name = u"TIMER"_s;
    // KODE is a calculated field: it leads the list for display but has no place in storedOrder.
    // The label is what tells OVERTID_10 apart, as it reads "100%" and not 10. TIMER is both the
    // table's name and a field in it.
    t.def.fields = {
        calculated(u"KODE"_s, 20).label(u" "_s).width(3),
        dateTime(u"DATO"_s).label(u"dato"_s).width(10),
        text(u"FRA"_s, 5).label(u"fra"_s),
        text(u"TIL"_s, 5).label(u"til"_s),
        text(u"TEKST"_s, 40).label(u"tekst"_s),
        text(u"INITIALER"_s, 4).label(u"initialer"_s),
        number(u"TIMER"_s).label(u"timer"_s).width(7),
        number(u"OVERTID_50"_s).label(u"50%"_s).width(7),
        number(u"OVERTID_10"_s).label(u"100%"_s).width(7),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s),
        number(u"SYSTEMNR"_s).label(u"ordre/del"_s).width(8),
        number(u"UTSTYRNR"_s).label(u"utstyrnr."_s),
        number(u"UTSTYRDEL"_s).label(u"utstyrdel"_s),
        number(u"JOBB"_s).label(u"jobb"_s).width(6),
        memo(u"NOTAT"_s).label(u"notat"_s).hidden(),
        int16(u"TYPE"_s).width(4),
        number(u"KOSTNAD_AR"_s).hidden(),
        number(u"KOSTNAD_VA"_s).hidden(),
        number(u"REG_NR"_s).label(u"firmanr"_s).hidden(),
        boolean(u"AVLEST"_s).label(u"avlest"_s).shownAs(ja, nei),
        int16(u"TIMETYPE2"_s).label(u"avdeling"_s),
        boolean(u"PRIORITERT"_s).label(u"prioritert"_s).shownAs(ja, nei),
        boolean(u"UTFORT"_s).label(u"utført"_s).shownAs(ja, u"nei"_s),
        boolean(u"RUTINE"_s).label(u"rutine"_s).shownAs(ja, nei),
        boolean(u"EKSTERN"_s).label(u"borte"_s).shownAs(ja, nei),
        boolean(u"KunKalender"_s).hidden(),
        int32(u"DokumentNr"_s).hidden(),
        int32(u"Vedlegg"_s).hidden(),
        int32(u"Leverandor"_s).hidden(),
        text(u"Initialer2"_s, 4).hidden(),
        number(u"Farge"_s).hidden(),
        int32(u"JournalNr"_s).hidden(),
        int32(u"rInt"_s).hidden(),
        boolean(u"rBool"_s).hidden(),
        number(u"rDoubl"_s).hidden(),
        dateTime(u"RealTime"_s).hidden(),
    };
    // Holds 35 names against 36 fields above, the difference being the calculated KODE. UTSTYRDEL
    // also moves: it follows UTSTYRNR in the field list but AVLEST here. A new stored field has to
    // be added to both lists, a new calculated one only to the first.
    t.def.storedOrder = {
        u"DATO"_s,        u"FRA"_s,        u"TIL"_s,        u"TEKST"_s,      u"INITIALER"_s,  u"TIMER"_s,
        u"OVERTID_50"_s,  u"OVERTID_10"_s, u"PROSJEKTNR"_s, u"SYSTEMNR"_s,   u"UTSTYRNR"_s,   u"JOBB"_s,
        u"NOTAT"_s,       u"TYPE"_s,       u"KOSTNAD_AR"_s, u"KOSTNAD_VA"_s, u"REG_NR"_s,     u"AVLEST"_s,
        u"UTSTYRDEL"_s,   u"TIMETYPE2"_s,  u"PRIORITERT"_s, u"UTFORT"_s,     u"RUTINE"_s,     u"EKSTERN"_s,
        u"KunKalender"_s, u"DokumentNr"_s, u"Vedlegg"_s,    u"Leverandor"_s, u"Initialer2"_s, u"Farge"_s,
        u"JournalNr"_s,   u"rInt"_s,       u"rBool"_s,      u"rDoubl"_s,     u"RealTime"_s,
    };
    // The last index, PROSJEKTDEL, covers PROSJEKTNR, SYSTEMNR and DATO. The records of one
    // project then come part by part, and by date within each part: part 1 of 3 May, part 1 of 9
    // May, part 2 of 2 May. The date passed in has to follow the default index, so a change of
    // default means changing this argument as well.
    t.def.indexes = {fieldIndex(u"DATO"_s),       fieldIndex(u"INITIALER"_s),   fieldIndex(u"JOBB"_s),
                     fieldIndex(u"PROSJEKTNR"_s), fieldIndex(u"SYSTEMNR"_s),    fieldIndex(u"TEKST"_s),
                     fieldIndex(u"UTSTYRNR"_s),   projectPartIndex({u"DATO"_s})};
    t.def.defaultIndex = u"DATO"_s;
    t.deleteRule = true;
    return t;
}

// No index and no default index are declared for this table.
TableSpec kmTable()
{
    const QString ja = u"Ja"_s;
    const QString nei = u"Nei"_s;
    TableSpec t;
    t.def.name = u"KM"_s;
    // The place names hold 50 characters but are displayed 25 wide, so a long one can be cut in a
    // list and still be stored whole. KMTOTAL is an ordinary stored number; nothing in this
    // definition derives it from KMSTART and KMSLUTT, so the code that writes a record has to keep
    // the three in step.
    t.def.fields = {
        dateTime(u"DATO"_s).label(u"dato"_s),
        text(u"REISEFRA"_s, 50).label(u"fra"_s).width(25),
        text(u"REISETIL"_s, 50).label(u"til"_s).width(25),
        number(u"KMSTART"_s).label(u"km. start"_s).width(8),
        number(u"KMSLUTT"_s).label(u"km. slutt"_s).width(8),
        number(u"KMTOTAL"_s).label(u"total km"_s),
        int16(u"TYPEBIL"_s).label(u"bil type"_s).width(2),
        int16(u"PASSASJERE"_s).label(u"passasjerer"_s),
        boolean(u"HENGER"_s).label(u"henger"_s).shownAs(ja, nei),
        boolean(u"SKOGSVEI"_s).label(u"skogsvei"_s).shownAs(ja, nei),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s),
        number(u"SYSTEMNR"_s).label(u"ordrenr."_s),
        text(u"INITIALER"_s, 4).label(u"initialer"_s),
        boolean(u"AVLEST"_s).label(u"avlest"_s).shownAs(ja, nei),
        boolean(u"UTSTYRFRAK"_s).label(u"utstyr frakt"_s),
        int16(u"TIMETYPE2"_s).label(u"avdeling"_s),
        boolean(u"BELASTKUND"_s).label(u"belast kunde"_s).shownAs(ja, nei),
        number(u"NR"_s).label(u"nr."_s).width(8),
        text(u"NAVN"_s, 30).label(u"navn"_s).width(25),
        memo(u"NOTAT"_s).hidden(),
    };
    t.deleteRule = true;
    return t;
}

// The travel claim, and the master of the UTLEGG records that carry its REGNR.
TableSpec reiserTable()
{
    const QString ja = u"Ja"_s;
    const QString nei = u"Nei"_s;
    TableSpec t;
    t.def.name = u"REISER"_s;
    // The sums are ordinary stored fields, with money() setting how they are shown. SUMUTGIFT is
    // not derived from the UTLEGG records by this definition, so code that changes an expense has
    // to see to the total itself.
    t.def.fields = {
        number(u"REGNR"_s).label(u"nr."_s),
        text(u"INITIALER"_s, 4).label(u"initialer"_s),
        dateTime(u"FRADATO"_s).label(u"fra dato"_s),
        text(u"FRATID"_s, 5).label(u"fra tid"_s),
        dateTime(u"TILDATO"_s).label(u"til dato"_s),
        text(u"TILTID"_s, 5).label(u"til tid"_s),
        text(u"REISERUTE"_s, 50).label(u"reiserute"_s),
        number(u"NR"_s).label(u"nr"_s),
        text(u"NAVN"_s, 40).label(u"navn"_s),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s),
        number(u"SYSTEMNR"_s).label(u"ordre/del"_s),
        boolean(u"AVLEST"_s).label(u"avlest"_s).shownAs(ja, nei),
        text(u"FORMAAL"_s, 50).label(u"formål"_s),
        int16(u"LANDKODE"_s).label(u"landkode"_s),
        int16(u"AVDELING"_s).label(u"avdeling"_s),
        int16(u"TYPE"_s).label(u"type"_s),
        number(u"SUMUTGIFT"_s).label(u"sum utgifter"_s).money(),
        number(u"PREBETALT"_s).label(u"betalt"_s).money(),
        number(u"FORSKUDD"_s).label(u"forskudd"_s).money(),
        number(u"RETUR"_s).label(u"retur"_s).money(),
        number(u"TILGODE"_s).label(u"tilgode"_s).money(),
        boolean(u"UTBETALT"_s).label(u"utbetalt"_s).shownAs(ja, nei),
        number(u"DIVERSESUM"_s).label(u"diversesum"_s).money(),
        memo(u"NOTAT"_s).hidden(),
    };
    // Claim numbers are handed out by the first save; the unique index makes two PCs that race for one
    // number collide in the database instead of sharing it (the expense lines hang on this number).
    t.def.indexes = {fieldIndex(u"REGNR"_s, QString(), table::IndexUnique)};
    // No default index is set, although REGNR has one, so a reader that needs the claims in number
    // order must ask for that index.
    t.deleteRule = true;
    return t;
}

TableSpec utleggTable()
{
    const QString ja = u"Ja"_s;
    const QString nei = u"Nei"_s;
    TableSpec t;
    t.def.name = u"UTLEGG"_s;
    // The fields that repeat the claim's own data, such as INITIALER, PROSJEKTNR and NAVN, are
    // hidden here. The link below fills in REGNR only, so these copies have to be written by the
    // code that saves the expense.
    t.def.fields = {
        number(u"REGNR"_s).label(u"nr."_s),
        text(u"INITIALER"_s, 4).label(u"initialer"_s).hidden(),
        int16(u"TYPEUTLEGG"_s).label(u"type utlegg"_s),
        number(u"SUM"_s).label(u"sum"_s).money(),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s).hidden(),
        number(u"SYSTEMNR"_s).label(u"ordre/del"_s).hidden(),
        boolean(u"UTBETALT"_s).label(u"utbetalt"_s).hidden().shownAs(ja, nei),
        text(u"TEKST"_s, 80).label(u"tekst"_s).width(60),
        boolean(u"AVLEST"_s).label(u"avlest"_s).hidden().shownAs(ja, nei),
        number(u"NR"_s).label(u"nr."_s).hidden(),
        text(u"NAVN"_s, 40).label(u"navn"_s).hidden(),
    };
    // A claim can have many expenses, so REGNR is a plain index here, while in REISER it is
    // unique.
    t.def.indexes = {fieldIndex(u"REGNR"_s)};
    t.def.defaultIndex = u"REGNR"_s;
    // With claim 57 current, only expenses with REGNR 57 are shown, and a new one is given 57. No
    // delete rule is set, so unlike the other tables in this group an expense is deleted without
    // the question being asked.
    t.master = {u"REISER"_s, {u"REGNR"_s}, {u"REGNR"_s}};
    return t;
}

TableSpec dokumentTable()
{
    TableSpec t;
    t.def.name = u"DOKUMENT"_s;
    // DOKUMENT is also the name of a field, with room for 254 characters but displayed 40 wide.
    // NR, TYPE and NOTAT are hidden.
    t.def.fields = {
        dateTime(u"DATO"_s).label(u"dato"_s),
        number(u"NR"_s).label(u"nr."_s).hidden(),
        text(u"INITIALER"_s, 4).label(u"initialer"_s),
        text(u"TEKST"_s, 80).label(u"tekst"_s).width(40),
        text(u"DOKUMENT"_s, 254).label(u"dokument"_s).width(40),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s),
        number(u"SYSTEMNR"_s).label(u"ordre/del"_s),
        number(u"UTSTYRNR"_s).label(u"utstyrnr."_s),
        number(u"UTSTYRDEL"_s).label(u"utstyrdel"_s),
        number(u"JOBB"_s).label(u"jobb"_s),
        text(u"EMNE"_s, 128).label(u"emne"_s),
        number(u"TYPE"_s).label(u"type"_s).hidden(),
        memo(u"NOTAT"_s).hidden(),
        text(u"NAVN"_s, 40).label(u"navn"_s),
    };
    t.deleteRule = true;
    return t;
}

// Pictures are stored in the record itself, in the field bilde, which is hidden together with
// indeks, notat and the two reserve fields.
TableSpec bilderTable()
{
    TableSpec t;
    t.def.name = u"bilder"_s;
    // The field names are in lower case, apart from Tekst, while the other work tables write
    // prosjektnr and its like in capitals. A case-sensitive comparison of names across the tables
    // would therefore miss them.
    t.def.fields = {
        int32(u"indeks"_s).hidden(),
        number(u"prosjektnr"_s),
        number(u"systemnr"_s).width(8),
        number(u"utstyrnr"_s).width(8),
        number(u"utstyrdel"_s).width(8),
        number(u"nr"_s).width(8),
        number(u"jobb"_s).width(6),
        text(u"initialer"_s, 4),
        text(u"Tekst"_s, 127).label(u"tekst"_s).width(50),
        number(u"reserve"_s).hidden(),
        picture(u"bilde"_s).hidden(),
        memo(u"notat"_s).hidden(),
        boolean(u"strekk"_s).shownAs(u"ja"_s, u"nei"_s),
        number(u"posteringnr"_s),
        number(u"regnr"_s),
        number(u"reserve2"_s).hidden(),
    };
    t.deleteRule = true;
    return t;
}

} // namespace tav::catalogue
