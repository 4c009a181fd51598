/*
 * Draws one product as a card on paper, section by section, from its record in the product table
 * and its technical record. printProductCard hands the drawing to the shared Utskrift as a
 * function and starts the print; drawProductCard then places labels and values at fixed offsets,
 * moving down with NewLines. The product table must be open, since the check boxes read it
 * directly, while a closed technical table just leaves its values blank. Neither table is moved,
 * so both must already stand on the right product.
 */
#include "productcard.h"

#include "core/settings.h"
#include "core/waitcursor.h"
#include "data/rules/productprices.h"
#include "data/table/table.h"
#include "data/table/valueformat.h"
#include "print/utskrift.h"

#include <QCursor>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

using table::Table;

QString amount(double value)
{
    return table::formatNumber(u"#,##0.00"_s, value);
}

QString text(const Table& t, const QString& field)
{
    // The test for an open table is what lets the card be drawn without technical data.
    return t.isOpen() ? t.field(field).asString() : QString();
}

double number(const Table& t, const QString& field)
{
    return t.isOpen() ? t.field(field).asFloat() : 0.0;
}

// Does not move to the next line, so the caller can add to the right half first and must call
// NewLines itself.
void row(const QString& label, const QString& value)
{
    Utskrift& u = utskrift();
    u.TextAt(0, label);
    u.TextAt(25, value);
}

// A row with a right pair: the second value right-aligned at the margin, or at HalfWidth + 50.
void pairRow(const QString& label, const QString& value, const QString& label2, const QString& value2,
             bool rightAligned)
{
    Utskrift& u = utskrift();
    row(label, value);
    // The right half starts 20 past the middle and its values 30 further on; the "Bredde" row
    // repeats these offsets by hand.
    const int half = u.state().HalfWidth;
    u.TextAt(half + 20, label2);
    if (rightAligned)
        u.TextRight(0, value2);
    else
        u.TextAt(half + 50, value2);
    u.NewLines(1);
}

// Also sets the font, so calling it again after a page change gives the new page both the head and
// the body font.
void letterhead()
{
    Utskrift& u = utskrift();
    u.PageLetterhead(u"VARE-DATA"_s, true);
    u.SetFont(settings().readString(u"Skriver_Font"_s), 9);
}

} // namespace

