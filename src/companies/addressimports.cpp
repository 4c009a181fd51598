/*
 * Turns Outlook CSV, Lotus Notes and vCard files into records in memory and inserts such records
 * into the company or contact table. The parse functions work on bytes and touch no table, so a
 * file is parsed to its end before the first insert. importCompanies and importContacts each give
 * insertAll a callback that appends, fills and posts one record, and insertAll runs it for the
 * whole list inside one transaction. A vCard passes through cardLines, parseCardLine and
 * readCardLine, which gathers the lines into one card until that card is finished.
 */
#include "addressimports.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "data/datafiler.h"
#include "data/rules/companyrules.h"
#include "data/table/detachedcontrols.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "textfiles.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

using table::Table;

// The trim removes the joining blank when one part is empty; with both empty the result is empty,
// which callers test for.
QString joinedName(const QString& given, const QString& surname)
{
    return (given + u' ' + surname).trimmed();
}

// An empty value is skipped, so the field keeps what it had after append.
void setText(Table& t, const char16_t* field, const QString& value)
{
    if (!value.isEmpty())
        t.setValue(QString::fromUtf16(field), value);
}

void fillCompany(Table& t, const CompanyAddress& c)
{
    setText(t, u"Navn", c.navn);
    setText(t, u"Kontakt", c.kontakt);
    setText(t, u"Gateadresse", c.gateadresse);
    setText(t, u"Postadresse", c.postadresse);
    setText(t, u"Postnr", c.postnr);
    setText(t, u"Poststed", c.poststed);
    setText(t, u"Telefon", c.telefon);
    setText(t, u"Telefax", c.telefax);
    setText(t, u"Mobil", c.mobil);
    setText(t, u"Privattelefon", c.privattelefon);
    setText(t, u"E_Mail", c.email);
    setText(t, u"Http", c.http);
    setText(t, u"Notat", c.notat);
}

void fillContact(Table& t, const ContactAddress& k)
{
    setText(t, u"Kontakt", k.kontakt);
    setText(t, u"Telefon", k.telefon);
    setText(t, u"Mobil", k.mobil);
    setText(t, u"Telefax", k.telefax);
    setText(t, u"E-mail", k.email);
    setText(t, u"Stilling", k.stilling);
    setText(t, u"Avdeling", k.avdeling);
    setText(t, u"Privat", k.privat);
}

// Returns the number of records inserted, or -1 when one of them fails. The commit comes after the
// last record, so an error on the third of five skips it and the two already counted are not
// reported.
template <class Record, class Insert>
int insertAll(Table& t, const std::vector<Record>& records, const QString& title, Insert insert)
{
    Progress& p = progress();
    p.begin(title, QString());
    int done = 0;
    try {
        // Detached meanwhile: no grid repaints and no detail follows each new record.
        table::DetachedControls off(t);
        table::Transaction transaction(t);
        const int n = int(records.size());
        for (const Record& r : records) {
            insert(r);
            ++done;
            // The list has at least one record inside the loop, so n is not 0; three records give
            // 33, 67 and 100.
            p.setValue(int(std::lround(done * 100.0 / n)));
        }
        transaction.commit();
    } catch (const table::TableError& e) {
        log(u"DB: "_s + t.tableName() + u": "_s + e.message());
        // The transaction and the detaching have already ended here, as their objects went with
        // the try block. A record whose fill or post failed can still be in edit and has to be
        // dropped.
        if (t.isEditing())
            t.cancel();
        showError(0, u"Feil under import til tabellen "_s + t.tableName(), e.message());
        done = -1;
    }
    // Runs after success and failure alike; an error here is ignored, since the result is already
    // decided.
    try {
        t.refresh();
    } catch (const table::TableError&) {
    }
    p.end();
    return done;
}

// ---- Lotus Notes ---------------------------------------------------------------------------------------

struct NotesPerson
{
    QString mail, internet, company, cell, office, web, last, first;
};

