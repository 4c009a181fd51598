/*
 * Describes the equipment register, its standard jobs and the cable register as table definitions,
 * built the same way by three independent functions. UTSTYRNR appears in all of them as a Float
 * field, which lets a job or a cable row be matched to its equipment; a change of type in one
 * table has to be made in the others as well. The tables differ in how they are ordered: one has a
 * default index, one has indexes without a default, and one declares no index.
 */
#include "equipmenttables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

// The fields fall into three groups. Those up to PRIS carry labels, those from RESERVEDEL to
// PRI_MIN are hidden, and those from ARB_ROR onwards have neither label nor hidden mark. A new
// field placed among the last group is therefore not hidden unless it says so itself.
TableSpec utstyrTable()
{
    TableSpec t;
    t.def.name = u"Utstyr"_s;
    // UTSTYRNR is a Float like the other numbers, but alignLeft sets its alignment explicitly.
    // LINKDEL has both a label and the hidden mark; the two settings do not affect each other.
    t.def.fields = {
        number(u"UTSTYRNR"_s).label(u"utstyrnr."_s).alignLeft(),
        number(u"LINKUTSTYR"_s).label(u"tilhører"_s).width(8),
        number(u"LINKDEL"_s).label(u"del"_s).width(5).hidden(),
        text(u"KOMPONENT"_s, 40).label(u"navn"_s),
        text(u"PLASSERING"_s, 40).label(u"plassering"_s),
        text(u"PRODUSENT"_s, 40).label(u"produsent"_s),
        number(u"NR"_s).label(u"lev. nr."_s),
        text(u"NAVN"_s, 30).label(u"leverandør"_s),
        dateTime(u"DATOKJOPT"_s).label(u"innkjøpt"_s),
        dateTime(u"DATOINST"_s).label(u"installert"_s),
        dateTime(u"DATORATE"_s).label(u"dato"_s),
        number(u"TIMERATE"_s).label(u"timerate"_s),
        number(u"PRIS"_s).label(u"pris"_s).money(),
        text(u"RESERVEDEL"_s, 60).hidden(),
        int16(u"PRIORITET"_s).hidden(),
        number(u"KONTONR"_s).hidden(),
        boolean(u"ARB_MEK"_s).hidden(),
        boolean(u"ARB_ELEK"_s).hidden(),
        boolean(u"ARB_AUTOM"_s).hidden(),
        boolean(u"ARB_ELTROC"_s).hidden(),
        boolean(u"UTENDORS"_s).hidden(),
        boolean(u"SERVICEAVT"_s).hidden(),
        memo(u"NOTAT"_s).hidden(),
        boolean(u"PRI_MAX"_s).hidden(),
        boolean(u"PRI_MED"_s).hidden(),
        boolean(u"PRI_MIN"_s).hidden(),
        boolean(u"ARB_ROR"_s),
        boolean(u"ARB_HYDRAU"_s),
        int16(u"UTSTYRTYPE"_s),
        int16(u"UTSTYRVARI"_s),
        number(u"STARTRATE"_s),
        text(u"TYPENR"_s, 40),
        text(u"SERIENR"_s, 40),
        text(u"VARENR"_s, 15),
        number(u"WATT"_s),
        number(u"FORBRUK"_s),
        number(u"SUMARBEID"_s),
        number(u"SUMVARER"_s),
        number(u"SUMFAKTURA"_s),
        number(u"SUMTIMER"_s),
        number(u"TIMEPRIS"_s),
    };
    // Only the equipment number is indexed. LINKUTSTYR, labelled tilhører, has no index of its own
    // here.
    t.def.indexes = {fieldIndex(u"UTSTYRNR"_s)};
    t.def.defaultIndex = u"UTSTYRNR"_s;
    t.deleteRule = true;
    return t;
}

