// The company register's heavy work through the table layer, beside raw SQL doing the same reads and
// writes: the balance list over the postings, each address export, and an Outlook CSV import.
// Usage: bench_companies [companies (10000)] [contacts (30000)] [postings (150000)] [rounds (3)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.

#include "companies/addressexports.h"
#include "companies/addressimports.h"
#include "companies/addressreader.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/companybalance.h"
#include "data/rules/companyrules.h"
#include "data/rules/standalonetable.h"
#include "data/table/connection.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tav;
using companies::CompanyAddress;
using companies::CompanyAddresses;

namespace {

QString q(const char16_t* name)
{
    return table::Connection::quote(QString::fromUtf16(name));
}

// Writes companies, contacts and postings in that order, each kind in its own transaction.
// Contacts and postings draw their company from 12001 to 12000 + companyCount, so they match only
// while the new companies are numbered from 12001 without gaps. The fixed seed repeats the same
// draws for the same counts.
void fill(TDataFiler& dm, int companyCount, int contactCount, int postingCount)
{
    QRandomGenerator random(7);
    table::Table& firms = dm.FirmaTable;
    {
        table::Transaction guard(firms);
        for (int i = 0; i < companyCount; ++i) {
            rules::importNextCompany();
            firms.append();
            // The random number is padded to seven digits, so sorting by name follows the number
            // and not the order of insertion. Two companies can draw the same name.
            firms.setValue(u"Navn"_s,
                           u"Firma %1 Bygg & Sønn"_s.arg(random.bounded(1000000), 7, 10, QChar(u'0')));
            firms.setValue(u"Kontakt"_s, u"Kari Nordmann %1"_s.arg(i));
            firms.setValue(u"Gateadresse"_s, u"Storgata %1"_s.arg(i % 200));
            firms.setValue(u"Postnr"_s, u"6090"_s);
            firms.setValue(u"Poststed"_s, u"FOSNAVÅG"_s);
            firms.setValue(u"Telefon"_s, u"700%1"_s.arg(i, 5, 10, QChar(u'0')));
            // The remainders leave some fields empty, so the exports meet incomplete companies:
            // number 12 gets a fax and a mobile but no e-mail, number 13 only the e-mail.
            if (i % 3 == 0)
                firms.setValue(u"Telefax"_s, u"701%1"_s.arg(i, 5, 10, QChar(u'0')));
            if (i % 2 == 0)
                firms.setValue(u"Mobil"_s, u"900%1"_s.arg(i, 5, 10, QChar(u'0')));
            if (i % 4 != 0)
                firms.setValue(u"E_Mail"_s, u"post%1@firma.no"_s.arg(i));
            firms.setValue(u"Http"_s, u"https://firma%1.no"_s.arg(i));
            firms.post();
        }
        guard.commit();
    }
    {
        // The contacts are appended through a standalone copy of the table, so the transaction is
        // opened on that copy and not on dm.KontaktTable.
        const auto contacts = rules::openStandaloneCopy(dm.KontaktTable, false);
        table::Transaction guard(*contacts);
        for (int i = 0; i < contactCount; ++i) {
            contacts->append();
            // Random owners give some companies several contacts and may leave others with none;
            // the default counts make three per company on average.
            contacts->setValue(u"Nr"_s, 12001 + random.bounded(companyCount));
            contacts->setValue(u"Kontakt"_s, u"Per Ødegård %1"_s.arg(i));
            contacts->setValue(u"Telefon"_s, u"702%1"_s.arg(i, 5, 10, QChar(u'0')));
            if (i % 2 == 0)
                contacts->setValue(u"Mobil"_s, u"400%1"_s.arg(i, 5, 10, QChar(u'0')));
            contacts->setValue(u"E-mail"_s, u"per%1@firma.no"_s.arg(i));
            contacts->setValue(u"Stilling"_s, u"Montør"_s);
            contacts->post();
        }
        guard.commit();
    }
    table::Table& p = dm.PosteringTable;
    table::Transaction guard(p);
    // The bound of 8 in the draw below is the length of this array, so the two must change
    // together. rawBalanceList sorts these types into its two sums with rules::isInvoiceSide.
    const double types[] = {0, 1, 2, 3, 4, 5, 6, 10};
    for (int i = 0; i < postingCount; ++i) {
        p.append();
        p.setValue(u"NR"_s, double(12001 + random.bounded(companyCount)));
        p.setValue(u"POSTSUM"_s, random.bounded(100000) / 100.0);
        p.setValue(u"POSTTYPE"_s, types[random.bounded(8)]);
        p.post();
    }
    guard.commit();
}

// The balance list by hand: one grouped sum, then every company written in one transaction.
void rawBalanceList(TDataFiler& dm)
{
    // Postings and companies are read through the connections of their own tables and joined in
    // memory by company number, not in SQL.
    table::Connection& c = dm.PosteringTable.connection();
    std::unordered_map<long long, std::pair<double, double>> totals;
    c.run(u"SELECT "_s + q(u"NR") + u", "_s + q(u"POSTTYPE") + u", SUM("_s + q(u"POSTSUM") + u") FROM "_s +
              c.qualified(u"POSTER"_s) + u" GROUP BY "_s + q(u"NR") + u", "_s + q(u"POSTTYPE"),
          {}, [&](const QSqlQuery& r) {
              // A company has one row for each posting type it uses, and they are folded into two
              // sums: invoice side first, the rest second. With 500 on the invoice side and 200 on
              // the other, Saldo becomes 300 and Omsetning 500.
              auto& t = totals[r.value(0).toLongLong()];
              (rules::isInvoiceSide(r.value(1).toDouble()) ? t.first : t.second) += r.value(2).toDouble();
          });
    table::Connection& l = dm.FirmaTable.connection();
    struct Firm
    {
        // The stored figures stay as QVariant because NULL must be told apart from 0: a company
        // without postings still gets its zeros written if the fields were NULL.
        long long id, nr;
        QVariant saldo, omsetning;
    };
    // All companies are collected before the first UPDATE, so the table is not changed while its
    // own query is still being read.
    std::vector<Firm> firms;
    l.run(u"SELECT tav_id, "_s + q(u"Nr") + u", "_s + q(u"Saldo") + u", "_s + q(u"Omsetning") + u" FROM "_s +
              l.qualified(u"Lever"_s),
          {}, [&](const QSqlQuery& r) {
              firms.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2), r.value(3)});
          });
    l.begin();
    const QString update = u"UPDATE "_s + l.qualified(u"Lever"_s) + u" SET "_s + q(u"Saldo") + u" = ?, "_s +
                           q(u"Omsetning") + u" = ? WHERE tav_id = ?"_s;
    for (const Firm& f : firms) {
        // A company without postings is missing from the map, and the lookup then adds it with two
        // zeros. The comparison below is exact, so a sum that differs only in its last bit is
        // written again.
        const auto t = totals[f.nr];
        const double saldo = t.first - t.second;
        // The same rule as the program's: figures as stored are not written again.
        if (!f.saldo.isNull() && !f.omsetning.isNull() && f.saldo.toDouble() == saldo &&
            f.omsetning.toDouble() == t.first)
            continue;
        l.run(update, {saldo, t.first, f.id});
    }
    l.commit();
}

