/*
 * Feeds address files to importAddresses and checks the companies and contacts that come out of
 * it. Some files are the program's own exports, which must survive the round trip; others are
 * written as bytes in the test to bring in folded lines, mixed character sets, repeated headings
 * and missing fields. Tests empty the fixture's register first, so the returned count and the
 * records read by readCompanies come from the import alone. An export that is to be read back must
 * therefore be made before emptyRegister().
 */
#include "addressfixture.h"
#include "companies/addressimports.h"
#include "companies/addressreader.h"

using namespace tav;
using namespace tav::test;
using companies::AddressFormat;
using companies::CompanyAddress;

namespace {

class AddressImportTest : public AddressTest
{
protected:
    // Empties the register, so what an import adds is all there is.
    void emptyRegister()
    {
        dm->FirmaTable.emptyTable();
        dm->KontaktTable.emptyTable();
        dm->FirmaTable.refresh();
    }
    // Writes to the same path each time, so a second import in one test replaces the first file.
    // The result is the number of records added, or -1 when the file cannot be opened.
    int import(AddressFormat format, const QByteArray& bytes)
    {
        const QString path = home.file(u"import.txt"_s);
        writeFile(path, bytes);
        return companies::importAddresses(*dm, format, path);
    }
    // The pointer goes into the caller's list, which must stay alive and unchanged while it is
    // used. A missing name is recorded as a failure and gives nullptr, so callers assert on the
    // result before reading from it.
    const CompanyAddress* byName(const companies::CompanyAddresses& all, const QString& name)
    {
        for (const CompanyAddress& c : all) {
            if (c.navn == name)
                return &c;
        }
        ADD_FAILURE() << "no company " << name.toStdString();
        return nullptr;
    }
};

TEST_P(AddressImportTest, TheProgramsOwnVCardExportComesBackUnchanged)
{
    const companies::CompanyAddresses before = companies::readCompanies(*dm, false);
    const QString vcf = exported(AddressFormat::VCard, u"firmaer.vcf"_s);
    emptyRegister();
    ASSERT_EQ(companies::importAddresses(*dm, AddressFormat::VCardImport, vcf), 3);
    const companies::CompanyAddresses after = companies::readCompanies(*dm, false);
    ASSERT_EQ(after.size(), before.size());
    // Both lists come from readCompanies in the same order, so equal indexes mean the same
    // company.
    for (size_t i = 0; i < before.size(); ++i) {
        const CompanyAddress& b = before[i];
        const CompanyAddress& a = after[i];
        SCOPED_TRACE(b.navn.toStdString());
        EXPECT_EQ(a.navn, b.navn);
        EXPECT_EQ(a.kontakt, b.kontakt);
        EXPECT_EQ(a.email, b.email);
        EXPECT_EQ(a.telefon, b.telefon);
        EXPECT_EQ(a.mobil, b.mobil);
        EXPECT_EQ(a.telefax, b.telefax);
        EXPECT_EQ(a.privattelefon, b.privattelefon);
        EXPECT_EQ(a.http, b.http);
        // Élite Elektro was seeded as a supplier only, and it too comes back as a customer.
        EXPECT_TRUE(a.kunde) << "imported as customers";
    }
    // The first by name is Aaa AS, which had number 12002 before; the import starts again at 12001
    // instead of keeping it.
    EXPECT_EQ(after[0].nr, 12001) << "numbered as new companies";
}

TEST_P(AddressImportTest, VCardThreeWithFoldsCharsetsAndLowerCaseTags)
{
    emptyRegister();
    // Three cards that differ in style. The first is version 3.0 with escaped separators, a second
    // ORG part and an address folded by a line break and a space. The second has lower-case tags,
    // a bare "home" and quoted-printable Latin-1, where =C5 is Å. The third has no version or FN,
    // UTF-8 in quoted-printable, and an "=" at the line end that joins it to the next.
    const QByteArray file =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ccc;Aaa;;;\r\nFN:Aaa Ccc\r\nORG:Fjord\\, Fjell\\; og Sj\xc3\xb8 "
        "AS;Salg\r\n"
        "TEL;TYPE=WORK,VOICE:70 00 00 01\r\ntel;type=cell:900 00 002\r\nTEL;TYPE=FAX:70 00 00 03\r\n"
        "EMAIL;TYPE=INTERNET:aaa@fjord.no\r\nEMAIL;TYPE=INTERNET,PREF:post@fjord.no\r\n"
        "ADR;TYPE=WORK:;;Kaia 2;\r\n ULSTEINVIK;;6065;Norge\r\nURL:https://fjord.no\r\nEND:VCARD\r\n"
        "begin:vcard\r\nversion:2.1\r\nn;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;=C5se\r\n"
        "tel;home:22 00 00 00\r\nend:vcard\r\n"
        "BEGIN:VCARD\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=C3=98deg=C3=A5rd;Per\r\n"
        "ORG;ENCODING=QUOTED-PRINTABLE:Linje=0D=0A=\r\nto\r\nEND:VCARD\r\n";
    ASSERT_EQ(import(AddressFormat::VCardImport, file), 3);
    const companies::CompanyAddresses all = companies::readCompanies(*dm, false);
    // The escaped comma and semicolon belong to the name, while the bare semicolon before "Salg"
    // ends it, so the department is dropped.
    const CompanyAddress* fjord = byName(all, u"Fjord, Fjell; og Sjø AS"_s);
    ASSERT_TRUE(fjord);
    EXPECT_EQ(fjord->kontakt, u"Aaa Ccc"_s);
    EXPECT_EQ(fjord->telefon, u"70 00 00 01"_s);
    EXPECT_EQ(fjord->mobil, u"900 00 002"_s);
    EXPECT_EQ(fjord->telefax, u"70 00 00 03"_s);
    // The address marked PREF wins although another one comes before it.
    EXPECT_EQ(fjord->email, u"post@fjord.no"_s) << "the preferred address";
    EXPECT_EQ(fjord->gateadresse, u"Kaia 2"_s);
    EXPECT_EQ(fjord->poststed, u"ULSTEINVIK"_s) << "a folded line joined";
    EXPECT_EQ(fjord->postnr, u"6065"_s);
    const CompanyAddress* aase = byName(all, u"Åse"_s);
    ASSERT_TRUE(aase) << "without ORG the company is named after its contact";
    EXPECT_EQ(aase->privattelefon, u"22 00 00 00"_s);
    EXPECT_TRUE(aase->telefon.isEmpty()) << "nothing of the card before";
    // =0D=0A is a line break inside the value and is stored as a single \n; the break after the
    // last "=" only wraps the line and vanishes.
    const CompanyAddress* per = byName(all, u"Linje\nto"_s);
    ASSERT_TRUE(per);
    // With no FN in the card, the contact is put together from N, given name first.
    EXPECT_EQ(per->kontakt, u"Per Ødegård"_s);
}

TEST_P(AddressImportTest, OutlookCsvFindsItsColumnsByTheirHeadings)
{
    emptyRegister();
    // No "Telefaks, arbeid", the columns in another order, quoted fields holding ";" and a line break.
    const QByteArray file =
        "Firma;Navn;E-postadresse;Telefon, arbeid;Adresse, arbeid;By;Postnummer;Poststed;"
        "Postnummer;Poststed;Merknader\r\n"
        "\"Hansen; S\xf8nn\";Ola Hansen;ola@hansen.no;70 11 22 33;\"Gate 1\";By;1111;Privatby;"
        "6090;FOSNAV\xc5G;\"To\r\nlinjer\"\r\n"
        ";;;;;;;;;;\r\n";
    // The last row holds nothing but separators, eleven empty fields, and still counts as a
    // company.
    ASSERT_EQ(import(AddressFormat::OutlookCsvImport, file), 2);
    const companies::CompanyAddresses all = companies::readCompanies(*dm, false);
    const CompanyAddress* h = byName(all, u"Hansen; Sønn"_s);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->kontakt, u"Ola Hansen"_s);
    EXPECT_EQ(h->email, u"ola@hansen.no"_s);
    EXPECT_EQ(h->telefon, u"70 11 22 33"_s);
    EXPECT_TRUE(h->telefax.isEmpty());
    EXPECT_EQ(h->gateadresse, u"Gate 1"_s);
    // Postnummer and Poststed each occur twice in the heading. The second pair, 6090 and FOSNAVÅG,
    // must win over 1111 and Privatby, so looking up a heading by its first match is not enough.
    EXPECT_EQ(h->postnr, u"6090"_s) << "the work address's postcode";
    EXPECT_EQ(h->poststed, u"FOSNAVÅG"_s);
    EXPECT_EQ(h->notat, u"To\nlinjer"_s);