std::vector<NotesPerson> notesBlocks(const QByteArray& bytes)
{
    // Pairs each tag with the member it fills, so a further field needs a member and a line here.
    // "CompanyName: Firma AS" loses the 12 characters of the tag and is trimmed to "Firma AS".
    const std::pair<const char16_t*, QString NotesPerson::*> tags[] = {
        {u"MailAddress:", &NotesPerson::mail},
        {u"InternetAddress:", &NotesPerson::internet},
        {u"CompanyName:", &NotesPerson::company},
        {u"CellPhoneNumber:", &NotesPerson::cell},
        {u"OfficePhoneNumber:", &NotesPerson::office},
        {u"WebSite:", &NotesPerson::web},
        {u"LastName:", &NotesPerson::last},
        {u"FirstName:", &NotesPerson::first}};
    std::vector<NotesPerson> blocks;
    NotesPerson person;
    bool any = false;
    const QStringList lines = decodeText(bytes).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        for (const auto& [tag, member] : tags) {
            const QString t = QString::fromUtf16(tag);
            if (line.contains(t)) {
                person.*member = line.mid(t.size()).trimmed();
                any = true;
            }
        }
        // This line closes a person, and the next one starts blank so that no field carries over.
        // The last person may lack it, which is why any remembers whether a tag was seen since.
        if (line.contains(u"$Revisions:"_s)) {
            blocks.push_back(person);
            person = NotesPerson();
            any = false;
        }
    }
    if (any)
        blocks.push_back(person);
    return blocks;
}

// ---- vCard ---------------------------------------------------------------------------------------------

struct CardLine
{
    QString name;      // upper case, without a group
    QStringList types; // upper case: TYPE values and bare 2.1 parameters
    QStringList parts; // the value split at unescaped ";" and unescaped
};

// Turns "=C3=B8" into the two bytes C3 and B8, which make one letter in UTF-8; the result is
// therefore still bytes and has to be decoded afterwards. An "=" without two hexadecimal digits
// after it is kept as it stands.
QByteArray quotedPrintable(const QByteArray& in)
{
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in.at(i) == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
                continue;
            }
        }
        out += in.at(i);
    }
    return out;
}