// The companies and their contacts read by hand, in the register's order.
CompanyAddresses rawCompanies(TDataFiler& dm, bool withContacts)
{
    // Contacts are read once and grouped by company number, which spares a query for each company.
    // The sort on tav_id fixes the order within a company.
    std::unordered_map<int, std::vector<companies::ContactAddress>> contacts;
    table::Connection& c = dm.KontaktTable.connection();
    if (withContacts) {
        c.run(u"SELECT "_s +
                  QStringList{q(u"Nr"), q(u"Kontakt"), q(u"Telefon"), q(u"Mobil"), q(u"Telefax"),
                              q(u"E-mail"), q(u"Avdeling"), q(u"Stilling"), q(u"Privat")}
                      .join(u", "_s) +
                  u" FROM "_s + c.qualified(u"Kontakt"_s) + u" ORDER BY "_s + q(u"Nr") + u", tav_id"_s,
              {}, [&](const QSqlQuery& r) {
                  // The values fill ContactAddress by position, so the column list above must keep
                  // the order of its members.
                  contacts[r.value(0).toInt()].push_back({r.value(1).toString(), r.value(2).toString(),
                                                          r.value(3).toString(), r.value(4).toString(),
                                                          r.value(5).toString(), r.value(6).toString(),
                                                          r.value(7).toString(), r.value(8).toString()});
              });
    }
    CompanyAddresses result;
    table::Connection& l = dm.FirmaTable.connection();
    // Companies with equal names are ordered by tav_id, which keeps the result the same from one
    // read to the next.
    l.run(u"SELECT "_s +
              QStringList{q(u"Nr"), q(u"Navn"), q(u"Gateadresse"), q(u"Postadresse"), q(u"Postnr"),
                          q(u"Poststed"), q(u"Kontakt"), q(u"Telefon"), q(u"Telefax"), q(u"Mobil"),
                          q(u"Privattelefon"), q(u"E_Mail"), q(u"Http"), q(u"Bransje"), q(u"Notat"),
                          q(u"Kunde"), q(u"Leverandor"), q(u"Utstyr")}
                  .join(u", "_s) +
              u" FROM "_s + l.qualified(u"Lever"_s) + u" ORDER BY "_s + q(u"Navn") + u", tav_id"_s,
          {}, [&](const QSqlQuery& r) {
              CompanyAddress a;
              a.nr = r.value(0).toInt();
              // The pointers follow the selected columns from column 1, since column 0 is the
              // number: texts[5] is kontakt and takes column 6. A new text column needs its place
              // in both lists, a new loop bound and new indexes for the three flags after it.
              QString* texts[] = {&a.navn,    &a.gateadresse, &a.postadresse, &a.postnr, &a.poststed,
                                  &a.kontakt, &a.telefon,     &a.telefax,     &a.mobil,  &a.privattelefon,
                                  &a.email,   &a.http,        &a.bransje,     &a.notat};
              for (int i = 0; i < 14; ++i)
                  *texts[i] = r.value(i + 1).toString();
              a.kunde = r.value(15).toBool();
              a.leverandor = r.value(16).toBool();
              a.utstyr = r.value(17).toBool();
              if (withContacts) {
                  // A lookup with find leaves the map as it is, and a company without contacts
                  // keeps an empty list.
                  if (auto found = contacts.find(a.nr); found != contacts.end())
                      a.contacts = found->second;
              }
              result.push_back(std::move(a));
          });
    return result;
}

