/*
 * Holds the program's list of tables and answers lookups by table name. The opening order, the
 * closing order and the definitions are three separate lists of 31 tables each, tied together only
 * by the table names, so a new table has to be entered in all three. The opening and closing lists
 * and the filter map are built once, on first use, and then shared read-only. The definitions are
 * built anew on each request, so a caller may change what it gets without affecting others.
 */
#include "tablecatalogue.h"

#include "data/catalogue/accounttables.h"
#include "data/catalogue/companytables.h"
#include "data/catalogue/equipmenttables.h"
#include "data/catalogue/goodstables.h"
#include "data/catalogue/projecttables.h"
#include "data/catalogue/stafftables.h"
#include "data/catalogue/tradetables.h"
#include "data/catalogue/worktables.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

// The list is a function-local static, so it is built on the first call and the returned reference
// stays valid until the program ends.
const std::vector<CatalogueEntry>& tableCatalogue()
{
    using M = ModeKeys;
    // The sequence matters in two ways. A master comes before its detail, as REISER before UTLEGG
    // and o99 before ov99, and the progress values rise down the list to 100. DOKUMENT has no
    // step, so progress stays at 20 from TIMER until bilder is open and sets 24; o99 has two, 84
    // before and 86 after. The group Utstyr occurs under order 2 and again under 7 for KABEL, so
    // the group name alone does not identify a step.
    static const std::vector<CatalogueEntry> entries = {
        {1, u"Personal"_s, u"PersonTable"_s, u"Ansatt"_s, u"Database_Personal_Mappe"_s, M::AlwaysReadOnly, 4,
         8},
        {2, u"Utstyr"_s, u"JobbTable"_s, u"STDJOBB"_s, u"Database_Utstyr_Mappe"_s, M::Both, -1, 12},
        {2, u"Utstyr"_s, u"Utstyrtable"_s, u"Utstyr"_s, u"Database_Utstyr_Mappe"_s, M::Both, -1, 16},
        {3, u"Timer"_s, u"TidTable"_s, u"TIMER"_s, u"Database_Timer_Mappe"_s, M::Both, -1, 20},
        {4, u"Dokument"_s, u"DokumentTable"_s, u"DOKUMENT"_s, u"Database_Dokument_Mappe"_s, M::Both, -1, -1},
        {4, u"Dokument"_s, u"BildeTable"_s, u"bilder"_s, u"Database_Dokument_Mappe"_s, M::Neither, -1, 24},
        {5, u"Varer"_s, u"VareTable"_s, u"VAREUTAK"_s, u"Database_Varer_Mappe"_s, M::Neither, -1, 28},
        {5, u"Varer"_s, u"VareRegister"_s, u"Varer"_s, u"Database_Vareregister_Mappe"_s, M::Neither, -1, 32},
        {5, u"Varer"_s, u"VareTable2"_s, u"Varer2"_s, u"Database_Vareregister_Mappe"_s, M::Neither, -1, 36},
        {5, u"Varer"_s, u"ButikkTable"_s, u"butikk"_s, QString(), M::Neither, -1, -1},
        {5, u"Varer"_s, u"InnkjopTable"_s, u"i99"_s, u"Database_Varer_Mappe"_s, M::Neither, -1, -1},
        {5, u"Varer"_s, u"InnkjopVareTable"_s, u"iv99"_s, u"Database_Varer_Mappe"_s, M::Neither, -1, -1},
        {5, u"Varer"_s, u"KalkulerTable"_s, u"element"_s, u"Database_Varer_Mappe"_s, M::Neither, -1, -1},
        {5, u"Varer"_s, u"KalkulerVaretable"_s, u"elemvare"_s, u"Database_Varer_Mappe"_s, M::Neither, -1, -1},
        {6, u"Firma"_s, u"FirmaTable"_s, u"Lever"_s, u"Database_Firma_Mappe"_s, M::Both, -1, 40},
        {6, u"Firma"_s, u"KontaktTable"_s, u"Kontakt"_s, u"Database_Firma_Mappe"_s, M::Both, -1, 48},
        {7, u"Utstyr"_s, u"KabelTable"_s, u"KABEL"_s, u"Database_Utstyr_Mappe"_s, M::Neither, -1, 52},
        {8, u"Regnskap"_s, u"KontoTable"_s, u"KONTOER"_s, u"Database_Regnskap_Mappe"_s, M::Both, -1, 56},
        {8, u"Regnskap"_s, u"PosteringTable"_s, u"POSTER"_s, u"Database_Regnskap_Mappe"_s, M::Both, -1, 60},
        {9, u"Reise"_s, u"KmTable"_s, u"KM"_s, u"Database_Reise_Mappe"_s, M::Neither, -1, 64},
        {9, u"Reise"_s, u"ReiseTable"_s, u"REISER"_s, u"Database_Reise_Mappe"_s, M::Neither, -1, 68},
        {9, u"Reise"_s, u"UtleggTable"_s, u"UTLEGG"_s, u"Database_Reise_Mappe"_s, M::Neither, -1, 72},
        {10, u"Prosjekt"_s, u"ProsjektTable"_s, u"PROSJEKT"_s, u"Database_Prosjekt_Mappe"_s, M::Both, -1, 76},
        {10, u"Prosjekt"_s, u"SystemTable"_s, u"SYSTEMER"_s, u"Database_Prosjekt_Mappe"_s, M::Both, -1, 80},
        {11, u"Salg"_s, u"OrdreTable"_s, u"o99"_s, u"Database_Salg_Mappe"_s, M::Both, 84, 86},
        {11, u"Salg"_s, u"OrdreVareTable"_s, u"ov99"_s, u"Database_Salg_Mappe"_s, M::Both, -1, 88},
        {11, u"Salg"_s, u"ReklamasjonTable"_s, u"reklamasjon"_s, u"Database_Salg_Mappe"_s, M::Both, -1, 90},
        {11, u"Salg"_s, u"Fakturatable"_s, u"f99"_s, u"Database_Salg_Mappe"_s, M::Both, -1, 92},
        {11, u"Salg"_s, u"FakturaVareTable"_s, u"fv99"_s, u"Database_Salg_Mappe"_s, M::Both, -1, 96},
        {11, u"Salg"_s, u"TilbudTable"_s, u"t99"_s, u"Database_Salg_Mappe"_s, M::Both, -1, 98},
        {11, u"Salg"_s, u"TilbudVareTable"_s, u"tv99"_s, u"Database_Salg_Mappe"_s, M::Both, -1, 100},
    };
    return entries;
}