void drawProductCard(const Table& p, const Table& t2)
{
    WaitCursor wait;
    Utskrift& u = utskrift();
    letterhead();
    u.NewLines(2);

    u.SectionBand(u"Generelt"_s);
    u.NewLines(1);
    for (const auto& [label, field] :
         {std::pair{u"Varenr:"_s, u"Varenr"_s}, std::pair{u"Varenavn:"_s, u"Tekst"_s},
          std::pair{u"Interntekst:"_s, u"Interntekst"_s}, std::pair{u"Enhet:"_s, u"Enhet"_s}}) {
        row(label, text(p, field));
        u.NewLines(1);
    }
    u.NewLines(2);
    u.CheckBox(0, u"Arbeid"_s, p.field(u"Arbeid"_s).asBoolean());
    // The label and the field differ in name here: the box shows Egenproduksjon.
    u.CheckBox(50, u"Vare-element"_s, p.field(u"Egenproduksjon"_s).asBoolean());
    u.NewLines(2);

    u.SectionBand(u"Lager"_s);
    u.NewLines(1);
    pairRow(u"Gruppe:"_s, text(p, u"Gruppe"_s), u"På lager:"_s, amount(number(p, u"PaaLager"_s)), true);
    pairRow(u"Posisjon:"_s, text(p, u"Posisjon"_s), u"Ibestilling:"_s, amount(number(p, u"Bestillt"_s)),
            true);
    pairRow(u"Sist inn:"_s, text(p, u"SistInn"_s), u"Iordre:"_s, amount(number(p, u"Iordre"_s)), true);
    pairRow(u"Sist ut:"_s, text(p, u"SistUt"_s), u"Minimum:"_s, amount(number(p, u"Minimum"_s)), true);
    u.NewLines(2);
    row(u"Leverandør:"_s, text(p, u"Levernr"_s) + u" "_s + text(p, u"LeverNavn"_s));
    u.NewLines(2);

    u.SectionBand(u"Priser"_s);
    u.NewLines(1);
    // Decides whether prices are shown in one column or two. The second column, per LeverEnhet,
    // appears only when the product's unit conversion is in use.
    const bool conversion = rules::hasUnitConversion(number(p, u"Variabel"_s));
    const int half = u.state().HalfWidth;
    u.SetFontStyle(StyleBold);
    u.TextAt(0, u"Pr. "_s + text(p, u"Enhet"_s));
    if (conversion)
        u.TextAt(half + 20, u"Pr. "_s + text(p, u"LeverEnhet"_s));
    u.SetFontStyle(0);
    u.NewLines(1);
    // The markup can be a percentage or an amount; PaaslagProsent tells which, and the sign is
    // added in both columns.
    const QString suffix = p.field(u"PaaslagProsent"_s).asBoolean() ? u" %"_s : QString();
    // Each row names the field for the product's own unit and the one for the purchase unit. Some
    // names in the second column do not match their label: "Direktekost" reads InklMva and
    // "Påslag" reads Fraktpris. The discount is the same field in both.
    const struct
    {
        QString label, own, purchase, suffix;
    } prices[] = {
        {u"Innpris:"_s, u"Innpris"_s, u"LeverInnpris"_s, QString()},
        {u"Rabatt %:"_s, u"Rabatt"_s, u"Rabatt"_s, QString()},
        {u"Direktekost:"_s, u"Direktekost"_s, u"InklMva"_s, QString()},
        {u"Kostpris:"_s, u"Kostpris"_s, u"LeverKostpris"_s, QString()},
        {u"Påslag:"_s, u"Paaslag"_s, u"Fraktpris"_s, suffix},
        {u"Utpris:"_s, u"Utpris"_s, u"LeverUtpris"_s, QString()},
    };
    for (const auto& line : prices) {
        u.TextAt(0, line.label);
        u.TextRight(half + 20, amount(number(p, line.own)) + line.suffix);
        if (conversion) {
            u.TextAt(half + 20, line.label);
            u.TextRight(0, amount(number(p, line.purchase)) + line.suffix);
        }
        u.NewLines(1);
    }
    u.NewLines(2);
    // The box for "Øreavrunding" reads IBestilling; the quantity on order further up comes from
    // Bestillt instead.
    u.CheckBox(0, u"Øreavrunding"_s, p.field(u"IBestilling"_s).asBoolean());
    u.CheckBox(50, u"Påslag i prosent"_s, p.field(u"PaaslagProsent"_s).asBoolean());
    u.NewLines(2);

    u.SectionBand(u"Teknisk"_s);
    u.NewLines(1);
    pairRow(u"Leverandør ID:"_s, text(t2, u"VendorID"_s), u"Komponent ID:"_s, text(t2, u"KomponentID"_s),
            false);
    pairRow(u"Leverandør NR:"_s, text(t2, u"VendorNR"_s), u"Komponent NR:"_s, text(t2, u"KomponentNR"_s),
            false);
    row(u"Standard:"_s, text(t2, u"Standard"_s));
    u.NewLines(2);

    u.SectionBand(u"Mål/vekt"_s);
    u.NewLines(1);
    pairRow(u"Vekt:"_s, text(t2, u"Vekt"_s), u"Lengde:"_s, text(t2, u"Lengde"_s), false);
    pairRow(u"Volum:"_s, text(t2, u"Volum"_s), u"Høyde:"_s, text(t2, u"Høyde"_s), false);
    // Width has no partner in the left half, so it is placed directly and not through pairRow.
    u.TextAt(half + 20, u"Bredde:"_s);
    u.TextAt(half + 50, text(t2, u"Bredde"_s));
    u.NewLines(1);

    u.SectionBand(u"Mappe/fil"_s);
    u.NewLines(1);
    row(u"Mappe:"_s, text(t2, u"Mappe"_s));
    u.NewLines(1);
    row(u"Tegningsfil"_s, text(t2, u"Tegningsfil"_s));
    u.NewLines(2);

    // The note is the one part of varying length, and the only one that checks for room. An empty
    // note leaves out the whole section.
    const QString note = text(p, u"Notat"_s);
    if (!note.isEmpty()) {
        u.SectionBand(u"Notat:"_s);
        // Splitting at the line feed and removing carriage returns handles both kinds of line
        // ending; blank lines in the note are kept.
        for (const QString& line : note.split(u'\n')) {
            u.TextAt(0, QString(line).remove(u'\r'));
            u.NewLines(1);
            // The check comes after each line, and a new page repeats the letterhead and the
            // "Notat:" band before the note goes on.
            if (u.NoRoomFor(2)) {
                u.DrawNewPage();
                letterhead();
                u.NewLines(1);
                u.SectionBand(u"Notat:"_s);
                u.NewLines(1);
            }
        }
    }
}

void printProductCard(const Table& products, const Table& technical)
{
    // The tables are captured by reference and DrawProc keeps the function after this returns, so
    // it must not be run once either table is gone. A drawing run later would show whatever record
    // the tables stand on then.
    utskrift().state().DrawProc = [&products, &technical] { drawProductCard(products, technical); };
    utskrift().PrintDrawing();
}

} // namespace tav::goods
