// The comma-, semicolon- and tab-separated address files.

#include "addressexports.h"
#include "namesplit.h"
#include "textfiles.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

// The indexes are the column positions in the header of outlookLines, counted from 0: 12 is the
// work address, 21 the company. Columns without a value are written as well, so a line has 26
// fields like the header.
QString outlookLine(const CompanyAddress& c)
{
    const NameParts n = splitGivenFirst(c.kontakt);
    QStringList f(26);
    f[0] = n.given;
    f[1] = n.surname;
    f[3] = c.kontakt;
    f[5] = c.email;
    f[11] = c.privattelefon;
    f[12] = c.gateadresse;
    f[14] = c.postnr;
    f[15] = c.poststed;
    f[17] = c.http;
    f[18] = c.telefon;
    f[19] = c.telefax;
    f[21] = c.navn;
    QStringList quoted;
    for (const QString& field : f)
        quoted << quotedField(field);
    return quoted.join(u';');
}

// The header comes first even when no company follows. The flag leaves out companies without a
// mail address.
QStringList outlookLines(const CompanyAddresses& companies, bool onlyWithMail)
{
    QStringList lines{
        u"Fornavn;Etternavn;Mellomnavn;Navn;Kallenavn;E-postadresse;Adresse, privat;By;Postnummer;Poststed;"
        "Land;Telefon, privat;Adresse, arbeid;By;Postnummer;Poststed;Land;Firmaets Web-side;Telefon, arbeid;"
        "Telefaks, arbeid;Personsøker;Firma;Tittel;Avdeling;Kontor;Merknader"_s};
    for (const CompanyAddress& c : companies) {
        if (!onlyWithMail || !c.email.isEmpty())
            lines << outlookLine(c);
    }
    return lines;
}

// One person per line: name, title, phone, fax and mail come from the arguments, company name and
// address from c. This lets a contact share the company's address.
QString smartCenterLine(const QString& name, const QString& title, const CompanyAddress& c,
                        const QString& phone, const QString& fax, const QString& mail)
{
    const NameParts n = splitGivenFirst(name);
    QStringList f(30);
    f[2] = n.given;
    f[3] = n.surname;
    f[5] = title;
    f[6] = c.navn;
    f[7] = c.gateadresse;
    f[8] = c.poststed;
    f[10] = c.postnr;
    f[12] = phone;
    f[14] = fax;
    f[15] = mail;
    // The first of the 30 fields is a bare 0 without quotes, so the loop starts at 1 and f[0] is
    // not used.
    QStringList out{u"0"_s};
    for (qsizetype i = 1; i < f.size(); ++i)
        out << quotedField(f.at(i));
    return out.join(u',');
}

} // namespace

// A company with two contacts gives three lines: one for its main contact, without a title, and
// one for each contact person.
QByteArray lotusSmartCenterFile(const CompanyAddresses& companies)
{
    QStringList lines;
    for (const CompanyAddress& c : companies) {
        lines << smartCenterLine(c.kontakt, QString(), c, c.telefon, c.telefax, c.email);
        for (const ContactAddress& k : c.contacts)
            lines << smartCenterLine(k.kontakt, k.stilling, c, k.telefon, k.telefax, k.email);
    }
    return encodeLines(lines, FileCharset::Windows1252, LineEnd::CrLf);
}

QByteArray tabSeparatedFile(const CompanyAddresses& companies)
{
    QStringList lines;
    for (const CompanyAddress& c : companies) {
        QStringList f;
        // There is no header, so the order of this list alone defines the columns. oneLine is
        // applied because a line break inside a value would split the row.
        for (const QString& v : {c.navn, c.kontakt, c.email, c.telefon, c.telefax, c.privattelefon,
                                 c.gateadresse, c.postnr, c.poststed, c.http})
            f << oneLine(v);
        lines << f.join(u'\t');
    }
    return encodeLines(lines, FileCharset::Utf8WithBom, LineEnd::CrLf);
}

QByteArray outlookCsvFile(const CompanyAddresses& companies)
{
    return encodeLines(outlookLines(companies, true), FileCharset::Windows1252, LineEnd::CrLf);
}

QByteArray csvTextFile(const CompanyAddresses& companies)
{
    // The same columns as outlookCsvFile, but with companies lacking mail included and in UTF-8
    // with a byte order mark.
    return encodeLines(outlookLines(companies, false), FileCharset::Utf8WithBom, LineEnd::CrLf);
}

QByteArray fax2SendFile(const CompanyAddresses& companies)
{
    QStringList lines{u"Name;Company;Fax Number"_s};
    for (const CompanyAddress& c : companies) {
        // Companies without a fax number are left out; the header is written in any case.
        if (!c.telefax.isEmpty())
            lines << csvField(c.kontakt, u';') + u';' + csvField(c.navn, u';') + u';' +
                         quotedField(c.telefax);
    }
    return encodeLines(lines, FileCharset::Windows1252, LineEnd::CrLf);
}

QByteArray faxWorksFile(const CompanyAddresses& companies)
{
    QStringList lines;
    for (const CompanyAddress& c : companies) {
        if (c.telefax.isEmpty())
            continue;
        const NameParts n = splitGivenFirst(c.kontakt, 50);
        QStringList f;
        for (const QString& v : {n.given, c.navn, c.telefax, c.bransje, n.surname, c.telefon})
            f << csvField(oneLine(v), u',');
        // An empty line follows each record, so two companies give four lines.
        lines << f.join(u',') << QString();
    }
    return encodeLines(lines, FileCharset::Cp865, LineEnd::CrLf);
}

// Writes nickname, given name, surname and mail, each followed by a bar, with a nickname that is
// unique in the file regardless of case.
QByteArray squirrelmailFile(const CompanyAddresses& companies)
{
    QStringList lines;
    QSet<QString> taken;
    QHash<QString, int> nextSuffix; // per stem, so a thousand "KN" cost no more than one
    for (const CompanyAddress& c : companies) {
        const NameParts n = splitSurnameFirst(c.kontakt, 40);
        QString stem = (n.given.left(1) + n.surname.left(2)).toUpper();
        if (stem.isEmpty())
            stem = u"X"_s;
        QString nick = stem;
        // The reference stays valid because nothing is added to the hash before the next company.
        int& suffix = nextSuffix[stem.toLower()];
        // For the stem KNO the names become KNO, KNO2, KNO3: the suffix starts at 0, max lifts it
        // to 1, and 1 is added. The loop also steps past a numbered name that another stem has
        // taken.
        while (taken.contains(nick.toLower()))
            nick = stem + QString::number(suffix = std::max(suffix, 1) + 1);
        taken.insert(nick.toLower());
        lines << oneLine(nick, u'|') + u'|' + oneLine(n.given, u'|') + u'|' + oneLine(n.surname, u'|') +
                     u'|' + oneLine(c.email, u'|') + u'|';
    }
    return encodeLines(lines, FileCharset::Utf8, LineEnd::CrLf);
}

} // namespace tav::companies
