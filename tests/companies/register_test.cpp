/*
 * Checks the text functions behind the company register without opening a database or a window:
 * mail recipients and links, web addresses, selection filters and titles, and the lines of printed
 * lists and envelopes. The functions are called directly with literal input; the only state they
 * share is the settings, which the selection test resets before and after use.
 */
#include "companies/companymail.h"
#include "companies/companyprints.h"
#include "companies/registerselections.h"
#include "core/settings.h"

#include <gtest/gtest.h>

using namespace tav;
using namespace tav::companies;
using namespace Qt::StringLiterals;

namespace {

TEST(CompanyMail, NothingFromANameOrAddressCanAddARecipientOrHeader)
{
    EXPECT_EQ(mailRecipient(u"Bygg AS"_s, u"post@bygg.no"_s), u"Bygg AS<post@bygg.no>"_s);
    // A comma in an unquoted name would split it into two recipients, so such a name is put in
    // quotes and its own quotes get a backslash.
    EXPECT_EQ(mailRecipient(u"Bygg & Sønn, \"Ærlig\""_s, u"post@bygg.no"_s),
              u"\"Bygg & Sønn, \\\"Ærlig\\\"\"<post@bygg.no>"_s);
    // The line break is removed, which leaves "Bcc:" as plain text inside the quoted name instead
    // of a header line.
    EXPECT_EQ(mailRecipient(u"Ond\r\nBcc: x@y.no"_s, u"a@b.no"_s), u"\"OndBcc: x@y.no\"<a@b.no>"_s);
    // An address that is not exactly one plain address gives an empty recipient: a second address,
    // a line break, brackets of its own, no at sign, or nothing.
    for (const QString& bad :
         {u"a@b.no, c@d.no"_s, u"a@b.no\nBcc:c@d.no"_s, u"<a@b.no>"_s, u"ingen"_s, QString()})
        EXPECT_TRUE(mailRecipient(u"X"_s, bad).isEmpty()) << bad.toStdString();

    // Empty addresses drop out of the list. A "?" would begin the header part of a mailto link, so
    // it is written as %3F and stays within the address; "+" becomes %2B.
    EXPECT_EQ(mailtoAll({u"a@b.no"_s, QString(), u"c+d@e.no"_s, u"x@y.no?bcc=z@z.no"_s}),
              u"mailto:a@b.no,c%2Bd@e.no,x@y.no%3Fbcc%3Dz@z.no"_s);
    EXPECT_TRUE(mailtoAll({QString()}).isEmpty());
}

TEST(CompanyMail, OnlyWebAddressesOpen)
{
    // An address without a scheme gets http in front; one with https is kept as it stands, query
    // included.
    EXPECT_EQ(webPage(u"www.elite.no"_s).toString(), u"http://www.elite.no"_s);
    EXPECT_EQ(webPage(u"https://bygg.no/a?b=1"_s).toString(), u"https://bygg.no/a?b=1"_s);
    // Other schemes, such as local files, scripts and network shares, give an invalid URL.
    for (const QString& bad : {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s, u"mailto:a@b.no"_s,
                               QString(), u"smb://server/share"_s})
        EXPECT_FALSE(webPage(bad).isValid()) << bad.toStdString();
}

TEST(RegisterSelections, FiltersAndTitles)
{
    settings().reset();
    EXPECT_EQ(selectionItems().size(), 10);
    EXPECT_EQ(selectionItems().at(4), u"Kunde og Leverandør"_s);
    EXPECT_TRUE(selectionFilter(AllCompanies, QString()).isEmpty());
    EXPECT_EQ(selectionFilter(Customers, QString()), u"KUNDE=TRUE"_s);
    // Each single quote is doubled, so the whole text remains one string value in the filter and
    // its OR never becomes a condition.
    EXPECT_EQ(selectionFilter(Industry, u"Rør' OR 'a'='a"_s), u"BRANSJE='Rør'' OR ''a''=''a'"_s);
    EXPECT_EQ(selectionFilter(NegativeBalance, QString()), u"Saldo < 0"_s);
    // Eight digits in a row are split four and four; a number that already has spaces keeps its
    // own grouping.
    EXPECT_EQ(largePhoneText(u"12345678"_s), u"1234 5678"_s);
    EXPECT_EQ(largePhoneText(u"70 01 23 45"_s), u"70 01 23 45"_s);
    EXPECT_EQ(postcodeTown(u"6090"_s), u"FOSNAVÅG"_s);
    EXPECT_TRUE(postcodeTown(u"0150"_s).isEmpty());
    EXPECT_EQ(telephoneListTitle(Suppliers, QString()), u"Leverandør"_s);
    EXPECT_EQ(telephoneListTitle(Industry, u"Bygg"_s), u"Bygg"_s);
    EXPECT_EQ(telephoneListTitle(NegativeBalance, QString()), u"Telefonliste"_s);
    EXPECT_EQ(addressListTitle(AllCompanies, QString()), u"Adresser "_s);
    EXPECT_EQ(addressListTitle(CreditLimit, QString()), u"Adresser Kredittbegrensning"_s);
    // A setting can rename a selection. The reset afterwards keeps the new name from reaching
    // later tests.
    settings().writeString(u"FirmaDef1"_s, u"Klient"_s);
    EXPECT_EQ(selectionItems().at(1), u"Klient"_s);
    settings().reset();
}

TEST(CompanyPrints, ListLinesAndAddresses)
{
    CompanyAddress c;
    c.nr = 12001;
    c.navn = u"Bygg AS"_s;
    c.postadresse = u"Boks 5"_s;
    c.postnr = u"6090"_s;
    c.poststed = u"FOSNAVÅG"_s;
    c.kontakt = u"Kari"_s;
    c.telefon = u"70012345"_s;
    EXPECT_EQ(addressColumn(c), u"Boks 5, 6090 FOSNAVÅG"_s);
    // The name is padded to 30 characters and the address to 55, so the contact begins in the same
    // column on each such line.
    EXPECT_EQ(addressListLine(c),
              u"Bygg AS"_s.leftJustified(30) + u"Boks 5, 6090 FOSNAVÅG"_s.leftJustified(55) + u"Kari"_s);
    // 42 characters of number and name, then the eight digits and two spaces, make up the 52
    // compared.
    EXPECT_EQ(telephoneListLine(c).left(52), u"12001  Bygg AS"_s.leftJustified(42) + u"70012345  "_s);
    EXPECT_TRUE(telephoneListHeading().startsWith(u"nr.    Navn"_s));
    EXPECT_EQ(clipboardAddress(c),
              (QStringList{u"Bygg AS"_s, u"Boks 5"_s, u"6090 FOSNAVÅG"_s, u"Att: Kari"_s}));
    // With no postal address the envelope uses the street address. It also puts the contact second
    // and two spaces after the postcode, where the clipboard text has the contact last and one
    // space.
    c.postadresse.clear();
    c.gateadresse = u"Storgata 1"_s;
    EXPECT_EQ(envelopeAddress(c),
              (QStringList{u"Bygg AS"_s, u"Att: Kari"_s, u"Storgata 1"_s, u"6090  FOSNAVÅG"_s}));
}

} // namespace