    // The program's own Outlook file reads back into the same companies.
    dm->FirmaTable.first();
    // CsvText writes every company, while OutlookCsv leaves out those without mail. The empty
    // company from the last row is thus included and the count is 2 again.
    const QString own = exported(AddressFormat::CsvText, u"egen.csv"_s);
    emptyRegister();
    ASSERT_EQ(companies::importAddresses(*dm, AddressFormat::OutlookCsvImport, own), 2);
    const companies::CompanyAddresses back = companies::readCompanies(*dm, false);
    ASSERT_TRUE(byName(back, u"Hansen; Sønn"_s));
    EXPECT_EQ(byName(back, u"Hansen; Sønn"_s)->poststed, u"FOSNAVÅG"_s);
}

TEST_P(AddressImportTest, LotusNotesBlocksCarryNothingIntoTheNext)
{
    emptyRegister();
    // The $Revisions line closes a block. The second block has no company and no first name, so
    // anything left over from Kari's block would show in its name, contact or telephone.
    const QByteArray file = "FirstName: Kari\r\nLastName: Nordmann\r\nCompanyName: Nord AS\r\n"
                            "MailAddress: kari@nord.no\r\nOfficePhoneNumber: 70 00 00 00\r\n$Revisions: 1\r\n"
                            "LastName: Berg\r\nInternetAddress: berg@vest.no\r\n$Revisions: 2\r\n";
    ASSERT_EQ(import(AddressFormat::LotusNotesCompanies, file), 2);
    const companies::CompanyAddresses all = companies::readCompanies(*dm, false);
    const CompanyAddress* nord = byName(all, u"Nord AS"_s);
    ASSERT_TRUE(nord);
    EXPECT_EQ(nord->kontakt, u"Kari Nordmann"_s);
    EXPECT_EQ(nord->email, u"kari@nord.no"_s);
    const CompanyAddress* berg = byName(all, u"Berg"_s);
    ASSERT_TRUE(berg) << "named after the person, without the first block's first name";
    EXPECT_EQ(berg->kontakt, u"Berg"_s);
    EXPECT_TRUE(berg->telefon.isEmpty());

    // Imported contacts are placed under the company the table stands on, so Nord AS must be found
    // first. The same bytes then give two contacts instead of two companies.
    ASSERT_TRUE(gotoCompany(nord->nr));
    ASSERT_EQ(import(AddressFormat::LotusNotesContacts, file), 2);
    EXPECT_EQ(dm->KontaktTable.recordCount(), 2);
    EXPECT_EQ(dm->KontaktTable.storedCount(u"Nr="_s + QString::number(nord->nr)), 2);
}

TEST_P(AddressImportTest, AnUnreadableFileIsReportedAndAddsNothing)
{
    emptyRegister();
    script.ok();
    // -1 sets a file that cannot be opened apart from one that holds no addresses.
    EXPECT_EQ(companies::importAddresses(*dm, AddressFormat::VCardImport, home.file(u"finnes-ikke.vcf"_s)),
              -1);
    EXPECT_TRUE(script.asked().last().texts.at(0).startsWith(u"Feil under åpning av "_s));
    EXPECT_TRUE(dm->FirmaTable.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, AddressImportTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
