/*
 * Turns finished overtime lines into an HTML page and writes it to disk. overtimePage assembles
 * the rows as a list of strings from small cell helpers and joins them at the end;
 * writeOvertimePage encodes that text as UTF-8 and saves it. Whether the limits are enabled
 * decides the column widths, the last columns of a row and whether the table of passed windows
 * follows. The caller is expected to have filled in the limit figures by then, since nothing is
 * calculated from the records here.
 */
#include "overtimepage.h"

#include "core/settings.h"
#include "print/columntext.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The text goes into the markup as it is, unescaped, so callers pass fixed texts and formatted
// numbers, not stored names.
QString heading(const QString& text, const QString& width)
{
    return u"<td width="_s + width + u" align=left valign=top bgcolor=#E1E100>"_s + u"<p align=left><b>"_s +
           text + u"</b></td>"_s;
}

// A cell of ready HTML; what passes a limit is red, on red.
QString htmlCell(const QString& html, bool red)
{
    // Takes markup as given; cell and redCell escape plain text before calling it, while
    // largestCell escapes its number and adds its own tags.
    if (!red)
        return u"<td align=left valign=top>"_s + html + u" </td>"_s;
    return u"<td align=left valign=top bgcolor=#FFD0D0><font color=#C00000><b>"_s + html +
           u"</b></font> </td>"_s;
}

QString cell(const QString& text)
{
    return htmlCell(text.toHtmlEscaped(), false);
}

QString redCell(const QString& text)
{
    return htmlCell(text.toHtmlEscaped(), true);
}

QString hours(double value)
{
    return FormatNumber(10, 1, value);
}

// Trimmed because the limit stands inside a sentence in the headings, where the padding of the
// fixed-width number would show.
QString limitText(double limit)
{
    return hours(limit).trimmed();
}

// Any length other than 7 or 28 is named 52 weeks, which fits 364 days (52 * 7); another window
// length needs a case of its own.
QString windowName(int days)
{
    return days == 7 ? u"7 dager"_s : days == 28 ? u"4 uker"_s : u"52 uker"_s;
}

QString period(const rules::LimitBreach& w)
{
    return w.from.toString(u"dd.MM.yyyy"_s) + u" – "_s + w.to.toString(u"dd.MM.yyyy"_s);
}

// The largest window beside its limit: its overtime and, under it, its days when there was any.
QString largestCell(const rules::LimitBreach& w)
{
    QString text = hours(w.overtime).toHtmlEscaped();
    // Without overtime the dates of the largest window say nothing, so just the number is shown.
    if (w.overtime > 0)
        text += u" <br><small>("_s + period(w) + u")</small>"_s;
    return htmlCell(text, w.passesLimit());
}

QStringList limitHeadings(const rules::OvertimeLimits& limits)
{
    // Goes through limitWindowDays in the same order as addLimitFigures fills the largest list,
    // which keeps each heading above its own figures.
    QStringList out;
    for (const int days : rules::limitWindowDays()) {
        out << heading(u"Mest overtid på "_s + windowName(days) + u", grense "_s +
                           limitText(limits.forWindow(days)),
                       u"13%"_s);
    }
    return out;
}

// Every window passed, one row each, after the employees' table.
QStringList passedTable(const std::vector<OvertimeLine>& lines)
{
    QStringList rows;
    for (const OvertimeLine& l : lines) {
        // Lines that never went through addLimitFigures with the limits on have no figures to
        // list.
        if (!l.limits)
            continue;
        for (const rules::LimitBreach& b : l.limits->passed)
            rows << u"<tr>"_s + redCell(l.initials) + redCell(l.name) + redCell(windowName(b.windowDays)) +
                        redCell(period(b)) + redCell(hours(b.overtime)) + redCell(limitText(b.limit)) +
                        u"</tr>"_s;
    }
    // No passed window at all gives a sentence instead of a table with nothing but headings.
    if (rows.isEmpty())
        return {u"<p>Ingen har overtid over grensene.</p>"_s};
    QStringList out{u"<p><font size=4><b>Overtid over grensene</b></font></p>"_s,
                    u"<table  border=1 cellpadding=3>"_s,
                    u"<tr>"_s + heading(u"initialer"_s, u"8%"_s) + heading(u"navn"_s, u"30%"_s) +
                        heading(u"grense for"_s, u"12%"_s) + heading(u"periode"_s, u"26%"_s) +
                        heading(u"overtid"_s, u"12%"_s) + heading(u"grense"_s, u"12%"_s) + u"</tr>"_s};
    out << rows << u"</table>"_s;
    return out;
}

} // namespace

