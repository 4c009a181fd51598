// The card formats: vCard, GnomeCard and LDIF.

#include "addressexports.h"
#include "namesplit.h"
#include "textfiles.h"

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

// True for an empty string too. It decides both the CHARSET mark of a vCard line and whether an
// LDIF value can stand as plain text.
bool isAscii(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// A text value of a vCard: backslash, semicolon and comma escaped, a line break written "\n".
QString cardText(const QString& value)
{
    QString out;
    // A CR right before an LF is dropped and the LF writes the escape, so a CRLF pair gives one
    // "\n" and not two. A lone CR or a lone LF gives one as well.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' || c == u';' || c == u',')
            out += u'\\' + QString(c);
        else if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
            continue;
        else if (c == u'\r' || c == u'\n')
            out += u"\\n"_s;
        else
            out += c;
    }
    return out;
}

// A vCard 2.1 line: its name with CHARSET=UTF-8 when the value is not ASCII, and the value
// quoted-printable when it holds a line break.
QString card21Line(const QString& name, const QStringList& parts)
{
    QStringList escaped;
    bool breaks = false;
    for (const QString& p : parts) {
        // The backslashes are doubled first; done later, the ones put before semicolons and commas
        // would be doubled too.
        QString e = p;
        // Commas escaped too: the readers of today take these cards by the rules of vCard 3.0.
        e.replace(u'\\', u"\\\\"_s).replace(u';', u"\\;"_s).replace(u',', u"\\,"_s);
        breaks = breaks || e.contains(u'\n') || e.contains(u'\r');
        escaped << e;
    }
    // Joined after the escaping, so only the semicolons between parts separate: "Berg;B" and "Ola"
    // become "Berg\;B;Ola".
    const QString value = escaped.join(u';');
    QString head = name;
    if (!isAscii(value))
        head += u";CHARSET=UTF-8"_s;
    if (!breaks)
        return head + u':' + value;
    // CRLF and lone CR both become LF, so that each break is encoded as exactly one "=0D=0A"
    // below.
    QString normalised = value;
    normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    QString qp;
    int column = 0;
    // The encoding works on UTF-8 bytes, not characters: "ø" is two bytes and becomes "=C3=B8",
    // which agrees with the CHARSET in the head.
    const QByteArray bytes = normalised.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up are not negative when compared and written as two
        // hex digits.
        const uchar b = uchar(bytes.at(i));
        QString piece;
        if (b == '\n')
            piece = u"=0D=0A"_s;
        else if (b == '=' || b < 0x20 || b >= 0x7f)
            piece = u"=%1"_s.arg(b, 2, 16, QLatin1Char('0')).toUpper();
        else
            piece = QChar(b);
        // A soft line break, "=" at the line end, which the reader removes again. Pieces are never
        // split: with column at 70 a three-character "=C3" still fits, at 71 it starts the next
        // line.
        if (column + piece.size() > 73) {
            qp += u"=\r\n"_s;
            column = 0;
        }
        qp += piece;
        column += int(piece.size());
    }
    return head + u";ENCODING=QUOTED-PRINTABLE:"_s + qp;
}

// LDIF: a value that is not a safe string goes base64-encoded after "::".
QString ldifLine(const QString& attribute, const QString& value)
{
    // At the start, a space, colon or "<" would be taken as part of the LDIF syntax, and a space
    // at the end is easily lost. So "Bø", which is not ASCII, is written as "cn:: QsO4", while an
    // empty value counts as safe.
    bool safe = isAscii(value) && !value.startsWith(u' ') && !value.startsWith(u':') &&
                !value.startsWith(u'<') && !value.endsWith(u' ');
    // Line breaks and NUL are barred anywhere in the value, since a raw break would end the line
    // in the middle of it.
    for (const QChar c : value)
        safe = safe && c != u'\n' && c != u'\r' && c != QChar(0);
    if (safe)
        return attribute + u": "_s + value;
    return attribute + u":: "_s + QString::fromLatin1(value.toUtf8().toBase64());
}

// One attribute value of a distinguished name, escaped as a DN string requires.
QString dnValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Some characters are escaped wherever they stand, "#" only in first place and a space
        // only in first or last place: "Berg, Ola" becomes "Berg\, Ola" with its inner space
        // untouched.
        const bool special = QStringView(u"\\,+\"<>;=").contains(c) || (i == 0 && (c == u'#' || c == u' ')) ||
                             (i == value.size() - 1 && c == u' ');
        // Breaks are written as a backslash and their hex code, not as a backslash before the raw
        // character.
        if (c == u'\r' || c == u'\n')
            out += c == u'\r' ? u"\\0D"_s : u"\\0A"_s;
        else
            out += special ? u'\\' + QString(c) : QString(c);
    }
    return out;
}

// Builds one complete entry. The name and the mail address, when there is one, form the DN, which
// tells apart two people of the same name with different addresses. The DN is escaped by dnValue
// first and then passed through ldifLine, so a name with "ø" gives a base64 "dn::" line.
QStringList ldifEntry(const QString& name, const QString& mail,
                      const QList<std::pair<QString, QString>>& attributes)
{
    QString dn = u"cn="_s + dnValue(name);
    if (!mail.isEmpty())
        dn += u",mail="_s + dnValue(mail);
    QStringList lines{ldifLine(u"dn"_s, dn), u"objectclass: top"_s, u"objectclass: person"_s,
                      u"objectclass: inetOrgPerson"_s};
    for (const auto& [attribute, value] : attributes) {
        // An attribute without a value is left out rather than written empty.
        if (!value.isEmpty())
            lines << ldifLine(attribute, value);
    }
    // The blank line ends the entry; without it the next "dn" would run into this one.
    lines << QString();
    return lines;
}

} // namespace