// Declares neither indexes nor a default index, so this description promises no order of the jobs;
// code that needs them by JOBB or DATO must ask for that order itself.
TableSpec stdjobbTable()
{
    // The two texts are shared by PRIORITERT and RUTINE. UTFORT and EKSTERN are booleans as well
    // but are given no texts here.
    const QString ja = u"Ja"_s;
    const QString nei = u"Nei"_s;
    TableSpec t;
    t.def.name = u"STDJOBB"_s;
    // Labels and names can part ways: REG_NR is labelled intervall. Code must use the field name,
    // and a change of label leaves stored data alone.
    t.def.fields = {
        number(u"UTSTYRNR"_s).label(u"utstyrnr"_s).hidden(),
        number(u"JOBB"_s).label(u"jobb"_s),
        dateTime(u"DATO"_s).label(u"dato"_s),
        text(u"FRA"_s, 5).label(u"fra"_s),
        text(u"TIL"_s, 5).label(u"til"_s),
        text(u"TEKST"_s, 40).label(u"tekst"_s),
        text(u"INITIALER"_s, 4).label(u"initialer"_s),
        number(u"TIMER"_s).label(u"timer"_s),
        number(u"OVERTID_50"_s).hidden(),
        number(u"OVERTID_10"_s).hidden(),
        number(u"PROSJEKTNR"_s).hidden(),
        number(u"SYSTEMNR"_s).hidden(),
        memo(u"NOTAT"_s).hidden(),
        int16(u"TYPE"_s).hidden(),
        number(u"KOSTNAD_AR"_s).hidden(),
        number(u"KOSTNAD_VA"_s).hidden(),
        number(u"REG_NR"_s).label(u"intervall"_s),
        boolean(u"AVLEST"_s).hidden(),
        number(u"UTSTYRDEL"_s).hidden(),
        int16(u"TIMETYPE2"_s).hidden(),
        boolean(u"PRIORITERT"_s).label(u"prioritert"_s).shownAs(ja, nei),
        boolean(u"UTFORT"_s).label(u"utført"_s),
        boolean(u"RUTINE"_s).label(u"rutine"_s).shownAs(ja, nei),
        boolean(u"EKSTERN"_s).label(u"ekstern"_s),
    };
    t.deleteRule = true;
    return t;
}

// The fields are bare names, types and sizes, with no labels, widths or hidden marks. Many fields
// ending in NR are text, not numbers, so values compare character by character: cable number 10
// comes before 9. TYPENR, SORTERNR, UTSTYRNR and UTSTYRDEL are Float and compare by value.
TableSpec kabelTable()
{
    TableSpec t;
    t.def.name = u"KABEL"_s;
    t.def.fields = {
        text(u"SKAPNR"_s, 8),     text(u"KOMPNR"_s, 8),    text(u"KLEMME"_s, 8),    text(u"KLEMMTYPE"_s, 16),
        text(u"TEKST"_s, 40),     text(u"FARGE"_s, 20),    text(u"KABELNR"_s, 8),   text(u"KOMPTYPE"_s, 40),
        text(u"TILSKAPNR"_s, 8),  text(u"TILKOMPNR"_s, 8), text(u"TILKLEMME"_s, 8), text(u"TILKLEMTYP"_s, 16),
        text(u"SPENNING"_s, 8),   text(u"STROM"_s, 8),     text(u"STROMTYPE"_s, 6), text(u"POLARITET"_s, 2),
        text(u"BANDNR"_s, 4),     text(u"PARNR"_s, 4),     text(u"LEDERNR"_s, 8),   text(u"TVERRSNITT"_s, 8),
        text(u"KABELTYPE"_s, 30), text(u"PLSNR"_s, 8),     text(u"IR_NR"_s, 20),    text(u"PLSUTGANG"_s, 8),
        text(u"SORTERING"_s, 20), number(u"TYPENR"_s),     number(u"SORTERNR"_s),   text(u"KLEMTYPE"_s, 20),
        number(u"UTSTYRNR"_s),    number(u"UTSTYRDEL"_s),
    };
    // There are four indexes but no default index is named, so none of them is marked here as the
    // opening order.
    t.def.indexes = {fieldIndex(u"IR_NR"_s), fieldIndex(u"SORTERING"_s), fieldIndex(u"KABELNR"_s),
                     fieldIndex(u"UTSTYRNR"_s)};
    t.deleteRule = true;
    return t;
}

} // namespace tav::catalogue