QString withLineFeeds(const QString& value)
{
    QString out = value;
    // The pair has to go first; replacing the single carriage return first would turn each CR LF
    // into two line feeds.
    return out.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

// Starts with one empty part, so the result is never an empty list. "a\;b;c" gives "a;b" and "c",
// "\n" becomes a line feed, and a lone backslash at the very end is kept.
QStringList splitValue(const QString& value)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            parts.last() += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else if (c == u';') {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

// The logical lines of a card file: folded lines joined, quoted-printable soft breaks joined.
QList<QByteArray> cardLines(const QByteArray& bytes)
{
    QByteArray text = bytes;
    // With the byte order mark left on, the first line would not match BEGIN:VCARD.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QList<QByteArray> lines;
    for (QByteArray raw : text.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const bool continued = !lines.isEmpty() && (raw.startsWith(' ') || raw.startsWith('\t'));
        // Tested ahead of folding, because a blank that opens the line after a soft break belongs
        // to the value, while a folding blank is dropped. The parameter is looked for in the line
        // joined so far, so a value may run over several breaks.
        const bool softBreak = !lines.isEmpty() && lines.last().endsWith('=') &&
                               lines.last().toUpper().contains("QUOTED-PRINTABLE");
        if (softBreak) {
            lines.last().chop(1);
            lines.last() += raw;
        } else if (continued) {
            lines.last() += raw.mid(1);
        } else {
            lines << raw;
        }
    }
    return lines;
}

// Splits a line at its first colon into name and parameters on the left and the value on the
// right. A line without a colon comes back with an empty name, which readCardLine ignores.
CardLine parseCardLine(const QByteArray& line)
{
    CardLine out;
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return out;
    const QList<QByteArray> head = line.left(colon).split(';');
    QByteArray name = head.first().trimmed().toUpper();
    // Drops a group prefix: "item1.TEL" becomes "TEL".
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    out.name = QString::fromLatin1(name);
    QString charset;
    bool qp = false;
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString param = QString::fromLatin1(head.at(i)).trimmed();
        const qsizetype eq = param.indexOf(u'=');
        const QString key = (eq < 0 ? param : param.left(eq)).toUpper();
        const QString value = eq < 0 ? QString() : param.mid(eq + 1);
        // The types gather both notations: "TEL;TYPE=work,voice" gives WORK and VOICE, "TEL;FAX"
        // gives FAX.
        if (key == u"CHARSET"_s)
            charset = value;
        else if (key == u"ENCODING"_s)
            qp = value.compare(u"QUOTED-PRINTABLE"_s, Qt::CaseInsensitive) == 0;
        else if (eq < 0 && key == u"QUOTED-PRINTABLE"_s)
            qp = true;
        else if (key == u"TYPE"_s)
            out.types << value.toUpper().remove(u'"').split(u',');
        else if (eq < 0)
            out.types << key;
    }
    QByteArray raw = line.mid(colon + 1);
    // Has to come before the character decoding, as one letter may be spread over several encoded
    // bytes.
    if (qp)
        raw = quotedPrintable(raw);
    const QString value = charset.isEmpty() ? decodeText(raw) : decodeAs(raw, charset);
    out.parts = splitValue(withLineFeeds(value));
    return out;
}

void readCardLine(CompanyAddress& c, const CardLine& l, QString& fullName)
{
    const QString first = l.parts.value(0);
    const auto has = [&](const char16_t* type) { return l.types.contains(QString::fromUtf16(type)); };
    if (l.name == u"N"_s) {
        // The value holds the surname first and the given name second, so the parts are swapped
        // for display.
        c.kontakt = joinedName(l.parts.value(1), l.parts.value(0));
    } else if (l.name == u"FN"_s) {
        fullName = first;
    } else if (l.name == u"ORG"_s) {
        c.navn = first;
    } else if (l.name == u"EMAIL"_s) {
        // The first address is kept unless a later one is marked as preferred.
        if (c.email.isEmpty() || has(u"PREF"))
            c.email = first;
    } else if (l.name == u"URL"_s) {
        c.http = first;
    } else if (l.name == u"TEL"_s) {
        // The order of the tests decides when a number has several types: "TEL;HOME;FAX" is a fax
        // number, not a private phone. The first number for each target is kept.
        QString* target = has(u"FAX")    ? &c.telefax
                          : has(u"CELL") ? &c.mobil
                          : has(u"HOME") ? &c.privattelefon
                                         : &c.telefon;
        if (target->isEmpty())
            *target = first;
    } else if (l.name == u"ADR"_s) {
        // Parts 0, 2, 3 and 5 are the post office box, street, town and postal code; a part that
        // is absent reads as empty. A later address replaces an earlier one.
        c.postadresse = l.parts.value(0);
        c.gateadresse = l.parts.value(2);
        c.poststed = l.parts.value(3);
        c.postnr = l.parts.value(5);
    }
}

} // namespace

CompanyAddresses parseOutlookCsv(const QByteArray& bytes)
{
    const QString text = decodeText(bytes);
    const QString heading = text.left(text.indexOf(u'\n'));
    // A tie goes to the semicolon, because headings hold commas themselves:
    // "E-postadresse;Telefon, privat" has one of each.
    const QChar separator = heading.count(u';') >= heading.count(u',') ? u';' : u',';
    const QList<QStringList> rows = readCsv(text, separator);
    if (rows.isEmpty())
        return {};
    // Column of each field; a heading seen twice is the private address first, the work address next.
    QMap<QString, int> first, second;
    // Headings are compared in upper case, so the names looked up below have to be written that
    // way. A third column with the same heading is ignored.
    for (int i = 0; i < rows.first().size(); ++i) {
        const QString name = rows.first().at(i).trimmed().toUpper();
        if (!first.contains(name))
            first.insert(name, i);
        else if (!second.contains(name))
            second.insert(name, i);
    }
    CompanyAddresses result;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        const auto value = [&](const QMap<QString, int>& columns, const char16_t* name) {
            // An absent column and a row too short for it both give an empty text.
            const int col = columns.value(QString::fromUtf16(name), -1);
            return col >= 0 ? withLineFeeds(row.value(col).trimmed()) : QString();
        };
        CompanyAddress c;
        c.kontakt = value(first, u"NAVN");
        if (c.kontakt.isEmpty())
            c.kontakt = joinedName(value(first, u"FORNAVN"), value(first, u"ETTERNAVN"));
        c.email = value(first, u"E-POSTADRESSE");
        c.privattelefon = value(first, u"TELEFON, PRIVAT");
        c.gateadresse = value(first, u"ADRESSE, ARBEID");
        // Taken from the second column of that heading, the work address, to go with the work
        // street above; a file with the heading only once leaves it empty.
        c.postnr = value(second, u"POSTNUMMER");
        c.poststed = value(second, u"POSTSTED");
        c.http = value(first, u"FIRMAETS WEB-SIDE");
        c.telefon = value(first, u"TELEFON, ARBEID");
        c.telefax = value(first, u"TELEFAKS, ARBEID");
        c.navn = value(first, u"FIRMA");
        c.notat = value(first, u"MERKNADER");
        result.push_back(c);
    }
    return result;
}