// Inserts every company given without looking for one that already exists, so each call adds the
// whole set again under new numbers.
void rawImport(TDataFiler& dm, const CompanyAddresses& imported)
{
    table::Connection& l = dm.FirmaTable.connection();
    const QString insert = u"INSERT INTO "_s + l.qualified(u"Lever"_s) + u" ("_s +
                           QStringList{q(u"Nr"),      q(u"Navn"),        q(u"Kontakt"), q(u"E_Mail"),
                                       q(u"Telefon"), q(u"Gateadresse"), q(u"Postnr"),  q(u"Poststed"),
                                       q(u"Http"),    q(u"Kunde"),       q(u"Mva")}
                               .join(u", "_s) +
                           u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    l.begin();
    // The highest number is read inside the transaction and raised before each use: after 22000
    // the first new company gets 22001. On an empty table MAX gives NULL, which toInt turns into
    // 0, so numbering starts at 1.
    int nr = l.scalar(u"SELECT MAX("_s + q(u"Nr") + u") FROM "_s + l.qualified(u"Lever"_s)).toInt();
    for (const CompanyAddress& c : imported)
        l.run(insert, {++nr, c.navn, c.kontakt, c.email, c.telefon, c.gateadresse, c.postnr, c.poststed,
                       c.http, true, true});
    l.commit();
}

} // namespace