// Writes one card per company with its contact person as the name. Unlike vCardFile it keeps the
// lines of empty fields, and breaks are escaped by cardText instead of quoted-printable.
QByteArray gnomeCardFile(const CompanyAddresses& companies)
{
    QStringList lines;
    for (const CompanyAddress& c : companies) {
        const NameParts n = splitGivenFirst(c.kontakt);
        // Each component is escaped by itself so that the semicolons between them stay separators.
        // ADR has seven fixed places: post box, extended address, street, town, region, postal
        // code and country. The empty ones must stay, or the later values would shift into the
        // wrong place.
        lines << u"BEGIN:VCARD"_s << u"FN:"_s + cardText(c.kontakt)
              << u"N:"_s + cardText(n.surname) + u';' + cardText(n.given)
              << u"ADR;WORK:"_s + cardText(c.postadresse) + u";;"_s + cardText(c.gateadresse) + u';' +
                     cardText(c.poststed) + u";;"_s + cardText(c.postnr) + u';'
              << u"TEL;PREF:"_s + cardText(c.telefon) << u"TEL;WORK:"_s + cardText(c.telefon)
              << u"TEL;HOME:"_s + cardText(c.privattelefon) << u"TEL;FAX:"_s + cardText(c.telefax)
              << u"TEL;WORK:"_s + cardText(c.telefon) << u"EMAIL;INTERNET:"_s + cardText(c.email)
              << u"ORG:"_s + cardText(c.navn) << u"URL:"_s + cardText(c.http) << u"END:VCARD"_s;
    }
    return encodeLines(lines, FileCharset::Utf8, LineEnd::Lf);
}

// The organisation and name lines are written for every company, the others only when they hold a
// value. The list c.contacts is not used.
QByteArray vCardFile(const CompanyAddresses& companies)
{
    QStringList lines;
    for (const CompanyAddress& c : companies) {
        const NameParts n = splitGivenFirst(c.kontakt);
        lines << u"begin:vcard"_s << card21Line(u"org"_s, {c.navn})
              << card21Line(u"n"_s, {n.surname, n.given});
        // Holds pointers into c, which is alive for the whole pass of the loop, so the values are
        // not copied just to be tested.
        const std::pair<QString, const QString*> optional[] = {
            {u"email;internet"_s, &c.email}, {u"tel;work"_s, &c.telefon},       {u"tel;cell"_s, &c.mobil},
            {u"tel;fax"_s, &c.telefax},      {u"tel;home"_s, &c.privattelefon}, {u"url"_s, &c.http}};
        for (const auto& [name, value] : optional) {
            if (!value->isEmpty())
                lines << card21Line(name, {*value});
        }
        lines << u"version:2.1"_s << u"end:vcard"_s;
    }
    return encodeLines(lines, FileCharset::Utf8, LineEnd::CrLf);
}

// One entry for each contact, with town, postal code, organisation and web page taken from the
// company. A company with an empty contact list adds nothing, so the companies must have been read
// with their contacts.
QByteArray ldifContactsFile(const CompanyAddresses& companies)
{
    QStringList lines;
    for (const CompanyAddress& c : companies) {
        for (const ContactAddress& k : c.contacts) {
            const NameParts n = splitSurnameFirst(k.kontakt);
            lines << ldifEntry(k.kontakt, k.email,
                               {{u"givenName"_s, n.given},
                                {u"sn"_s, n.surname},
                                {u"cn"_s, k.kontakt},
                                {u"mail"_s, k.email},
                                {u"telephoneNumber"_s, k.telefon},
                                {u"facsimileTelephoneNumber"_s, k.telefax},
                                {u"mobile"_s, k.mobil},
                                {u"l"_s, c.poststed},
                                {u"postalCode"_s, c.postnr},
                                {u"title"_s, k.stilling},
                                {u"o"_s, c.navn},
                                {u"workurl"_s, c.http}});
        }
    }
    return encodeLines(lines, FileCharset::Utf8, LineEnd::CrLf);
}

// One entry for each company, under the contact person in the company's own record. The list
// c.contacts is not read, so it may be left empty.
QByteArray ldifCompaniesFile(const CompanyAddresses& companies)
{
    QStringList lines;
    for (const CompanyAddress& c : companies) {
        const NameParts n = splitSurnameFirst(c.kontakt);
        lines << ldifEntry(c.kontakt, c.email,
                           {{u"givenName"_s, n.given},
                            {u"sn"_s, n.surname},
                            {u"displayname"_s, c.kontakt},
                            {u"cn"_s, c.kontakt},
                            {u"mail"_s, c.email},
                            {u"telephonenumber"_s, c.telefon},
                            {u"facsimileTelephoneNumber"_s, c.telefax},
                            {u"mobile"_s, c.mobil},
                            {u"l"_s, c.poststed},
                            {u"postalCode"_s, c.postnr},
                            {u"o"_s, c.navn},
                            {u"workurl"_s, c.http}});
    }
    return encodeLines(lines, FileCharset::Utf8, LineEnd::CrLf);
}

} // namespace tav::companies