// The caller gets a pointer into the static list: it must not be deleted, and it stays valid until
// the program ends.
const CatalogueEntry* catalogueEntry(const QString& tableName)
{
    // The reference is essential here: with a copy as loop variable, the address returned below
    // would point at an object that is gone.
    for (const auto& e : tableCatalogue()) {
        if (e.tableName.compare(tableName, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

// An unknown table and a table without a fixed filter both give an empty string, so the result
// cannot tell them apart.
QString fixedFilter(const QString& tableName)
{
    // Collected once from the definitions, which saves building all of them on each lookup. The
    // builders must not call fixedFilter() themselves, since that would enter this initialisation
    // again while it is running.
    static const QMap<QString, QString> filters = [] {
        QMap<QString, QString> m;
        for (const auto& spec : allTableSpecs()) {
            // Names are upper-cased here and again in the lookup, which makes the search ignore
            // letter case: "Reklamasjon" becomes "REKLAMASJON" and finds "aktiv<10".
            if (!spec.fixedFilter.isEmpty())
                m.insert(spec.def.name.toUpper(), spec.fixedFilter);
        }
        return m;
    }();
    return filters.value(tableName.toUpper());
}

const QStringList& closeOrder()
{
    // This is not the opening list reversed. The sales lines close before their headers, as ov99
    // before o99, while REISER, element and i99 close before their details.
    static const QStringList order = {
        u"ov99"_s,   u"o99"_s,      u"reklamasjon"_s, u"fv99"_s,     u"f99"_s,      u"tv99"_s,
        u"t99"_s,    u"VAREUTAK"_s, u"Varer"_s,       u"element"_s,  u"elemvare"_s, u"Varer2"_s,
        u"TIMER"_s,  u"REISER"_s,   u"UTLEGG"_s,      u"Utstyr"_s,   u"PROSJEKT"_s, u"Ansatt"_s,
        u"POSTER"_s, u"Kontakt"_s,  u"Lever"_s,       u"KM"_s,       u"DOKUMENT"_s, u"bilder"_s,
        u"KABEL"_s,  u"STDJOBB"_s,  u"KONTOER"_s,     u"SYSTEMER"_s, u"butikk"_s,   u"i99"_s,
        u"iv99"_s,
    };
    return order;
}

std::vector<TableSpec> allTableSpecs()
{
    // The first argument of tradeLineTable names the lines and the second their header; a wrong
    // pair would still compile and tie the lines to another document's numbers.
    return {
        prosjektTable(),
        timerTable(),
        systemerTable(),
        utstyrTable(),
        stdjobbTable(),
        ansattTable(),
        kmTable(),
        kabelTable(),
        reiserTable(),
        utleggTable(),
        dokumentTable(),
        bilderTable(),
        varerTable(),
        varer2Table(),
        vareutakTable(),
        butikkTable(),
        leverTable(),
        kontaktTable(),
        kontoerTable(),
        posterTable(),
        tradeHeaderTable(u"t99"_s),
        tradeHeaderTable(u"f99"_s),
        tradeHeaderTable(u"o99"_s),
        tradeHeaderTable(u"i99"_s),
        tradeLineTable(u"tv99"_s, u"t99"_s),
        tradeLineTable(u"fv99"_s, u"f99"_s),
        tradeLineTable(u"ov99"_s, u"o99"_s),
        tradeLineTable(u"iv99"_s, u"i99"_s),
        elementTable(),
        elemvareTable(),
        reklamasjonTable(),
    };
}

std::optional<TableSpec> tableSpec(const QString& tableName)
{
    // Each lookup builds all the definitions and keeps one, so a caller that needs a spec
    // repeatedly does better to hold on to it. The temporary list lives only as long as the loop,
    // which is why the match is returned as a copy and not as a pointer.
    for (auto& spec : allTableSpecs()) {
        if (spec.def.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return spec;
    }
    return std::nullopt;
}

} // namespace tav::catalogue
