/*
 * Builds the definitions of the trade documents, the calculations and the complaints. Documents of
 * all four kinds share one header layout, and their lines share one field list with the
 * calculation lines, so a change in either place reaches several tables at once. The line builders
 * start from that common list, adjust single fields through findField() and then link the table to
 * its header by Nummer. What sets one table apart from its siblings is decided by comparing its
 * name.
 */
#include "tradetables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

namespace {

// Constructed during static initialisation, so the builders here must not be called from another
// file's static initialisers, where this string may not exist yet.
const QString kTwoDecimals = u"0.00"_s;

// The line fields shared by the trade document lines and the calculation lines.
std::vector<table::FieldDef> lineFields()
{
    // Vekt is left without a number format in this list because the tables differ on it: ov99,
    // iv99 and elemvare add two decimals afterwards, while tv99 and fv99 keep it as it is.
    const QString& f2 = kTwoDecimals;
    return {
        int32(u"Nummer"_s),
        text(u"Varenr"_s, 20),
        text(u"Varetekst"_s, 40),
        number(u"Pris"_s).format(f2),
        number(u"Antall"_s).format(f2),
        number(u"Rabatt"_s).format(f2),
        number(u"Totalpris"_s).format(f2),
        number(u"Kostpris"_s).format(f2),
        number(u"TotalKostpris"_s).format(f2),
        number(u"Fortjeneste"_s).format(f2),
        int16(u"TypeNr"_s),
        text(u"TypeChar"_s, 1),
        number(u"Ibestilling"_s).format(f2),
        number(u"Mottatt"_s).format(f2),
        number(u"Fakturert"_s).format(f2),
        text(u"Deltekst"_s, 20),
        boolean(u"Levert"_s),
        text(u"Status"_s, 20),
        dateTime(u"Dato"_s),
        text(u"Enhet"_s, 3),
        boolean(u"Ok"_s),
        number(u"Vekt"_s),
    };
}

// Gives access to a field already in the spec, so that a builder can change it in place. The match
// is exact, letter case included, and a name not found gives nullptr. The builders use the result
// without testing it, so they may only ask for names that lineFields() holds. The pointer refers
// into t.def.fields and must not be kept once that list is changed or the spec is gone.
table::FieldDef* findField(TableSpec& t, const QString& name)
{
    for (auto& f : t.def.fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

} // namespace

// Accepts any name and gives it the same layout. Only "f99" is treated differently, and that
// comparison is case sensitive: "F99" would get the ordinary delete rule.
TableSpec tradeHeaderTable(const QString& name)
{
    const QString& f2 = kTwoDecimals;
    TableSpec t;
    t.def.name = name;
    // Amounts are formatted with two decimals, while Vekt and Volum are not. A field added here
    // appears in offers, invoices, orders and purchases alike.
    t.def.fields = {
        int32(u"Nummer"_s).alignLeft(),
        text(u"Navn"_s, 30),
        text(u"Status"_s, 20),
        text(u"Prosjekt"_s, 30),
        number(u"Totalsum"_s).format(f2),
        int32(u"Avdeling"_s),
        text(u"Deresref"_s, 25),
        text(u"Vaarref"_s, 25),
        text(u"Leveringsmaate"_s, 25),
        text(u"Gateadresse"_s, 30),
        text(u"Postadresse"_s, 30),
        text(u"Postnr"_s, 6),
        text(u"Poststed"_s, 25),
        int32(u"Kundenr"_s),
        int32(u"Levernr"_s),
        text(u"LeverGateadresse"_s, 30),
        text(u"LeverPostadresse"_s, 30),
        text(u"LeverPostnr"_s, 6),
        text(u"LeverPoststed"_s, 25),
        text(u"Leverdato"_s, 12),
        dateTime(u"Dato"_s),
        dateTime(u"Forfalldato"_s),
        text(u"Betalingsbetingelse"_s, 25),
        dateTime(u"Ordredato"_s),
        text(u"Godsmerk"_s, 25),
        int32(u"Prosjektnr"_s),
        int32(u"Fakturanr"_s),
        int32(u"Tilbudnr"_s),
        number(u"Kostpris"_s).format(f2),
        number(u"Direktekost"_s).format(f2),
        number(u"Fraktpris"_s).format(f2),
        number(u"Rabatt"_s).format(f2),
        number(u"Ordinersum"_s).format(f2),
        number(u"Paaslag"_s).format(f2),
        number(u"HeravMva"_s).format(f2),
        number(u"InklMva"_s).format(f2),
        number(u"Fastpris"_s).format(f2),
        text(u"FastprisTekst"_s, 40),
        boolean(u"ErFastpris"_s),
        int32(u"Systemnr"_s),
        boolean(u"Purring"_s),
        dateTime(u"Purredato"_s),
        boolean(u"MVApliktig"_s),
        text(u"Valuta"_s, 10),
        text(u"Kontaktperson"_s, 30),
        number(u"Fortjeneste"_s).format(f2),
        boolean(u"Betalt"_s),
        number(u"SumBetalt"_s).format(f2),
        dateTime(u"DatoBetalt"_s),
        dateTime(u"Fakturadato"_s),
        boolean(u"Fakturert"_s),
        boolean(u"Rentenota"_s),
        boolean(u"Kreditnota"_s),
        memo(u"Notat"_s),
        text(u"Datapos"_s, 255),
        number(u"Vekt"_s),
        number(u"Volum"_s),
        text(u"FaxNr"_s, 15),
        text(u"TypeStr"_s, 15),
    };
    t.def.indexes = {fieldIndex(u"Nummer"_s)};
    t.def.defaultIndex = u"Nummer"_s;
    // Invoices are never deleted; their refusal is a trade rule of its own.
    t.deleteRule = name != u"f99"_s;
    return t;
}

// The header name is taken as given and becomes the master of the link, so it must be the name of
// the table that holds the matching Nummer values.
TableSpec tradeLineTable(const QString& name, const QString& header)
{
    TableSpec t;
    t.def.name = name;
    t.def.fields = lineFields();
    // Orders and purchases show the weight with two decimals. The change touches this spec only,
    // since lineFields() returned a new list.
    if (name == u"ov99"_s || name == u"iv99"_s)
        findField(t, u"Vekt"_s)->displayFormat = kTwoDecimals;
    // The index name is upper case while the field is Nummer, which is why fieldIndex() gets both.
    // The default below must use the index name, NUMMER, not the field name. All lines of one
    // document share its number, so the index cannot be unique.
    t.def.indexes = {fieldIndex(u"NUMMER"_s, u"Nummer"_s)};
    t.def.defaultIndex = u"NUMMER"_s;
    // The order is master table, master fields, detail fields. With t99 as header and offer 120
    // current, tv99 shows only lines with Nummer 120, and a new line is given 120.
    t.master = {header, {u"Nummer"_s}, {u"Nummer"_s}};
    t.deleteRule = true;
    return t;
}

// The calculation itself, and the master that elemvare links to by Nummer; renaming the table or
// that field has to be carried over to the link.
TableSpec elementTable()
{
    const QString& f2 = kTwoDecimals;
    TableSpec t;
    t.def.name = u"element"_s;
    // Reserve is the one number field here without the two-decimal format. Unlike in the trade
    // headers, Vekt and Volum have it too.
    t.def.fields = {
        int32(u"Nummer"_s),
        text(u"Varenr"_s, 20),
        text(u"Tekst"_s, 40),
        text(u"Interntekst"_s, 40),
        text(u"Spesifikasjon"_s, 20),
        text(u"Enhet"_s, 3),
        number(u"Minimum"_s).format(f2),
        text(u"Posisjon"_s, 8),
        text(u"Gruppe"_s, 8),
        number(u"Variabel"_s).format(f2),
        boolean(u"Arbeid"_s),
        int16(u"Avdeling"_s),
        number(u"Antall"_s).format(f2),
        number(u"Kostpris"_s).format(f2),
        number(u"SnittKostpris"_s).format(f2),
        number(u"TotKostpris"_s).format(f2),
        number(u"Fortjeneste"_s).format(f2),
        number(u"SnittFortjeneste"_s).format(f2),
        number(u"TotFortjeneste"_s).format(f2),
        number(u"FortjPros"_s).format(f2),
        number(u"SnittFortjPros"_s).format(f2),
        number(u"TotFortjPros"_s).format(f2),
        number(u"Utpris"_s).format(f2),
        number(u"SnittUtpris"_s).format(f2),
        number(u"TotUtpris"_s).format(f2),
        number(u"Moms"_s).format(f2),
        number(u"SnittMoms"_s).format(f2),
        number(u"TotMoms"_s).format(f2),
        number(u"InklMva"_s).format(f2),
        number(u"SnittInklMva"_s).format(f2),
        number(u"TotInkMva"_s).format(f2),
        number(u"Fastpris"_s).format(f2),
        int16(u"Metode"_s),
        int16(u"Metode2"_s),
        number(u"FaktorVare"_s).format(f2),
        number(u"FaktorArb"_s).format(f2),
        text(u"Varefil"_s, 40),
        number(u"Vekt"_s).format(f2),
        number(u"Volum"_s).format(f2),
        dateTime(u"SistOppdatert"_s),
        text(u"Varemappe"_s, 255),
        text(u"Tegningsfil"_s, 255),
        picture(u"Bilde"_s),
        memo(u"Notat"_s),
        number(u"Reserve"_s),
        int32(u"MomsType"_s),
        int32(u"Exporttype"_s),
    };
    t.def.indexes = {fieldIndex(u"Nummer"_s)};
    t.def.defaultIndex = u"Nummer"_s;
    t.deleteRule = true;
    return t;
}

// The same line fields as the trade documents, tied to element instead of a trade header.
TableSpec elemvareTable()
{
    TableSpec t;
    t.def.name = u"elemvare"_s;
    t.def.fields = lineFields();
    // Levert and Ok are given display texts for this table only; the trade lines built from the
    // same list keep the fields' own defaults. The names must match lineFields() exactly, as the
    // result is used at once.
    findField(t, u"Levert"_s)->trueText = u"Ja"_s;
    findField(t, u"Levert"_s)->falseText = u"Nei"_s;
    findField(t, u"Ok"_s)->trueText = u"Ja"_s;
    findField(t, u"Ok"_s)->falseText = u"Nei"_s;
    findField(t, u"Vekt"_s)->displayFormat = kTwoDecimals;
    t.def.indexes = {fieldIndex(u"NUMMER"_s, u"Nummer"_s)};
    t.def.defaultIndex = u"NUMMER"_s;
    t.master = {u"element"_s, {u"Nummer"_s}, {u"Nummer"_s}};
    t.deleteRule = true;
    return t;
}

TableSpec reklamasjonTable()
{
    TableSpec t;
    t.def.name = u"reklamasjon"_s;
    // The complaint has both ordrenummer, a text, and ordrenr, a number; they are separate fields
    // and not interchangeable. The numbers for customer and supplier are stored next to their
    // names.
    t.def.fields = {
        autoInc(u"id"_s),           int16(u"aktiv"_s),
        text(u"selger"_s, 6),       text(u"saksbehandler"_s, 6),
        text(u"saksbehnavn"_s, 50), text(u"selgernavn"_s, 50),
        dateTime(u"varseldato"_s),  number(u"kundenr"_s),
        text(u"kunde"_s, 50),       number(u"leverandornr"_s),
        text(u"leverandor"_s, 50),  text(u"ordrenummer"_s, 30),
        number(u"ordrenr"_s),       text(u"fakturanr"_s, 30),
        text(u"pakkemerker"_s, 30), text(u"partinummer"_s, 30),
        text(u"refbilag"_s, 50),    dateTime(u"pakkedato"_s),
        memo(u"beskrivelse"_s),     memo(u"dokumentasjon"_s),
        memo(u"avtale"_s),          memo(u"lverandreklamasjon"_s),
        memo(u"tiltak"_s),          text(u"kreditnotanr"_s, 30),
        text(u"innkreditnr"_s, 30),
    };
    // Cases closed with aktiv 10 or more stay stored but are never listed.
    t.fixedFilter = u"aktiv<10"_s;
    // No index or default index is declared for this table, unlike the others built here.
    t.deleteRule = true;
    return t;
}

} // namespace tav::catalogue
