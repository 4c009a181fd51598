/*
 * Lays out one project line by line through the shared list printer: its labelled fields, then its
 * parts, then its note. All body text goes through line(), which picks the font, prints and turns
 * the page, so the caller below never has to count lines.
 */
#include "projectsheet.h"

#include "core/settings.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

using namespace Qt::StringLiterals;

namespace tav {

namespace {

enum class Font { Heading, Courier, Note };

// One line in its font (set for every line, as a new page's header leaves the body font behind).
void line(const QString& text, Font font)
{
    Prnproc& p = prnproc();
    PaintTarget& c = p.canvas();
    switch (font) {
    case Font::Heading:
        c.setFont(u"Arial"_s, 10);
        c.setFontStyle(true, false, true, false);
        break;
    case Font::Courier:
        c.setFont(u"Courier New"_s, 10);
        break;
    case Font::Note:
        c.setFont(u"Arial"_s, 11);
        break;
    }
    // The result is kept until the style is reset. Turning the page first would draw the new
    // page's header in the heading's style.
    const bool room = p.PrintLine(text);
    c.setFontStyle(false, false, false, false);
    if (!room)
        p.NewListPage();
}

} // namespace

void printProjectSheet(table::Table& project, table::Table& parts)
{
    Prnproc& p = prnproc();
    const auto f = [&project](const char16_t* name) {
        return project.field(QString::fromUtf16(name)).asString();
    };
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Prosjekt "_s + f(u"PROSJEKTNR"));
    p.PrintPageHeader();
    line(u"Prosjekt informasjon"_s, Font::Heading);
    // The labels are padded to one width, so the colons line up in the fixed-pitch font. The empty
    // text at the end prints a blank line before the next heading.
    for (const QString& text :
         {u"Prosjekt   : "_s + f(u"PROSJEKTNR") + u" "_s + f(u"PROSNAVN"), u"Adresse    : "_s + f(u"ADRESSE"),
          u"Poststed   : "_s + f(u"POSTNR") + u" "_s + f(u"POSTADR"), u"Kunde      : "_s + f(u"NAVN"),
          u"Ansvarlig  : "_s + f(u"INITIALER"), u"Byggeleder : "_s + f(u"ANSVARLIG"),
          u"Telefon    : "_s + f(u"TELEFON"), u"Telefax    : "_s + f(u"TELEFAX"),
          u"Mobiltlf.  : "_s + f(u"MOBIL"), u"Oppstart   : "_s + f(u"DATOSTART"),
          u"Avluttes   : "_s + f(u"DATOSLUTT"), QString()})
        line(text, Font::Courier);
    line(u"Prosjektdeler"_s, Font::Heading);
    // With the parts closed or empty, only their heading is printed.
    if (parts.isOpen() && !parts.isEmpty()) {
        const table::DetachedControls off(parts); // attached again when a read fails midway
        for (parts.first(); !parts.eof(); parts.next())
            line(parts.field(u"SYSTEMNR"_s).asString() + u"  "_s + parts.field(u"TEKST"_s).asString(),
                 Font::Courier);
    }
    line(QString(), Font::Courier);
    // Carriage returns go first, so "a\r\nb" gives the lines "a" and "b". Blank lines in the note
    // are kept, and an empty note prints one blank line.
    const QStringList note = f(u"NOTAT").remove(u'\r').split(u'\n');
    for (const QString& text : note)
        line(text, Font::Note);
    p.EndList();
}

} // namespace tav
