/*
 * Checks the table catalogue as plain data, without opening a database. The expected field lists
 * are kept here as space-separated strings and compared with the specs, so a renamed, moved, added
 * or dropped field fails until both sides agree. Other tests check that the specs are consistent
 * in themselves: names are unique, opening and closing cover the same tables, and indexes, stored
 * orders and master links refer to fields that exist. The small helpers above the tests turn a
 * spec into names and look up what is expected for it.
 */
#include "data/catalogue/tablecatalogue.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tav::catalogue::TableSpec;

namespace {

// The field names of every table in display order: what every window, rule and report relies on.
const QMap<QString, QString>& expectedFields()
{
    // Keys must be spelled as in the catalogue, because the map lookup is case-sensitive. The
    // names are separated by exactly one space, also across the line breaks of a literal, since
    // the whole string is compared with a join on one space.
    static const QMap<QString, QString> fields = {
        {u"PROSJEKT"_s,
         u"PROSJEKTNR PROSNAVN NR NAVN NOTAT ADRESSE POSTNR POSTADR TELEFON TELEFAX MOBIL KONTONR SUMVARER "
         "SUMARBEID SUMTIMER TIMEPRIS SUMFAKTURA SUMDIVERSE FORTJENEST KOSTPRIS UTFAKTURER INNBETALT "
         "CALTIMER "
         "CALVARER CALTIMEPRI CALFAKTURA CALFORTJEN CALARBEID REST DATOSTART DATOSLUTT ANSVARLIG INITIALER "
         "TEGNEFIL RORFIL TYPE TYPE2 TEKSTTYPE"_s},
        {u"TIMER"_s,
         u"KODE DATO FRA TIL TEKST INITIALER TIMER OVERTID_50 OVERTID_10 PROSJEKTNR SYSTEMNR UTSTYRNR "
         u"UTSTYRDEL "
         "JOBB NOTAT TYPE KOSTNAD_AR KOSTNAD_VA REG_NR AVLEST TIMETYPE2 PRIORITERT UTFORT RUTINE EKSTERN "
         "KunKalender DokumentNr Vedlegg Leverandor Initialer2 Farge JournalNr rInt rBool rDoubl RealTime"_s},
        {u"SYSTEMER"_s,
         u"SYSTEMNR TEKST STARTDATO SLUTTDATO TEKST2 CALARBEID ARBEID CALVARER VARER ANSVARLIG TIMETYPE2 "
         u"EKSTERN "
         "TYPE RESERVENR MEMO CALINNFAKT INNFAKT CALDIVERSE DIVERSE CALUTFAKT UTFAKT PROSJEKTNR"_s},
        {u"Utstyr"_s,
         u"UTSTYRNR LINKUTSTYR LINKDEL KOMPONENT PLASSERING PRODUSENT NR NAVN DATOKJOPT DATOINST DATORATE "
         "TIMERATE PRIS RESERVEDEL PRIORITET KONTONR ARB_MEK ARB_ELEK ARB_AUTOM ARB_ELTROC UTENDORS "
         "SERVICEAVT "
         "NOTAT PRI_MAX PRI_MED PRI_MIN ARB_ROR ARB_HYDRAU UTSTYRTYPE UTSTYRVARI STARTRATE TYPENR SERIENR "
         "VARENR WATT FORBRUK SUMARBEID SUMVARER SUMFAKTURA SUMTIMER TIMEPRIS"_s},
        {u"STDJOBB"_s,
         u"UTSTYRNR JOBB DATO FRA TIL TEKST INITIALER TIMER OVERTID_50 OVERTID_10 PROSJEKTNR SYSTEMNR NOTAT "
         "TYPE KOSTNAD_AR KOSTNAD_VA REG_NR AVLEST UTSTYRDEL TIMETYPE2 PRIORITERT UTFORT RUTINE EKSTERN"_s},
        {u"Ansatt"_s,
         u"INITIALER NR NAVN ADR POSTNR POSTSTED TELEFON MOBIL LINJE STILLING TIMELONN SKATTOVERT KONTO "
         u"FAMILIE "
         "START SLUTT NOTAT KJELEDRESS TERMODRESS BUKSE JAKKE SKO STOVLER FASTANSATT FASTLONN STYREMEDLE "
         "SKATTABELL GRADERING FASTLONNET FAMILETLF EPOST BILDE PERSONNR BRUKERNAVN GRUPPE SERVER SERVERIP "
         "HJEMMEMAPPE PCNAVN PCIP PCMAC PASSORD UID GID PASSKRYPT UTSTYRNT FIRMTLF"_s},
        {u"KM"_s, u"DATO REISEFRA REISETIL KMSTART KMSLUTT KMTOTAL TYPEBIL PASSASJERE HENGER SKOGSVEI "
                  u"PROSJEKTNR SYSTEMNR "
                  "INITIALER AVLEST UTSTYRFRAK TIMETYPE2 BELASTKUND NR NAVN NOTAT"_s},
        {u"KABEL"_s,
         u"SKAPNR KOMPNR KLEMME KLEMMTYPE TEKST FARGE KABELNR KOMPTYPE TILSKAPNR TILKOMPNR TILKLEMME "
         u"TILKLEMTYP "
         "SPENNING STROM STROMTYPE POLARITET BANDNR PARNR LEDERNR TVERRSNITT KABELTYPE PLSNR IR_NR PLSUTGANG "
         "SORTERING TYPENR SORTERNR KLEMTYPE UTSTYRNR UTSTYRDEL"_s},
        {u"REISER"_s,
         u"REGNR INITIALER FRADATO FRATID TILDATO TILTID REISERUTE NR NAVN PROSJEKTNR SYSTEMNR AVLEST "
         u"FORMAAL "
         "LANDKODE AVDELING TYPE SUMUTGIFT PREBETALT FORSKUDD RETUR TILGODE UTBETALT DIVERSESUM NOTAT"_s},
        {u"UTLEGG"_s, u"REGNR INITIALER TYPEUTLEGG SUM PROSJEKTNR SYSTEMNR UTBETALT TEKST AVLEST NR NAVN"_s},
        {u"DOKUMENT"_s,
         u"DATO NR INITIALER TEKST DOKUMENT PROSJEKTNR SYSTEMNR UTSTYRNR UTSTYRDEL JOBB EMNE TYPE NOTAT NAVN"_s},
        {u"bilder"_s,
         u"indeks prosjektnr systemnr utstyrnr utstyrdel nr jobb initialer Tekst reserve bilde notat strekk "
         "posteringnr regnr reserve2"_s},
        {u"Varer"_s,
         u"Varenr LeverVarenr Tekst Spesifikasjon Levernr LeverNavn Innpris Rabatt Fraktpris Direktekost "
         u"Kostpris "
         "PaaLager Enhet Utpris Paaslag PaaslagProsent MvaSum InklMva Minimum Iordre Posisjon Gruppe SistInn "
         "SistUt SistBestillt LeverInnpris LeverKostpris LeverUtpris LeverPaalager LeverEnhet Variabel Notat "
         "Arbeid Egenproduksjon Avdeling ToEnheter IBestilling Bestillt Flagg Interntekst"_s},
        {u"Varer2"_s,
         u"Varenr Vekt Volum Lengde Bredde Høyde Bilde Tegningsfil Mappe VendorID VendorNR KomponentID "
         "KomponentNR Standard"_s},
        {u"VAREUTAK"_s, u"DATO VARENR TEKST2 SUM ANTALL ENHET TOTAL PROSJEKTNR SYSTEMNR UTSTYRNR UTSTYRDEL "
                        u"JOBB TILLEGG AVLEST "
                        "TIMETYPE2 TEKST1"_s},
        {u"butikk"_s, u"Transnr Dato Varenr Tekst Pris Antall Enhet Sum BetalType Avdeling INITIALER"_s},
        {u"Lever"_s,
         u"Navn Gateadresse Postadresse Postnr Poststed Kontakt Telefon Telefax Mobil Nr Nummer Avtale "
         u"Kreditt "
         "Mva Fastkunde OrgNr Notat Kunde Leverandor Utstyr Bransje Kredittsum Privattelefon Omsetning Saldo "
         "Forfalt E_Mail Bankkonto Http FirmaBane KontoInn KontoUt"_s},
        {u"Kontakt"_s,
         u"Nr Kontakt Telefon Mobil Telefax E-mail Avdeling Stilling Landkode Privat Data ISDN Teletype"_s},
        {u"KONTOER"_s,
         u"KONTONR KONTONAVN KONTOSUM KONTOBUDSJ KONTOMVA KONTOKRED KONTOTYPE KONTOBANK KREDITRENT "
         u"DEBETRENTE "
         "KONTOLIKVI GRUPPE1 FORDELING1 FORDELING2 FORDELING3 FORDELING4 FORDELING5 FORDELING6 FORDELING7 "
         "FORDELING8 GRUPPE2 GRUPPE3 GRUPPE4 GRUPPE5 GRUPPE6 GRUPPE7 GRUPPE8"_s},
        {u"POSTER"_s,
         u"REGNR DATO NR NAVN POSTSUM KONTOINN KONTOUT PROSJEKTNR SYSTEMNR UTSTYRNR JOBB UTSTYRDEL FAKTURANR "
         "POSTTEKST MVAPROSENT INVPROSENT FORDELING1 FORDELING2 FORDELING3 FORDELING4 FORDELING5 FORDELING6 "
         "FORDELING7 FORDELING8 POSTTYPE"_s},
        {u"element"_s,
         u"Nummer Varenr Tekst Interntekst Spesifikasjon Enhet Minimum Posisjon Gruppe Variabel Arbeid "
         u"Avdeling "
         "Antall Kostpris SnittKostpris TotKostpris Fortjeneste SnittFortjeneste TotFortjeneste FortjPros "
         "SnittFortjPros TotFortjPros Utpris SnittUtpris TotUtpris Moms SnittMoms TotMoms InklMva "
         "SnittInklMva "
         "TotInkMva Fastpris Metode Metode2 FaktorVare FaktorArb Varefil Vekt Volum SistOppdatert Varemappe "
         "Tegningsfil Bilde Notat Reserve MomsType Exporttype"_s},
        {u"reklamasjon"_s,
         u"id aktiv selger saksbehandler saksbehnavn selgernavn varseldato kundenr kunde leverandornr "
         u"leverandor "
         "ordrenummer ordrenr fakturanr pakkemerker partinummer refbilag pakkedato beskrivelse dokumentasjon "
         "avtale lverandreklamasjon tiltak kreditnotanr innkreditnr"_s},
    };
    return fields;
}

// Four tables share this header layout, so a field added to one of them must be added to the other
// three, or expectedFor() needs a separate list.
const QString kTradeHeader =
    u"Nummer Navn Status Prosjekt Totalsum Avdeling Deresref Vaarref Leveringsmaate Gateadresse Postadresse "
    "Postnr Poststed Kundenr Levernr LeverGateadresse LeverPostadresse LeverPostnr LeverPoststed Leverdato "
    "Dato "
    "Forfalldato Betalingsbetingelse Ordredato Godsmerk Prosjektnr Fakturanr Tilbudnr Kostpris Direktekost "
    "Fraktpris Rabatt Ordinersum Paaslag HeravMva InklMva Fastpris FastprisTekst ErFastpris Systemnr Purring "
    "Purredato MVApliktig Valuta Kontaktperson Fortjeneste Betalt SumBetalt DatoBetalt Fakturadato Fakturert "
    "Rentenota Kreditnota Notat Datapos Vekt Volum FaxNr TypeStr"_s;
// The line layout is shared by five tables, and elemvare is one of them although its name does not
// follow the pattern of the others.
const QString kLine =
    u"Nummer Varenr Varetekst Pris Antall Rabatt Totalpris Kostpris TotalKostpris Fortjeneste "
    "TypeNr TypeChar Ibestilling Mottatt Fakturert Deltekst Levert Status Dato Enhet Ok Vekt"_s;

// Picks the shared layouts by name first and then looks in the map. The 4 header tables, 5 line
// tables and 22 map entries make up the 31 tables that the tests count. A name found nowhere gives
// an empty string, which the caller treats as a failure.
QString expectedFor(const QString& table)
{
    if (QStringList{u"t99"_s, u"f99"_s, u"o99"_s, u"i99"_s}.contains(table))
        return kTradeHeader;
    if (QStringList{u"tv99"_s, u"fv99"_s, u"ov99"_s, u"iv99"_s, u"elemvare"_s}.contains(table))
        return kLine;
    return expectedFields().value(table);
}

QStringList fieldNames(const TableSpec& spec)
{
    QStringList names;
    for (const auto& f : spec.def.fields)
        names << f.name;
    return names;
}

// Ignores case, so an index or link may spell a field differently from its definition. The
// comparison with the expected lists is stricter and needs the exact spelling.
bool hasField(const TableSpec& spec, const QString& name)
{
    return fieldNames(spec).contains(name, Qt::CaseInsensitive);
}

} // namespace

