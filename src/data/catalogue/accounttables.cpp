/*
 * Describes the account and posting tables as data: the columns in order, the indexes, the index
 * used by default and the delete rule. Each function fills a new TableSpec and returns it, so they
 * share no state and can be called in any order. The short calls in the field lists make builders,
 * which turn into field definitions as the list is assigned.
 */
#include "accounttables.h"

#include "data/catalogue/fieldbuilder.h"

using namespace Qt::StringLiterals;

namespace tav::catalogue {

// KONTONR and the sums are all Float fields; money() adds a mark to the definition and leaves the
// type alone. hidden() is likewise only a mark, so a hidden field such as KONTOMVA is still a full
// column of the table. Size and width are separate too: GRUPPE1 has size 30 but width 10.
TableSpec kontoerTable()
{
    TableSpec t;
    t.def.name = u"KONTOER"_s;
    t.def.fields = {
        number(u"KONTONR"_s).label(u"kontonr"_s),
        text(u"KONTONAVN"_s, 30).label(u"konto navn"_s),
        number(u"KONTOSUM"_s).label(u"sum"_s).money(),
        number(u"KONTOBUDSJ"_s).label(u"budsjett"_s).money(),
        int16(u"KONTOMVA"_s).hidden(),
        number(u"KONTOKRED"_s).hidden(),
        int16(u"KONTOTYPE"_s).label(u"type"_s).hidden(),
        text(u"KONTOBANK"_s, 13).hidden(),
        number(u"KREDITRENT"_s).hidden(),
        number(u"DEBETRENTE"_s).hidden(),
        boolean(u"KONTOLIKVI"_s).hidden(),
        text(u"GRUPPE1"_s, 30).label(u"ligning. nr."_s).width(10),
        number(u"FORDELING1"_s).money(),
        number(u"FORDELING2"_s).money(),
        number(u"FORDELING3"_s).money(),
        number(u"FORDELING4"_s).money(),
        number(u"FORDELING5"_s).money(),
        number(u"FORDELING6"_s).money(),
        number(u"FORDELING7"_s).money(),
        number(u"FORDELING8"_s).money(),
        text(u"GRUPPE2"_s, 30).hidden(),
        text(u"GRUPPE3"_s, 30).hidden(),
        text(u"GRUPPE4"_s, 30).hidden(),
        text(u"GRUPPE5"_s, 30).hidden(),
        text(u"GRUPPE6"_s, 30).hidden(),
        text(u"GRUPPE7"_s, 30),
        text(u"GRUPPE8"_s, 30).hidden(),
    };
    // No unique flag is given, so this index does not itself keep two accounts from sharing a
    // number.
    t.def.indexes = {fieldIndex(u"KONTONR"_s)};
    t.def.defaultIndex = u"KONTONR"_s;
    // Turns on the shared delete question, which leverTable leaves off because a company asks its
    // own.
    t.deleteRule = true;
    return t;
}

// KONTOINN and KONTOUT have the same Float type as KONTONR in kontoerTable; keep the three alike
// so that their values can be compared directly. The label is not always close to the name:
// SYSTEMNR is labelled ordrenr., so look fields up by name.
TableSpec posterTable()
{
    // Shared by MVAPROSENT and INVPROSENT, so the two percentages keep one display format.
    const QString percent = u"##.#%"_s;
    TableSpec t;
    t.def.name = u"POSTER"_s;
    t.def.fields = {
        number(u"REGNR"_s).label(u"posteringsnr."_s),
        dateTime(u"DATO"_s).label(u"dato"_s),
        number(u"NR"_s).label(u"nr."_s).width(6),
        text(u"NAVN"_s, 40).label(u"navn"_s).width(30),
        number(u"POSTSUM"_s).label(u"sum"_s).width(12).money(),
        number(u"KONTOINN"_s).label(u"konto inn"_s).width(6),
        number(u"KONTOUT"_s).label(u"konto ut"_s).width(6),
        number(u"PROSJEKTNR"_s).label(u"prosjektnr."_s),
        number(u"SYSTEMNR"_s).label(u"ordrenr."_s),
        number(u"UTSTYRNR"_s).label(u"utstyrnr."_s).width(8),
        number(u"JOBB"_s).label(u"jobb"_s).width(4),
        number(u"UTSTYRDEL"_s).label(u"utstyrdel"_s).width(4),
        number(u"FAKTURANR"_s).label(u"faktura nr."_s),
        text(u"POSTTEKST"_s, 40).label(u"tekst"_s).width(30),
        number(u"MVAPROSENT"_s).label(u"mva %"_s).hidden().format(percent),
        number(u"INVPROSENT"_s).label(u"inv. avg. %"_s).hidden().format(percent),
        number(u"FORDELING1"_s),
        number(u"FORDELING2"_s),
        number(u"FORDELING3"_s),
        number(u"FORDELING4"_s),
        number(u"FORDELING5"_s),
        number(u"FORDELING6"_s),
        number(u"FORDELING7"_s).hidden(),
        number(u"FORDELING8"_s),
        number(u"POSTTYPE"_s),
    };
    // Posting numbers are voucher numbers that several postings share on purpose: not unique.
    t.def.indexes = {fieldIndex(u"REGNR"_s),      fieldIndex(u"DATO"_s),     fieldIndex(u"KONTOINN"_s),
                     fieldIndex(u"KONTOUT"_s),    fieldIndex(u"NAVN"_s),     fieldIndex(u"NR"_s),
                     fieldIndex(u"PROSJEKTNR"_s), fieldIndex(u"UTSTYRNR"_s), projectPartIndex({u"REGNR"_s})};
    // REGNR values repeat, so this default index can order the postings but a number found through
    // it may stand for several rows.
    t.def.defaultIndex = u"REGNR"_s;
    t.deleteRule = true;
    return t;
}

} // namespace tav::catalogue
