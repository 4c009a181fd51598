/*
 * Describes the goods register, its table of extra product data, the goods withdrawals and the
 * shop sales. Each function builds its TableSpec from nothing and returns it, so a change to one
 * leaves the others as they are. Varer2 hangs on Varer through a master link on the product
 * number, while the remaining two name no master. All four turn on the delete rule.
 */
#include "goodstables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

// Most of the numeric fields carry a display format, and the amounts add money() on top; format
// and money fill separate members, so one does not replace the other. InklMva and LeverInnpris,
// for example, have the format without the money mark.
TableSpec varerTable()
{
    // The shared two-decimal format. Changing it changes every field that uses f2; Variabel stands
    // apart with three decimals of its own.
    const QString f2 = u"0.00"_s;
    TableSpec t;
    t.def.name = u"Varer"_s;
    t.def.fields = {
        text(u"Varenr"_s, 20).label(u"varenr."_s).width(12),
        text(u"LeverVarenr"_s, 20).label(u"lev. varenr."_s).hidden(),
        text(u"Tekst"_s, 40).label(u"tekst"_s),
        text(u"Spesifikasjon"_s, 20).hidden(),
        int32(u"Levernr"_s).hidden(),
        text(u"LeverNavn"_s, 30).label(u"lev. navn"_s).hidden(),
        number(u"Innpris"_s).label(u"innpris"_s).hidden().format(f2).money(),
        number(u"Rabatt"_s).label(u"rabatt"_s).hidden().format(f2),
        number(u"Fraktpris"_s).label(u"frakt"_s).hidden().format(f2).money(),
        number(u"Direktekost"_s).label(u"dir. kost."_s).hidden().format(f2).money(),
        number(u"Kostpris"_s).label(u"kostpris"_s).format(f2).money(),
        number(u"PaaLager"_s).label(u"på lager"_s).format(f2),
        text(u"Enhet"_s, 3),
        number(u"Utpris"_s).label(u"utpris"_s).format(f2).money(),
        number(u"Paaslag"_s).label(u"påslag"_s).format(f2),
        boolean(u"PaaslagProsent"_s).label(u"påslag %"_s).hidden(),
        number(u"MvaSum"_s).hidden().format(f2).money(),
        number(u"InklMva"_s).hidden().format(f2),
        number(u"Minimum"_s).hidden().format(f2),
        number(u"Iordre"_s).hidden().format(f2),
        text(u"Posisjon"_s, 8).hidden(),
        text(u"Gruppe"_s, 8).hidden(),
        dateTime(u"SistInn"_s).hidden(),
        dateTime(u"SistUt"_s).hidden(),
        dateTime(u"SistBestillt"_s).hidden(),
        number(u"LeverInnpris"_s).hidden().format(f2),
        number(u"LeverKostpris"_s).hidden().format(f2),
        number(u"LeverUtpris"_s).hidden().format(f2),
        number(u"LeverPaalager"_s).hidden().format(f2),
        text(u"LeverEnhet"_s, 3).hidden(),
        number(u"Variabel"_s).hidden().format(u"0.000"_s),
        memo(u"Notat"_s).hidden(),
        boolean(u"Arbeid"_s).hidden(),
        boolean(u"Egenproduksjon"_s).hidden(),
        int16(u"Avdeling"_s).hidden(),
        boolean(u"ToEnheter"_s).hidden(),
        boolean(u"IBestilling"_s).hidden(),
        number(u"Bestillt"_s).hidden().format(f2),
        int32(u"Flagg"_s).hidden(),
        text(u"Interntekst"_s, 40).label(u"merknad"_s),
    };
    // The register opens ordered by product number; the window also sorts by text and last issue.
    t.def.indexes = {fieldIndex(u"VARENR"_s, u"Varenr"_s), fieldIndex(u"TEKST"_s, u"Tekst"_s),
                     fieldIndex(u"SISTUT"_s, u"SistUt"_s)};
    // This is the name of the index, not of the field: the index is VARENR and the field behind it
    // Varenr. Renaming the index means changing both places.
    t.def.defaultIndex = u"VARENR"_s;
    t.deleteRule = true;
    // Paaslag has two formats: f2 in its field definition for display, and this one in
    // editFormats. The entry is found by the field's name, so renaming the field means changing
    // the key too.
    t.editFormats.insert(u"Paaslag"_s, u"####.##"_s);
    return t;
}

