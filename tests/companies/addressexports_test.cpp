/*
 * Exports the fixture's three companies in each of the address formats below and checks the result
 * twice: byte for byte against a checked-in file, and by content after another parser has read it
 * back. The first check catches changes in layout, line ends or character set, the second shows
 * that the escaping means the same to another reader. Companies come out by name, Aaa AS, Bygg &
 * Sønn, Élite Elektro, so the fixed row and column indexes depend on the fixture's names and on
 * which values each company lacks. The XML and empty-selection cases check the output more
 * directly.
 */
#include "addressfixture.h"
#include "companies/addressexports.h"
#include "companies/addressreader.h"
#include "companies/namesplit.h"

#include <QXmlStreamReader>

using namespace tav;
using namespace tav::test;
using companies::AddressFormat;

namespace {

// An empty subclass gives these cases a suite name of their own, so the instantiation at the end
// covers them alone and not another file's cases on the same fixture.
class AddressExportTest : public AddressTest
{
};

QVariantList list(const QVariant& v)
{
    return v.toList();
}
QStringList strings(const QVariant& v)
{
    return v.toStringList();
}

// The split falls at the last space, so middle names stay with the given name. A single word has
// no space to split at and goes to whichever part the function is named for. The last check has 35
// letters before the space and expects the given name cut to 30.
TEST(NameSplit, GivenFirstAndSurnameFirst)
{
    EXPECT_EQ(companies::splitGivenFirst(u"Aaa Bbb Ccc"_s).given, u"Aaa Bbb"_s);
    EXPECT_EQ(companies::splitGivenFirst(u"Aaa Bbb Ccc"_s).surname, u"Ccc"_s);
    EXPECT_EQ(companies::splitGivenFirst(u"Aaa"_s).given, u"Aaa"_s);
    EXPECT_EQ(companies::splitSurnameFirst(u"Aaa"_s).surname, u"Aaa"_s);
    EXPECT_TRUE(companies::splitSurnameFirst(u"Aaa"_s).given.isEmpty());
    EXPECT_EQ(companies::splitGivenFirst(QString(u'x').repeated(35) + u" Y"_s).given.size(), 30);
}

TEST_P(AddressExportTest, SeparatedFilesReadBackByPythonsCsvReader)
{
    const QString outlook = exported(AddressFormat::OutlookCsv, u"ADRESSE.CSV"_s);
    expectGolden(readAll(outlook), u"outlook.csv"_s);
    // Row 0 is the heading and row 1 Aaa AS, so Bygg & Sønn is row 2. Élite Elektro has no mail
    // address and is left out, which is why the plain CSV below has one row more. Column 12 must
    // keep the line break inside its quoted field.
    const QVariantList o = list(readBack(u"outlook"_s, outlook));
    ASSERT_EQ(o.size(), 3) << "the heading and the two companies with mail";
    EXPECT_EQ(strings(o.at(0)).size(), 26);
    const QStringList bygg = strings(o.at(2));
    EXPECT_EQ(bygg.at(0), u"Åse Marie"_s);
    EXPECT_EQ(bygg.at(1), u"Bø"_s);
    EXPECT_EQ(bygg.at(12), u"Storgata 1\nBakgården"_s);
    EXPECT_EQ(bygg.at(21), u"Bygg & Sønn; \"Ærlig\", AS"_s);

    const QString text = exported(AddressFormat::CsvText, u"tekst.csv"_s);
    expectGolden(readAll(text), u"tekst.csv"_s);
    const QVariantList t = list(readBack(u"csvtext"_s, text));
    ASSERT_EQ(t.size(), 4) << "every company";
    EXPECT_EQ(strings(t.at(3)).at(21), u"Élite Elektro"_s);

    const QString lotus = exported(AddressFormat::LotusSmartCenter, u"lotus.txt"_s);
    expectGolden(readAll(lotus), u"lotus.txt"_s);
    const QVariantList l = list(readBack(u"lotus"_s, lotus));
    ASSERT_EQ(l.size(), 6) << "three companies and three contacts";
    EXPECT_EQ(strings(l.at(2)).size(), 30);
    EXPECT_EQ(strings(l.at(4)).at(5), u"Selger, \"junior\""_s);
    // The contact "José Café, jr." is split at its last space like any other name, so the comma
    // stays with the given name and "jr." becomes the surname.
    EXPECT_EQ(strings(l.at(4)).at(2), u"José Café,"_s);
    EXPECT_EQ(strings(l.at(4)).at(3), u"jr."_s);

    const QString tsv = exported(AddressFormat::TabSeparated, u"adresse.txt"_s);
    expectGolden(readAll(tsv), u"adresse.txt"_s);
    const QVariantList s = list(readBack(u"tsv"_s, tsv));
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(strings(s.at(1)).size(), 10);
    // One line is one record here, so the line break in the street address has to become a space;
    // left in, it would start a new record.
    EXPECT_EQ(strings(s.at(1)).at(6), u"Storgata 1 Bakgården"_s);

    const QString fax = exported(AddressFormat::Fax2Send, u"fax2send.txt"_s);
    expectGolden(readAll(fax), u"fax2send.txt"_s);
    // The heading plus the two companies with a fax number; Élite Elektro has none.
    const QVariantList f = list(readBack(u"fax2send"_s, fax));
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(strings(f.at(2)),
              (QStringList{u"Åse Marie Bø"_s, u"Bygg & Sønn; \"Ærlig\", AS"_s, u"70 01 23 46"_s}));

    const QString works = exported(AddressFormat::FaxWorks, u"faxworks.pbk"_s);
    expectGolden(readAll(works), u"faxworks.pbk"_s);
    const QVariantList w = list(readBack(u"faxworks"_s, works));
    ASSERT_EQ(w.size(), 2);
    // The contact's name is spread over the row: given name first, surname fifth, with company,
    // fax and trade between them and the telephone last.
    EXPECT_EQ(strings(w.at(1)),
              (QStringList{u"Åse Marie"_s, u"Bygg & Sønn; \"Ærlig\", AS"_s, u"70 01 23 46"_s,
                           u"Bygg, anlegg"_s, u"Bø"_s, u"70 01 23 45"_s}));

    const QString squirrel = exported(AddressFormat::Squirrelmail, u"tester.abook"_s);
    expectGolden(readAll(squirrel), u"tester.abook"_s);
    const QVariantList q = list(readBack(u"squirrelmail"_s, squirrel));
    ASSERT_EQ(q.size(), 3);
    // The nicknames fit the first letter of the given name plus the first two of the surname, in
    // capitals: Aaa Bbb Ccc gives A + CC, Åse Marie Bø gives Å + BØ. Olsen, a single word, counts
    // as a surname and gives OL.
    EXPECT_EQ(strings(q.at(0)).at(0), u"ACC"_s);
    EXPECT_EQ(strings(q.at(1)).at(0), u"ÅBØ"_s);
    EXPECT_EQ(strings(q.at(2)).at(0), u"OL"_s);
}

TEST_P(AddressExportTest, CardsReadBackByVobjectAndLdifByPythonLdap)
{
    const QString vcf = exported(AddressFormat::VCard, u"firmaer.vcf"_s);
    expectGolden(readAll(vcf), u"firmaer.vcf"_s);
    const QVariantList cards = list(readBack(u"vcard"_s, vcf));
    ASSERT_EQ(cards.size(), 3);
    const QVariantMap bygg = cards.at(1).toMap();
    EXPECT_EQ(strings(bygg.value(u"n"_s).toList().at(0).toMap().value(u"value"_s)),
              (QStringList{u"Bø"_s, u"Åse Marie"_s}))
        << "surname first";
    // The company name holds a semicolon, which is also what separates the parts of ORG. Joining
    // the parsed parts with ";" gives the full name whether the parser returns one part or two.
    EXPECT_EQ(bygg.value(u"org"_s).toList().at(0).toMap().value(u"value"_s).toStringList().join(u';'),
              u"Bygg & Sønn; \"Ærlig\", AS"_s);
    EXPECT_EQ(bygg.value(u"url"_s).toList().at(0).toMap().value(u"value"_s).toString(),
              u"https://bygg.no/?a=1&b=2"_s);

    const QString gcrd = exported(AddressFormat::GnomeCard, u"Tavlorinken.gcrd"_s);
    expectGolden(readAll(gcrd), u"Tavlorinken.gcrd"_s);
    EXPECT_FALSE(readAll(gcrd).contains('\r')) << "LF alone";
    const QVariantList gnome = list(readBack(u"gnomecard"_s, gcrd));
    ASSERT_EQ(gnome.size(), 3);
    const QVariantMap g = gnome.at(1).toMap();
    // An address has seven places in fixed order: box, extra line, street, town, region, postcode,
    // country. The empty strings matter, as dropping one would shift the postcode into another
    // place.
    EXPECT_EQ(strings(g.value(u"adr"_s).toList().at(0).toMap().value(u"value"_s)),
              (QStringList{u"Boks 5"_s, QString(), u"Storgata 1\nBakgården"_s, u"FOSNAVÅG"_s, QString(),
                           u"6090"_s, QString()}));
    EXPECT_EQ(g.value(u"org"_s).toList().at(0).toMap().value(u"value"_s).toStringList().join(u';'),
              u"Bygg & Sønn; \"Ærlig\", AS"_s);

    const QString contacts = exported(AddressFormat::LdifContacts, u"kontakter.ldif"_s);
    expectGolden(readAll(contacts), u"kontakter.ldif"_s);
    const QVariantList k = list(readBack(u"ldif"_s, contacts));
    ASSERT_EQ(k.size(), 3);
    // Each entry reads back as a pair, the DN first and then a map from attribute to a list of
    // values. The comma in the name needs a backslash in the DN, where a bare one would begin the
    // next part.
    EXPECT_EQ(k.at(2).toList().at(0).toString(), u"cn=José Café\\, jr."_s) << "an escaped DN";
    EXPECT_EQ(k.at(2).toList().at(1).toMap().value(u"title"_s).toStringList(),
              QStringList{u"Selger, \"junior\""_s});
    EXPECT_EQ(k.at(1).toList().at(1).toMap().value(u"o"_s).toStringList(),
              QStringList{u"Bygg & Sønn; \"Ærlig\", AS"_s});

    const QString firms = exported(AddressFormat::LdifCompanies, u"firmaer.ldif"_s);
    expectGolden(readAll(firms), u"firmaer.ldif"_s);
    const QVariantList c = list(readBack(u"ldif"_s, firms));
    ASSERT_EQ(c.size(), 3);
    // In the company file cn is the contact person and not the company. The one-word contact Olsen
    // lands in sn, as a surname.
    EXPECT_EQ(c.at(1).toList().at(1).toMap().value(u"cn"_s).toStringList(), QStringList{u"Åse Marie Bø"_s});
    EXPECT_EQ(c.at(2).toList().at(1).toMap().value(u"sn"_s).toStringList(), QStringList{u"Olsen"_s});
}

TEST_P(AddressExportTest, SettingsFileBooksAreUpdatedWithoutTheOldEntries)
{
    // The file is filled beforehand with foreign settings and more entries than the export will
    // write. Foreign keys such as Port and Farge must survive, while old numbered entries beyond
    // the new count must go. The \xe5 is å in Latin-1, so the value also shows that the character
    // set is kept.
    const QString teles = home.file(u"faxlite.ini"_s);
    writeFile(teles,
              "[Oppsett]\r\nPort=COM2\r\n[ETB-Lite]\r\n1=gammel\r\n2=gammel\r\n3=gammel\r\nFarge=bl\xe5\r\n"
              "LastID=4\r\n");
    ASSERT_TRUE(companies::exportAddresses(*dm, AddressFormat::TelesFax, teles));
    expectGolden(readAll(teles), u"faxlite.ini"_s);
    const QVariantMap t = readBack(u"ini"_s, teles).toMap();
    const QVariantMap etb = t.value(u"ETB-Lite"_s).toMap();
    EXPECT_EQ(etb.value(u"1"_s).toString(), u"Ccc,Aaa Bbb|Aaa AS|55 55 55 55"_s);
    EXPECT_EQ(etb.value(u"2"_s).toString(), u"Bø,Åse Marie|Bygg & Sønn; \"Ærlig\", AS|70 01 23 46"_s);
    EXPECT_FALSE(etb.contains(u"3"_s)) << "the old third entry is gone";
    // LastID is one above the highest entry: the old file had three entries and 4, the new one has
    // two, for the companies with a fax number, and 3.
    EXPECT_EQ(etb.value(u"LastID"_s).toString(), u"3"_s);
    EXPECT_EQ(etb.value(u"Farge"_s).toString(), u"blå"_s);
    EXPECT_EQ(t.value(u"Oppsett"_s).toMap().value(u"Port"_s).toString(), u"COM2"_s);

    const QString sms = home.file(u"phonebook.pbs"_s);
    writeFile(sms,
              "[General]\r\nNumOfContacts=9\r\nVersjon=2\r\n[9]\r\nDisplayedName=Gammel\r\nCellNumber=1\r\n");
    ASSERT_TRUE(companies::exportAddresses(*dm, AddressFormat::SmsSender, sms));
    expectGolden(readAll(sms), u"phonebook.pbs"_s);
    const QVariantMap s = readBack(u"ini"_s, sms).toMap();
    // Entries go to those with a mobile number, companies and contacts alike: Kari, Bygg & Sønn
    // and Per Ødegård. Aaa AS has none itself, so its contact Kari comes first. The old section 9
    // lies beyond the new count and must disappear.
    EXPECT_EQ(s.value(u"General"_s).toMap().value(u"NumOfContacts"_s).toString(), u"3"_s);
    EXPECT_EQ(s.value(u"General"_s).toMap().value(u"Versjon"_s).toString(), u"2"_s);
    EXPECT_FALSE(s.contains(u"9"_s));
    EXPECT_EQ(s.value(u"1"_s).toMap().value(u"DisplayedName"_s).toString(), u"Kari"_s);
    EXPECT_EQ(s.value(u"2"_s).toMap().value(u"DisplayedName"_s).toString(), u"Bygg & Sønn; \"Ærlig\", AS"_s);
    EXPECT_EQ(s.value(u"3"_s).toMap().value(u"CellNumber"_s).toString(), u"41 00 00 01"_s);
}

TEST_P(AddressExportTest, XmlFilesAreWellFormed)
{
    const companies::CompanyAddresses all = companies::readCompanies(*dm, false);
    // The date is passed in, so the bytes are the same on each run and can be compared with a
    // stored file.
    const QByteArray tm = companies::tmMasterFile(all, QDate(2026, 12, 22));
    expectGolden(tm, u"firmaer.axv"_s);
    QXmlStreamReader r(tm);
    QStringList names;
    // atEnd() also turns true when the reader meets malformed XML, so the loop ends either way and
    // hasError() has to be asked afterwards.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"CompanyName"_s)
            names << r.readElementText();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(names, (QStringList{u"Aaa AS"_s, u"Bygg & Sønn; \"Ærlig\", AS"_s, u"Élite Elektro"_s}));

    const QString xml = exported(AddressFormat::Xml, u"firmaer.xml"_s);
    QXmlStreamReader x(readAll(xml));
    QStringList notes;
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Notat"_s)
            notes << x.readElementText();
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    // value(1) gives an empty string if there are too few notes, so a short list fails this check
    // instead of stopping the program on a bad index.
    EXPECT_EQ(notes.value(1), u"Linje 1\nLinje 2 & <b>"_s);
    QProcess lint;
    lint.start(u"xmllint"_s, {u"--noout"_s, xml});
    // Also false when xmllint cannot be started, so the program must be installed where the tests
    // run.
    ASSERT_TRUE(lint.waitForFinished(60000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST_P(AddressExportTest, AnEmptySelectionWritesOnlyTheFixedLines)
{
    ASSERT_TRUE(tableops::filterTable(dm->FirmaTable, u"Navn='ingen'"_s));
    const QString outlook = exported(AddressFormat::OutlookCsv, u"tom.csv"_s);
    EXPECT_EQ(readAll(outlook).count("\r\n"), 1);
    const QString fax = exported(AddressFormat::Fax2Send, u"tom.txt"_s);
    EXPECT_EQ(readAll(fax), QByteArray("Name;Company;Fax Number\r\n"));
    // The reply is queued before the export, because the error prompt comes up while
    // exportAddresses is running. The folder "mangler" is not created first, so the file cannot be
    // opened.
    script.ok();
    EXPECT_FALSE(companies::exportAddresses(*dm, AddressFormat::VCard, home.file(u"mangler/x.vcf"_s)));
    EXPECT_EQ(script.asked().last().kind, PromptKind::Error);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, AddressExportTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
