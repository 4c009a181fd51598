#include "overtimepage.h"

#include "core/settings.h"
#include "print/columntext.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

QString heading(const QString& text, const QString& width)
{
    return u"<td width="_s + width + u" align=left valign=top bgcolor=#E1E100>"_s + u"<p align=left><b>"_s +
           text + u"</b></td>"_s;
}

QString cell(const QString& text)
{
    return u"<td align=left valign=top>"_s + text.toHtmlEscaped() + u" </td>"_s;
}

} // namespace

QString overtimePage(const std::vector<OvertimeLine>& lines)
{
    QStringList out;
    out << u"<html><head><meta charset=\"utf-8\"><meta Name=\"Generator\" Content=\"Kvadrelo\"><title>"_s +
               u"rapport"_s + u"</title></head><body bgcolor=\"#FFFFFF\">"_s;
    out << u"<font size=6><b>"_s + u"Overtid statistikk"_s + u"</b></font>"_s;
    out << u"<table "_s + u" border=1 "_s + u"cellpadding=3 width=100%>"_s;
    out << u"<tr>"_s + heading(u"initialer"_s, u"8%"_s);
    out << heading(u"navn"_s, u"30%"_s);
    out << heading(u"Total antall timer i år"_s, u"16%"_s);
    out << heading(u"Total overtid i år"_s, u"16%"_s);
    out << heading(u"antall dager på arbeid i år"_s, u"12%"_s);
    out << heading(u"Beregnet overtid, tall for arbeidstilsynet"_s, u"18%"_s) + u"</tr>"_s;
    for (const OvertimeLine& l : lines) {
        out << u"<tr>"_s + cell(l.initials);
        out << cell(l.name);
        out << cell(FormatNumber(10, 1, l.hours));
        out << cell(FormatNumber(10, 1, l.overtime));
        out << cell(QString::number(l.days).rightJustified(10));
        out << cell(FormatNumber(10, 1, l.computedOvertime())) + u"</tr>"_s;
    }
    out << u"</table>"_s;
    out << u"</body></html>"_s;
    return out.join(u'\n') + u'\n';
}

bool writeOvertimePage(const QString& path, const std::vector<OvertimeLine>& lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(overtimePage(lines).toUtf8());
    return file.commit();
}

QString overtimePagePath()
{
    return settings().folder(u"export"_s) + u"Overtid.htm"_s;
}

} // namespace tav
