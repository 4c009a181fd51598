/*
 * Holds the register and the helpers shared by the address export and import tests. SetUp stores
 * the companies and contacts through the rules of CompanyTest, after which a test typically calls
 * exported() to write a file, expectGolden() to compare its bytes and readBack() to have a Python
 * script parse it and return the content as lists and maps. The expected rows in the tests are
 * tied to these values, so a changed or added company moves indexes and alters the checked-in
 * files.
 */
#pragma once

#include "companies/addressfiles.h"
#include "companyfixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

namespace tav::test {

// The register of the address file tests: three companies whose values hold æøå, é, "&", ";", ",",
// quotes and line breaks, two of them with contacts, on the embedded database.
class AddressTest : public CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it must be checked here before dm
        // is used.
        if (IsSkipped())
            return;
        settings().setUserName(u"tester"_s);
        seedCompany({{u"Nr"_s, 12001},
                     {u"Kunde"_s, true},
                     {u"Navn"_s, u"Bygg & Sønn; \"Ærlig\", AS"_s},
                     {u"Kontakt"_s, u"Åse Marie Bø"_s},
                     {u"Gateadresse"_s, u"Storgata 1\nBakgården"_s},
                     {u"Postadresse"_s, u"Boks 5"_s},
                     {u"Postnr"_s, u"6090"_s},
                     {u"Poststed"_s, u"FOSNAVÅG"_s},
                     {u"Telefon"_s, u"70 01 23 45"_s},
                     {u"Telefax"_s, u"70 01 23 46"_s},
                     {u"Mobil"_s, u"900 00 001"_s},
                     {u"E_Mail"_s, u"ase@bygg.no"_s},
                     {u"Http"_s, u"https://bygg.no/?a=1&b=2"_s},
                     {u"Bransje"_s, u"Bygg, anlegg"_s},
                     {u"Notat"_s, u"Linje 1\nLinje 2 & <b>"_s}});
        // No company number is given: a contact belongs to the company FirmaTable stands on, here
        // the one just seeded. Moving this call past the next seedCompany would give the contact
        // to another company.
        addContact2(u"Per Ødegård"_s, u"Daglig leder"_s, u"per@bygg.no"_s, u"41 00 00 01"_s);
        addContact2(u"José Café, jr."_s, u"Selger, \"junior\""_s, QString(), QString());
        seedCompany({{u"Nr"_s, 20001},
                     {u"Leverandor"_s, true},
                     {u"Kunde"_s, false},
                     {u"Navn"_s, u"Élite Elektro"_s},
                     {u"Kontakt"_s, u"Olsen"_s},
                     {u"Http"_s, u"www.elite.no"_s}});
        seedCompany({{u"Nr"_s, 12002},
                     {u"Kunde"_s, true},
                     {u"Navn"_s, u"Aaa AS"_s},
                     {u"Kontakt"_s, u"Aaa Bbb Ccc"_s},
                     {u"E_Mail"_s, u"aaa@x.no"_s},
                     {u"Telefax"_s, u"55 55 55 55"_s},
                     {u"Privattelefon"_s, u"22 22 22 22"_s}});
        addContact2(u"Kari"_s, QString(), u"kari@x.no"_s, u"99 99 99 99"_s);
        dm->FirmaTable.first();
    }

    // importNextCompany is called anew before each insert, as in seed(), and no answer to the kind
    // question is queued here. The map hands out its values sorted by key, not in the order
    // written.
    void seedCompany(const QVariantMap& values)
    {
        rules::importNextCompany();
        add(dm->FirmaTable, [&](table::Table& t) {
            for (auto it = values.begin(); it != values.end(); ++it)
                t.setValue(it.key(), it.value());
        });
    }
    void addContact2(const QString& name, const QString& title, const QString& mail, const QString& mobile)
    {
        add(dm->KontaktTable, [&](table::Table& t) {
            t.setValue(u"Kontakt"_s, name);
            t.setValue(u"Stilling"_s, title);
            t.setValue(u"E-mail"_s, mail);
            t.setValue(u"Mobil"_s, mobile);
        });
    }

    // A file that cannot be opened reads as empty, so a missing export shows up as a difference in
    // content.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The bytes must be those of the checked-in file; with TAV_UPDATE_GOLDEN set they become it.
    static void expectGolden(const QByteArray& bytes, const QString& name)
    {
        const QString path = QStringLiteral(TAV_COMPANIES_GOLDEN_DIR) + u'/' + name;
        // In this mode the file is rewritten and then compared with itself, so the difference has
        // to be looked at by hand. The inner QFile closes at the end of the block, which flushes
        // the bytes before the file is opened again for reading.
        if (qEnvironmentVariableIsSet("TAV_UPDATE_GOLDEN")) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(bytes, f.readAll()) << name.toStdString();
    }

    // What the format's own parser reads from the file.
    static QVariant readBack(const QString& kind, const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral(TAV_PYTHON3), {QStringLiteral(TAV_COMPANIES_READBACK), kind, path});
        // ASSERT cannot be used in a function that returns a value, so failures are recorded and
        // the code goes on. Bad output then gives an invalid QVariant, which callers see as an
        // empty list or map.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
        return doc.toVariant();
    }

    QString exported(companies::AddressFormat format, const QString& name)
    {
        const QString path = home.file(name);
        EXPECT_TRUE(companies::exportAddresses(*dm, format, path)) << name.toStdString();
        return path;
    }
};

} // namespace tav::test
