/*
 * Turns the company table and, when asked, the contact table into plain address records. The
 * contacts are read first, in one pass, into a map keyed by company number; the loop over the
 * companies then picks its contacts from that map instead of searching the contact table for each
 * company. Rows are read by number in the table's present order, so a row number of the table is
 * also the position in the result.
 */
#include "addressreader.h"

#include "core/progress.h"
#include "data/datafiler.h"
#include "data/rules/standalonetable.h"
#include "data/table/detachedcontrols.h"

#include <cmath>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

using table::Table;

// Every contact of the database by company number, in the order of the contact index.
std::unordered_map<int, std::vector<ContactAddress>> contactsByCompany(Table& like)
{
    const auto contacts = rules::openStandaloneCopy(like, true);
    // Set before the rows are read, because row numbers follow the index and push_back keeps that
    // order within each company's list.
    contacts->setIndexName(u"NR"_s);
    const auto at = [&](const char16_t* name) { return contacts->field(QString::fromUtf16(name)).index(); };
    const int nr = at(u"Nr"), kontakt = at(u"Kontakt"), telefon = at(u"Telefon"), mobil = at(u"Mobil"),
              telefax = at(u"Telefax"), email = at(u"E-mail"), avdeling = at(u"Avdeling"),
              stilling = at(u"Stilling"), privat = at(u"Privat");
    std::unordered_map<int, std::vector<ContactAddress>> result;
    const int rows = contacts->recordCount();
    for (int row = 0; row < rows; ++row) {
        const auto text = [&](int f) { return contacts->valueAt(row, f).toString(); };
        // The first contact of a company creates its list. The values must stand in the order
        // ContactAddress declares its members: all are QString, so a swapped pair would still
        // compile.
        result[contacts->valueAt(row, nr).toInt()].push_back(
            ContactAddress{text(kontakt), text(telefon), text(mobil), text(telefax), text(email),
                           text(avdeling), text(stilling), text(privat)});
    }
    return result;
}

} // namespace

CompanyAddresses readCompanies(TDataFiler& m, bool withContacts)
{
    Table& t = m.FirmaTable;
    std::unordered_map<int, std::vector<ContactAddress>> contacts;
    if (withContacts)
        contacts = contactsByCompany(m.KontaktTable);
    table::DetachedControls off(t);
    const auto at = [&](const char16_t* name) { return t.field(QString::fromUtf16(name)).index(); };
    const int nr = at(u"Nr"), navn = at(u"Navn"), gate = at(u"Gateadresse"), post = at(u"Postadresse"),
              postnr = at(u"Postnr"), sted = at(u"Poststed"), kontakt = at(u"Kontakt"),
              telefon = at(u"Telefon"), telefax = at(u"Telefax"), mobil = at(u"Mobil"),
              privat = at(u"Privattelefon"), email = at(u"E_Mail"), http = at(u"Http"),
              bransje = at(u"Bransje"), notat = at(u"Notat"), kunde = at(u"Kunde"), lev = at(u"Leverandor"),
              utstyr = at(u"Utstyr");
    Progress& p = progress();
    CompanyAddresses result;
    const int rows = t.recordCount();
    result.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const auto text = [&](int f) { return t.valueAt(row, f).toString(); };
        CompanyAddress c;
        c.nr = t.valueAt(row, nr).toInt();
        c.navn = text(navn);
        c.gateadresse = text(gate);
        c.postadresse = text(post);
        c.postnr = text(postnr);
        c.poststed = text(sted);
        c.kontakt = text(kontakt);
        c.telefon = text(telefon);
        c.telefax = text(telefax);
        c.mobil = text(mobil);
        c.privattelefon = text(privat);
        c.email = text(email);
        c.http = text(http);
        c.bransje = text(bransje);
        c.notat = text(notat);
        c.kunde = t.valueAt(row, kunde).toBool();
        c.leverandor = t.valueAt(row, lev).toBool();
        c.utstyr = t.valueAt(row, utstyr).toBool();
        if (withContacts) {
            // The list is moved out, which is enough as long as a company number occurs in one row
            // only. A company without contacts keeps its empty list.
            if (auto found = contacts.find(c.nr); found != contacts.end())
                c.contacts = std::move(found->second);
        }
        // Must come before the move into the result below, which empties c.
        p.setLabel(c.navn);
        // Of 3 rows the first gives 33, the second 67 and the last 100. With no rows the loop is
        // not entered, so nothing is divided by 0.
        p.setValue(int(std::lround((row + 1) * 100.0 / rows)));
        result.push_back(std::move(c));
    }
    return result;
}

} // namespace tav::companies