// Compares the joined names as one string, so order, spelling and number of fields are all checked
// at once. A new table needs an entry in the lists above and a new count here.
TEST(TableCatalogue, EveryTableHasItsFieldsInDisplayOrder)
{
    const auto specs = tav::catalogue::allTableSpecs();
    ASSERT_EQ(specs.size(), 31u);
    for (const auto& spec : specs) {
        SCOPED_TRACE(spec.def.name.toStdString());
        const QString expected = expectedFor(spec.def.name);
        // Stops with a clear failure when a table has no expected list, instead of comparing its
        // fields with an empty string.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(fieldNames(spec).join(u' '), expected);
    }
}

TEST(TableCatalogue, CatalogueNamesEveryTableOnceAndClosesEveryTable)
{
    QSet<QString> opened;
    QSet<QString> members;
    // Progress values must rise strictly from 0 and end at 100. A negative progressAfter marks an
    // entry without a progress step and is passed over, so values such as 4, -1, 8 are accepted
    // while 4, 4 or 8, 4 fail.
    int lastProgress = 0;
    for (const auto& e : tav::catalogue::tableCatalogue()) {
        SCOPED_TRACE(e.tableName.toStdString());
        EXPECT_TRUE(tav::catalogue::tableSpec(e.tableName).has_value());
        EXPECT_FALSE(opened.contains(e.tableName));
        opened.insert(e.tableName);
        // Members are collected in a set, so two entries naming the same member would make the
        // final count less than 31.
        members.insert(e.member);
        if (e.progressAfter >= 0) {
            EXPECT_GT(e.progressAfter, lastProgress);
            lastProgress = e.progressAfter;
        }
    }
    EXPECT_EQ(opened.size(), 31);
    EXPECT_EQ(members.size(), 31);
    EXPECT_EQ(lastProgress, 100);
    const QStringList closing = tav::catalogue::closeOrder();
    // The set comparison shows that the same tables are opened and closed, but a set hides
    // duplicates. The size check on the list itself adds that no table is closed twice. The order
    // is not checked here.
    EXPECT_EQ(QSet<QString>(closing.begin(), closing.end()), opened);
    EXPECT_EQ(closing.size(), 31);
}