QString overtimePage(const std::vector<OvertimeLine>& lines, const rules::OvertimeLimits& limits)
{
    QStringList out;
    out << u"<html><head><meta charset=\"utf-8\"><meta Name=\"Generator\" Content=\"Kvadrelo\"><title>"_s +
               u"rapport"_s + u"</title></head><body bgcolor=\"#FFFFFF\">"_s;
    out << u"<font size=6><b>"_s + u"Overtid statistikk"_s + u"</b></font>"_s;
    out << u"<table "_s + u" border=1 "_s + u"cellpadding=3 width=100%>"_s;
    // The limits' three columns take room from the others, so the widths still add up to the page's.
    const bool on = limits.enabled;
    out << u"<tr>"_s + heading(u"initialer"_s, u"8%"_s);
    // With the limits off the widths are 8 + 30 + 16 + 16 + 12 + 18 = 100. With them on they are 8
    // + 13 + 10 + 10 + 8 + 12 = 61, and three limit columns of 13 make up the other 39.
    out << heading(u"navn"_s, on ? u"13%"_s : u"30%"_s);
    out << heading(u"Total antall timer i år"_s, on ? u"10%"_s : u"16%"_s);
    out << heading(u"Total overtid i år"_s, on ? u"10%"_s : u"16%"_s);
    out << heading(u"antall dager på arbeid i år"_s, on ? u"8%"_s : u"12%"_s);
    // The heading row is closed by whichever column comes last, so the end tag sits in both
    // branches.
    if (!on) {
        out << heading(u"Beregnet overtid, tall for arbeidstilsynet"_s, u"18%"_s) + u"</tr>"_s;
    } else {
        out << heading(u"Beregnet overtid, tall for arbeidstilsynet"_s, u"12%"_s);
        out << limitHeadings(limits).join(QString()) + u"</tr>"_s;
    }
    for (const OvertimeLine& l : lines) {
        out << u"<tr>"_s + cell(l.initials);
        out << cell(l.name);
        out << cell(hours(l.hours));
        out << cell(hours(l.overtime));
        out << cell(QString::number(l.days).rightJustified(10));
        if (!on) {
            out << cell(hours(l.computedOvertime())) + u"</tr>"_s;
            continue;
        }
        // The deduction halves the days as whole numbers: 10 hours of overtime over 7 days gives
        // 10 - 3 = 7.0.
        out << cell(hours(l.computedOvertime()));
        QString windows;
        // A line without limit figures gets an empty list here and so no window cells, rather than
        // reading an empty optional.
        for (const rules::LimitBreach& w : l.limits ? l.limits->largest : QList<rules::LimitBreach>())
            windows += largestCell(w);
        out << windows + u"</tr>"_s;
    }
    out << u"</table>"_s;
    if (on)
        out << passedTable(lines);
    out << u"</body></html>"_s;
    return out.join(u'\n') + u'\n';
}

bool writeOvertimePage(const QString& path, const std::vector<OvertimeLine>& lines,
                       const rules::OvertimeLimits& limits)
{
    // The result is not checked, as a folder that could not be made shows up when the file is
    // opened below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(overtimePage(lines, limits).toUtf8());
    // QSaveFile remembers a failed write, so commit also reports an error from the line above and
    // then leaves the old file in place.
    return file.commit();
}

QString overtimePagePath()
{
    // No separator is put between the two parts, so the folder setting has to end with one.
    return settings().folder(u"export"_s) + u"Overtid.htm"_s;
}

} // namespace tav
