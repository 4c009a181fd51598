/*
 * Builds the text of the register's lists and addresses, and prints the lists, the envelope and
 * the company card. The two lists share one printing loop, which gets its heading and its line
 * builder from the caller, so a list is defined by a heading and line function pair. Lists and
 * envelope go through the shared Prnproc, where the printer choice comes first and BeginList and
 * EndList enclose the output. The card instead draws on the shared Utskrift page drawer and
 * handles its own page breaks.
 */
#include "companyprints.h"

#include "addressreader.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/companyrules.h"
#include "data/table/valueformat.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"
#include "print/utskrift.h"
#include "registerselections.h"

#include <QCursor>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

QString number(int nr)
{
    return QString::number(nr);
}

bool printList(TDataFiler& m, const QString& title, const QString& heading,
               QString (*line)(const CompanyAddress&))
{
    // The printer choice comes before the companies are read, so a cancelled print costs no
    // reading and leaves no list begun.
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    const CompanyAddresses companies = readCompanies(m, false);
    p.BeginList(settings().readString(u"Firma_Navn"_s), title);
    p.PrintPageHeader();
    p.PrintHeadingLine(heading);
    int printed = 0;
    for (const CompanyAddress& c : companies) {
        // The flag concerns the next line and is therefore set before PrintLine. The count is
        // raised first, so companies 3, 6, 9 and so on are highlighted and the first two are not.
        p.state().HighlightNext = ++printed % 3 == 0;
        // When PrintLine answers false, a new page is begun and the column heading is repeated
        // there. The company is not sent a second time.
        if (!p.PrintLine(line(c))) {
            p.NewListPage();
            p.PrintHeadingLine(heading);
        }
    }
    // The state belongs to the shared printer object, so the flag is cleared here lest it carry
    // over to later output. After 6 companies, for example, it would still be set.
    p.state().HighlightNext = false;
    p.EndList();
    return true;
}

} // namespace

// The column widths 7, 35, 10, 10, 10 and 10 must equal those in telephoneListLine, or titles and
// values drift apart. The last column is not padded.
QString telephoneListHeading()
{
    return PadRight(u"nr."_s, 7) + PadRight(u"Navn"_s, 35) + PadRight(u"Telefon"_s, 10) +
           PadRight(u"Mobil"_s, 10) + PadRight(u"Telefax"_s, 10) + PadRight(u"Privat"_s, 10) +
           u"Kontaktperson"_s;
}

QString telephoneListLine(const CompanyAddress& c)
{
    return PadRight(number(c.nr), 7) + PadRight(c.navn, 35) + PadRight(c.telefon, 10) +
           PadRight(c.mobil, 10) + PadRight(c.telefax, 10) + PadRight(c.privattelefon, 10) + c.kontakt;
}

QString addressListHeading()
{
    return PadRight(u"Navn"_s, 30) + PadRight(u"Adresse"_s, 55) + u"Kontaktperson"_s;
}

// The parts are joined first and the front is trimmed afterwards, which copes with empty leading
// parts. With no Gateadresse, Postadresse "Boks 5" and "0150 Oslo", the joined text is ", Boks 5,
// 0150 Oslo" and the result "Boks 5, 0150 Oslo".
QString addressColumn(const CompanyAddress& c)
{
    QString a = c.gateadresse + u", "_s + c.postadresse + u", "_s + c.postnr + u' ' + c.poststed;
    qsizetype start = 0;
    while (start < a.size() && (a.at(start) == u' ' || a.at(start) == u','))
        ++start;
    return a.mid(start);
}

QString addressListLine(const CompanyAddress& c)
{
    return PadRight(c.navn, 30) + PadRight(addressColumn(c), 55) + c.kontakt;
}

// Here the contact comes last and one blank separates postcode and town; envelopeAddress puts the
// contact second and uses two blanks. The name line and the town line are added even when their
// fields are empty.
QStringList clipboardAddress(const CompanyAddress& c)
{
    QStringList lines{c.navn};
    if (!c.postadresse.isEmpty())
        lines << c.postadresse;
    if (!c.gateadresse.isEmpty())
        lines << c.gateadresse;
    lines << c.postnr + u' ' + c.poststed;
    if (!c.kontakt.isEmpty())
        lines << u"Att: "_s + c.kontakt;
    return lines;
}

QStringList envelopeAddress(const CompanyAddress& c)
{
    QStringList lines{c.navn};
    if (!c.kontakt.isEmpty())
        lines << u"Att: "_s + c.kontakt;
    if (!c.postadresse.isEmpty())
        lines << c.postadresse;
    if (!c.gateadresse.isEmpty())
        lines << c.gateadresse;
    lines << c.postnr + u"  "_s + c.poststed;
    return lines;
}

bool printTelephoneList(TDataFiler& m, int selection, const QString& industry)
{
    return printList(m, telephoneListTitle(selection, industry), telephoneListHeading(), telephoneListLine);
}

bool printAddressList(TDataFiler& m, int selection, const QString& industry)
{
    return printList(m, addressListTitle(selection, industry), addressListHeading(), addressListLine);
}

