/*
 * Composes the opening of a letter as HTML: the sender's details to the right, then the recipient,
 * then place and date. Values come from the settings and from a list of lines, and blank ones are
 * left out so that no empty lines appear. User text is escaped before it enters the markup, in the
 * helper for address lines or directly for the firm's name and place.
 */
#include "letterhead.h"

#include "print/standardsettings.h"

using namespace Qt::StringLiterals;

namespace tav::tools {

namespace {

// Trims and escapes each value, drops the blank ones and joins the rest with line breaks. The
// values "A & B", a single space and "Oslo" give two lines, with the ampersand escaped.
QString lines(const QStringList& values)
{
    QStringList shown;
    for (const QString& v : values)
        if (!v.trimmed().isEmpty())
            shown << v.trimmed().toHtmlEscaped();
    return shown.join(u"<br>"_s);
}

// A blank value gives an empty string without its label, which lines() then drops; otherwise a
// bare "Telefon: " would be printed.
QString labelled(const QString& label, const QString& value)
{
    return value.trimmed().isEmpty() ? QString() : label + value;
}

} // namespace

LetterRecipient LetterRecipient::fromLines(const QStringList& lines)
{
    // value() gives an empty string for a missing position, so a short list leaves the remaining
    // fields blank.
    return LetterRecipient{lines.value(0), lines.value(1), lines.value(2), lines.value(3), lines.value(4)};
}

FirmDetails FirmDetails::fromSettings()
{
    // The values are matched to the members by position alone. They are all strings, so a changed
    // order would compile and print them in the wrong places.
    return FirmDetails{standardString(u"Firma_Navn"_s),        standardString(u"Firma_GateAdresse"_s),
                       standardString(u"Firma_PostAdresse"_s), standardString(u"Firma_PostNr"_s),
                       standardString(u"Firma_PostSted"_s),    standardString(u"Firma_Telefon"_s),
                       standardString(u"Firma_Epost"_s),       standardString(u"Firma_OrgNr"_s)};
}

QString letterDate(const QDate& date)
{
    static const QStringList months = {u"januar"_s,    u"februar"_s, u"mars"_s,     u"april"_s,
                                       u"mai"_s,       u"juni"_s,    u"juli"_s,     u"august"_s,
                                       u"september"_s, u"oktober"_s, u"november"_s, u"desember"_s};
    // Months count from 1 and the list from 0, so month 3 takes index 2, "mars". An invalid date
    // has month 0, and value(-1) gives an empty name instead of reading outside the list.
    return QString::number(date.day()) + u". "_s + months.value(date.month() - 1) + u' ' +
           QString::number(date.year());
}

QString letterHeadHtml(const LetterRecipient& to, const FirmDetails& from, const QDate& date)
{
    // The outer trim removes the separating space when the postcode or the place is missing, so a
    // firm with neither yields a blank line that is dropped.
    const QString firmPlace = (from.postCode.trimmed() + u' ' + from.postPlace.trimmed()).trimmed();
    const QString firm =
        u"<span style=\"font-size:14pt; font-weight:bold;\">"_s + from.name.trimmed().toHtmlEscaped() +
        u"</span><br>"_s +
        lines({from.streetAddress, from.postAddress, firmPlace, labelled(u"Telefon: "_s, from.phone),
               labelled(u"E-post: "_s, from.email), labelled(u"Org.nr: "_s, from.orgNumber)});
    const QString recipient =
        lines({to.name, labelled(u"Att.: "_s, to.contact), to.postAddress, to.streetAddress, to.postPlace});
    const QString place = from.postPlace.trimmed();
    // The comma belongs to the place, so without one the line starts directly with the date.
    const QString dated = (place.isEmpty() ? QString() : place.toHtmlEscaped() + u", "_s) + letterDate(date);
    // The empty left cell of the full-width table keeps the firm's block at the right margin.
    return u"<html><body style=\"font-family:'Arial'; font-size:11pt;\">"_s
           u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"_s
           u"<td valign=\"top\"></td><td align=\"right\" valign=\"top\">"_s +
           firm + u"</td></tr></table><p><br></p><p>"_s + recipient +
           u"</p><p><br></p><p align=\"right\">"_s + dated + u"</p><p><br></p><p></p></body></html>"_s;
}

} // namespace tav::tools