// The list reads from left to right, two fields to a line, and that is the order of the columns.
TableSpec varer2Table()
{
    TableSpec t;
    t.def.name = u"Varer2"_s;
    t.def.fields = {
        text(u"Varenr"_s, 20),   number(u"Vekt"_s).format(u"0.00"_s),
        number(u"Volum"_s),      number(u"Lengde"_s),
        number(u"Bredde"_s),     number(u"Høyde"_s),
        picture(u"Bilde"_s),     text(u"Tegningsfil"_s, 255),
        text(u"Mappe"_s, 255),   int32(u"VendorID"_s),
        int32(u"VendorNR"_s),    int32(u"KomponentID"_s),
        int32(u"KomponentNR"_s), text(u"Standard"_s, 50),
    };
    // The index covers the field that the master link matches on. It is not marked unique, so the
    // description itself does not limit a product to one row here.
    t.def.indexes = {fieldIndex(u"Varenr"_s)};
    t.def.defaultIndex = u"Varenr"_s;
    // The same field name stands on both sides of the link, and Varenr is a text of 20 in both
    // tables, so a product number from Varer fits here uncut. Keep the two sizes equal.
    t.master = {u"Varer"_s, {u"Varenr"_s}, {u"Varenr"_s}};
    t.deleteRule = true;
    return t;
}

TableSpec vareutakTable()
{
    // These texts are in capitals, unlike the Ja and Nei of stdjobbTable. TILLEGG and AVLEST share
    // them.
    const QString ja = u"JA"_s;
    const QString nei = u"NEI"_s;
    TableSpec t;
    t.def.name = u"VAREUTAK"_s;
    // Take care with the labels: SUM is labelled pris and TOTAL is labelled sum, so the heading
    // sum belongs to TOTAL. Of the two booleans only AVLEST has a default value, false, which is
    // shown as NEI.
    t.def.fields = {
        dateTime(u"DATO"_s).label(u"dato"_s),
        text(u"VARENR"_s, 12).label(u"varenr."_s),
        text(u"TEKST2"_s, 40).hidden(),
        number(u"SUM"_s).label(u"pris"_s).money(),
        number(u"ANTALL"_s).label(u"antall"_s).width(5),
        text(u"ENHET"_s, 3).label(u"enhet"_s).width(3),
        number(u"TOTAL"_s).label(u"sum"_s).width(12).money(),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s).width(8),
        number(u"SYSTEMNR"_s).label(u"ordre /del"_s).width(8),
        number(u"UTSTYRNR"_s).label(u"utstyrnr."_s).width(8),
        number(u"UTSTYRDEL"_s).label(u"utstyrdel"_s).width(4),
        number(u"JOBB"_s).label(u"jobb"_s).width(4),
        boolean(u"TILLEGG"_s).label(u"tillegg"_s).shownAs(ja, nei),
        boolean(u"AVLEST"_s).label(u"avlest"_s).defaultValue(false).shownAs(ja, nei),
        int16(u"TIMETYPE2"_s).label(u"avdeling"_s).width(3),
        text(u"TEKST1"_s, 40).label(u"tekst"_s),
    };
    // Several indexes but no default index: the table names no opening order, and DATO standing
    // first does not make it one.
    t.def.indexes = {fieldIndex(u"DATO"_s),      fieldIndex(u"PROSJEKTNR"_s), fieldIndex(u"SYSTEMNR"_s),
                     fieldIndex(u"TIMETYPE2"_s), fieldIndex(u"UTSTYRNR"_s),   fieldIndex(u"VARENR"_s),
                     projectPartIndex()};
    t.deleteRule = true;
    return t;
}

// Transnr, Dato, Pris and Antall are required, but Sum is not. Code reading a sale must therefore
// allow for an empty Sum, even though both price and quantity are there. The table declares no
// index, so it gives no order of its own, not even by Transnr.
TableSpec butikkTable()
{
    TableSpec t;
    t.def.name = u"butikk"_s;
    t.def.fields = {
        int32(u"Transnr"_s).required(),
        dateTime(u"Dato"_s).required(),
        text(u"Varenr"_s, 20),
        text(u"Tekst"_s, 40),
        number(u"Pris"_s).required(),
        number(u"Antall"_s).required(),
        text(u"Enhet"_s, 4),
        number(u"Sum"_s),
        int32(u"BetalType"_s),
        int32(u"Avdeling"_s),
        text(u"INITIALER"_s, 4),
    };
    t.deleteRule = true;
    return t;
}

} // namespace tav::catalogue