CompanyAddresses parseLotusNotes(const QByteArray& bytes)
{
    CompanyAddresses result;
    for (const NotesPerson& p : notesBlocks(bytes)) {
        CompanyAddress c;
        c.email = p.internet.isEmpty() ? p.mail : p.internet;
        // A person without a company is entered under the surname first, while the contact name
        // keeps the given name first.
        c.navn = p.company.isEmpty() ? joinedName(p.last, p.first) : p.company;
        c.mobil = p.cell;
        c.telefon = p.office;
        c.http = p.web;
        c.kontakt = joinedName(p.first, p.last);
        result.push_back(c);
    }
    return result;
}

std::vector<ContactAddress> parseLotusNotesContacts(const QByteArray& bytes)
{
    std::vector<ContactAddress> result;
    for (const NotesPerson& p : notesBlocks(bytes)) {
        ContactAddress k;
        k.email = p.internet.isEmpty() ? p.mail : p.internet;
        k.mobil = p.cell;
        k.telefon = p.office;
        k.kontakt = joinedName(p.first, p.last);
        result.push_back(k);
    }
    return result;
}

CompanyAddresses parseVCards(const QByteArray& bytes)
{
    CompanyAddresses result;
    bool inCard = false;
    CompanyAddress card;
    QString fullName;
    // Ends a card at END:VCARD, at a BEGIN:VCARD that comes while one is open, or at the end of
    // the file, so a card without its end line is kept. The contact name has to be settled first,
    // since it stands in for a missing company name.
    const auto finish = [&] {
        if (card.kontakt.isEmpty())
            card.kontakt = fullName;
        if (card.navn.isEmpty())
            card.navn = card.kontakt;
        result.push_back(card);
        inCard = false;
    };
    for (const QByteArray& line : cardLines(bytes)) {
        const QByteArray upper = line.trimmed().toUpper();
        if (upper == "BEGIN:VCARD") {
            if (inCard)
                finish();
            card = CompanyAddress();
            fullName.clear();
            inCard = true;
        } else if (upper == "END:VCARD") {
            if (inCard)
                finish();
        } else if (inCard) {
            // Lines outside a card are passed over. The full name is held apart from the card
            // because it is used only when the structured name gave nothing.
            readCardLine(card, parseCardLine(line), fullName);
        }
    }
    if (inCard)
        finish();
    return result;
}

int importCompanies(TDataFiler& m, const CompanyAddresses& companies, const QString& title)
{
    Table& t = m.FirmaTable;
    return insertAll(t, companies, title, [&](const CompanyAddress& c) {
        progress().setLabel(c.navn);
        // Called anew for each company, ahead of its append.
        rules::importNextCompany();
        // A refused append is turned into a table error, so insertAll ends the import with -1 as
        // it does when a post fails.
        if (!t.append())
            throw table::TableError(table::ErrorKind::State, u"Firmaet kunne ikke legges til"_s);
        fillCompany(t, c);
        t.post();
    });
}

// Works as importCompanies does, on the contact table and with the contact's name as the progress
// label; one refused contact ends the whole import.
int importContacts(TDataFiler& m, const std::vector<ContactAddress>& contacts, const QString& title)
{
    Table& t = m.KontaktTable;
    return insertAll(t, contacts, title, [&](const ContactAddress& k) {
        progress().setLabel(k.kontakt);
        if (!t.append())
            throw table::TableError(table::ErrorKind::State, u"Kontakten kunne ikke legges til"_s);
        fillContact(t, k);
        t.post();
    });
}

} // namespace tav::companies