// The order of the steps matters: the balance list needs the postings from fill, and the exports
// read the register before the import makes it larger.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int companyCount = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int contactCount = argc > 2 ? std::atoi(argv[2]) : 30000;
    const int postingCount = argc > 3 ? std::atoi(argv[3]) : 150000;
    // At least one round is run, even when the argument is 0 or not a number, so the medians have
    // a value to work on.
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;

    bench::BenchFirm firm;
    settings().writeString(u"Bekreft_Slett"_s, u"Nei"_s);
    TDataFiler& dm = firm.data();
    if (!firm.open({&dm.FirmaTable, &dm.KontaktTable, &dm.PosteringTable}))
        return 1;

    const double fillMs = bench::timedMs([&] { fill(dm, companyCount, contactCount, postingCount); });
    std::printf("%s: %d companies, %d contacts, %d postings written in %.1f s\n", firm.backendName(),
                companyCount, contactCount, postingCount, fillMs / 1000.0);
    dm.FirmaTable.refresh();

    const auto report = [&](const char* what, const std::function<void()>& layer,
                            const std::function<void()>& raw) { bench::compare(what, rounds, layer, raw); };

    report(
        "balance list", [&] { rules::OppdaterSaldoliste(dm); }, [&] { rawBalanceList(dm); });

    using Build = QByteArray (*)(const CompanyAddresses&);
    // Only builders that take nothing but the companies fit this function type. telesFaxFile and
    // smsSenderFile need a further argument and are timed separately below.
    const std::pair<const char*, Build> exports[] = {
        {"Lotus SmartCenter", companies::lotusSmartCenterFile},
        {"tab-separated", companies::tabSeparatedFile},
        {"Outlook Express CSV", companies::outlookCsvFile},
        {"GnomeCard", companies::gnomeCardFile},
        {"Squirrelmail", companies::squirrelmailFile},
        {"Fax2Send", companies::fax2SendFile},
        {"LDIF contacts", companies::ldifContactsFile},
        {"LDIF companies", companies::ldifCompaniesFile},
        {"vCard", companies::vCardFile},
        {"OS/2 FaxWorks", companies::faxWorksFile},
    };
    // Each built file is kept here until the next one replaces it, outside the lambdas that
    // capture it by reference.
    QByteArray sink;
    for (const auto& [name, build] : exports) {
        // Contacts are read only for the two formats in this table that ask for them, and both
        // sides get the same flag so that they read the same data.
        const bool contacts =
            build == companies::lotusSmartCenterFile || build == companies::ldifContactsFile;
        // Both sides call the same builder, so the formatting costs the same in each and the
        // difference lies in how the companies are read. The init capture gives each lambda its
        // own copy of the structured binding.
        report(
            name, [&, build = build] { sink = build(companies::readCompanies(dm, contacts)); },
            [&, build = build] { sink = build(rawCompanies(dm, contacts)); });
    }
    report(
        "Teles.FAX", [&] { sink = companies::telesFaxFile({}, companies::readCompanies(dm, false)); },
        [&] { sink = companies::telesFaxFile({}, rawCompanies(dm, false)); });
    report(
        "SMSSender", [&] { sink = companies::smsSenderFile({}, companies::readCompanies(dm, true)); },
        [&] { sink = companies::smsSenderFile({}, rawCompanies(dm, true)); });

    // The import: the program's own Outlook file of every company, read back as new companies.
    const CompanyAddresses imported =
        companies::parseOutlookCsv(companies::csvTextFile(rawCompanies(dm, false)));
    // The list to import was built and parsed once above, so the timings cover only the writing.
    // The sides take turns, since the register grows during the rounds and both should meet it at
    // a similar size.
    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(bench::timedMs([&] { companies::importCompanies(dm, imported, u"Importerer"_s); }));
        b.push_back(bench::timedMs([&] { rawImport(dm, imported); }));
    }
    // A ratio above 1 means that the table layer took longer than raw SQL. The count is what each
    // side is given per round, not the total over the rounds.
    std::printf("%-28s %9.1f ms  raw SQL %9.1f ms  ratio %.2fx (%zu companies each)\n", "Outlook CSV import",
                bench::median(a), bench::median(b), bench::median(a) / bench::median(b), imported.size());
    return 0;
}