bool printEnvelope(const CompanyAddress& c, bool landscape)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    p.setLandscape(landscape);
    p.BeginList(QString(), u"FIRMAER: Konvolutt"_s);
    const int w = p.canvas().pageWidth();
    ListState& s = p.state();
    // The position follows from the page width alone, also for Y, and the integer division is done
    // first. A width of 800 gives left 300 and Y 250 in landscape, and 120 for both in portrait.
    s.LeftMargin = landscape ? (w / 8) * 3 : (w / 40) * 6;
    s.Y = landscape ? (w / 16) * 5 : (w / 40) * 6;
    p.UseArialFont(12);
    p.SetBold(true);
    for (const QString& line : envelopeAddress(c))
        p.PrintLine(line);
    p.EndList();
    return true;
}

// Draws from the top down, with NewLines moving on after each row, so the order of the calls is
// the layout. The note and the contacts can run over several pages; the rows above them are drawn
// without a test for room.
void drawCompanyCard(const CompanyAddress& c, const QStringList& noteLines, const QString& orgNr,
                     const QString& bankkonto, const QString& kontoInn, const QString& kontoUt, bool avtale,
                     bool fastkunde, bool mva, bool kreditt, double kredittsum)
{
    Utskrift& u = utskrift();
    const QString face = settings().readString(u"Skriver_Font"_s);
    u.PageLetterhead(u"FIRMA-BESKRIVELSE"_s, true);
    u.SetFont(face, 9);
    u.NewLines(2);
    const int hw = u.state().HalfWidth;
    const QString rows[4][3] = {{u"Org.nr.: "_s + orgNr, u"Telefon:"_s, c.telefon},
                                {c.navn, u"Telefax:"_s, c.telefax},
                                {c.gateadresse, u"Mobil:"_s, c.mobil},
                                {c.postadresse, u"Privat:"_s, c.privattelefon}};
    for (const auto& row : rows) {
        u.TextAt(0, row[0]);
        u.TextAt(hw + 20, row[1]);
        u.TextAt(hw + 45, row[2]);
        u.NewLines(1);
    }
    u.TextAt(0, c.postnr + u' ' + c.poststed);
    u.NewLines(2);
    const QString second[4][4] = {{rules::companyKindWord(4) + u':', c.bransje, u"Kontonr:"_s, bankkonto},
                                  {u"Kontakt:"_s, c.kontakt, u"Konto inn:"_s, kontoInn},
                                  {u"E-post:"_s, c.email, u"Konto ut:"_s, kontoUt},
                                  {u"Internett:"_s, c.http, u"Kunde/lev. nr:"_s, number(c.nr)}};
    for (int i = 0; i < 4; ++i) {
        u.TextAt(0, second[i][0]);
        u.TextAt(25, second[i][1]);
        u.TextAt(hw + 20, second[i][2]);
        u.TextAt(hw + 45, second[i][3]);
        u.NewLines(i == 3 ? 2 : 1);
    }
    // The supplier row is left out for a company that is no supplier, and the customer rows
    // likewise below. A company that is both gets both.
    if (c.leverandor) {
        u.CheckBox(0, rules::companyKindWord(2), c.leverandor);
        u.CheckBox(50, rules::companyKindWord(3), c.utstyr);
        u.CheckBox(100, u"Rammeavtale"_s, avtale);
        u.NewLines(1);
    }
    if (c.kunde) {
        u.CheckBox(0, rules::companyKindWord(1), c.kunde);
        u.CheckBox(50, u"Fast"_s + rules::companyKindWord(1), fastkunde);
        u.CheckBox(100, u"Momspliktig"_s, mva);
        u.NewLines(2);
        u.CheckBox(0, u"Kredittbegrensning"_s, kreditt);
        u.TextAt(100, table::formatNumber(u"#,##0.00"_s, kredittsum));
    }
    u.NewLines(2);
    if (!noteLines.isEmpty()) {
        u.SectionBand(u"NOTAT:"_s);
        for (const QString& line : noteLines) {
            u.TextAt(0, line);
            u.NewLines(1);
            // The room is tested after each note line. The new page carries the company's name as
            // its letterhead and repeats the band, so a loose sheet still shows whose note it is.
            if (u.NoRoomFor(2)) {
                u.DrawNewPage();
                u.PageLetterhead(c.navn, true);
                u.NewLines(1);
                u.SectionBand(u"NOTAT:"_s);
            }
        }
    }
    u.SetFont(face, 8);
    u.NewLines(1);
    // The heading is a lambda because it is needed twice: before the first contact and again on
    // each page that the contact list runs on to. Its column positions 0, 35, 55, 75, 95 and 115
    // must match those of the cells below.
    const auto contactsHeading = [&] {
        u.SetTextColour(Qt::black);
        u.NewLines(1);
        u.SectionBand(QString());
        const std::pair<int, QString> titles[] = {{0, u"Kontakt"_s}, {35, u"Telefon"_s},
                                                  {55, u"Mobil"_s},  {75, u"Telefax"_s},
                                                  {95, u"Privat"_s}, {115, u"Avdeling"_s}};
        for (const auto& [column, title] : titles)
            u.TextAt(column, title);
        u.SetFillColour(Qt::white);
        u.NewLines(1);
    };
    contactsHeading();
    for (const ContactAddress& k : c.contacts) {
        const std::pair<int, QString> cells[] = {{0, k.kontakt},  {35, k.telefon}, {55, k.mobil},
                                                 {75, k.telefax}, {95, k.privat},  {115, k.avdeling}};
        for (const auto& [column, text] : cells)
            u.TextAt(column, text);
        u.NewLines(1);
        if (u.NoRoomFor(2)) {
            u.DrawNewPage();
            u.PageLetterhead(c.navn, true);
            u.NewLines(1);
            contactsHeading();
        }
    }
}

} // namespace tav::companies