// Indexes, stored orders and links must name fields that exist, or the table cannot be created or linked.
TEST(TableCatalogue, IndexesStoredOrdersAndLinksNameRealFields)
{
    for (const auto& spec : tav::catalogue::allTableSpecs()) {
        SCOPED_TRACE(spec.def.name.toStdString());
        QSet<QString> seen;
        for (const auto& f : spec.def.fields) {
            // Names are compared in upper case, so two fields that differ only in case, such as
            // Dato and DATO, count as duplicates.
            EXPECT_FALSE(seen.contains(f.name.toUpper())) << f.name.toStdString();
            seen.insert(f.name.toUpper());
            EXPECT_TRUE(f.size >= 0 && f.size <= 255) << f.name.toStdString();
        }
        QStringList indexNames;
        for (const auto& index : spec.def.indexes) {
            indexNames << index.name;
            for (const auto& field : index.fields)
                EXPECT_TRUE(hasField(spec, field)) << field.toStdString();
        }
        // An empty default index is allowed. A named one must be among the table's own indexes.
        if (!spec.def.defaultIndex.isEmpty()) {
            EXPECT_TRUE(indexNames.contains(spec.def.defaultIndex));
        }
        // A stored order must be a permutation of the fields that are not calculated. Both lists
        // are sorted before the comparison, so the order may differ from the display order, but a
        // missing, extra, repeated or differently spelled name fails. Tables without a stored
        // order are skipped.
        if (!spec.def.storedOrder.isEmpty()) {
            QStringList stored;
            for (const auto& f : spec.def.fields) {
                if (f.type != tav::table::FieldType::Calculated)
                    stored << f.name;
            }
            QStringList order = spec.def.storedOrder;
            order.sort();
            stored.sort();
            EXPECT_EQ(order, stored);
        }
        if (spec.master.isSet()) {
            // Master and detail fields are paired by position, so both lists need the same length.
            // Each list is looked up in its own table: the master fields in the master's spec and
            // the detail fields in this one.
            const auto master = tav::catalogue::tableSpec(spec.master.masterTable);
            ASSERT_TRUE(master.has_value());
            ASSERT_EQ(spec.master.masterFields.size(), spec.master.detailFields.size());
            for (const auto& f : spec.master.masterFields)
                EXPECT_TRUE(hasField(*master, f));
            for (const auto& f : spec.master.detailFields)
                EXPECT_TRUE(hasField(spec, f));
        }
        // No other table may carry a fixed filter. A filter added to another spec would hide
        // records there, so it has to be allowed here on purpose.
        if (!spec.fixedFilter.isEmpty()) {
            EXPECT_EQ(spec.def.name, u"reklamasjon"_s);
        }
    }
}

// REGNR identifies one record in REISER, while several records in POSTER may carry the same REGNR.
// Making the POSTER index unique would stop the second posting on a voucher.
TEST(TableCatalogue, ClaimNumbersAreUniqueButVoucherNumbersAreShared)
{
    const auto reiser = tav::catalogue::tableSpec(u"REISER"_s);
    const auto poster = tav::catalogue::tableSpec(u"POSTER"_s);
    ASSERT_TRUE(reiser && poster);
    // Looks for an index on REGNR alone and tells whether its unique bit is set. An index that
    // combines REGNR with other fields is passed over, because its uniqueness says nothing about
    // REGNR by itself. Without a matching index the answer is false.
    auto uniqueOnRegnr = [](const TableSpec& spec) {
        for (const auto& index : spec.def.indexes) {
            if (index.fields == QStringList{u"REGNR"_s})
                return (index.options & tav::table::IndexUnique) != 0;
        }
        return false;
    };
    EXPECT_TRUE(uniqueOnRegnr(*reiser));
    EXPECT_FALSE(uniqueOnRegnr(*poster));
}
