/*
 * Prints address labels in a grid and keeps the measures of the label sheet in the settings.
 * Printing reads the companies, collects those wanted as a list of pointers, and places each by
 * its number in that list, with a new page whenever the grid is full. The sheet read from the
 * settings is brought within limits there, and the printing relies on at least one column and one
 * row.
 */
#include "companylabels.h"

#include "addressreader.h"
#include "companyprints.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

// A missing, blank or non-numeric setting gives the fallback; ok is what tells "abc" from a real
// 0. Negative numbers pass, so the callers limit the result.
int number(const QString& key, int fallback)
{
    bool ok = false;
    const int n = settings().readString(key).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

void drawLabel(PaintTarget& canvas, QPoint at, int step, const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first and last lines are bold: labelLines puts the company name first and the postal
        // line last.
        canvas.setBold(i == 0 || i == lines.size() - 1);
        canvas.drawText(QPoint(at.x(), at.y() + int(i) * step), lines.at(i));
    }
    canvas.setBold(false);
}

} // namespace

LabelSheet labelSheetFromSettings()
{
    LabelSheet s;
    // At least 1 column and 1 row, because printLabels divides by their product. The defaults of 3
    // and 8 give 24 labels a page.
    s.columns = std::clamp(number(u"Etikett_X"_s, 3), 1, 5);
    s.rows = std::clamp(number(u"Etikett_Y"_s, 8), 1, 15);
    s.across = std::max(0, number(u"Etikett_HorX"_s, 67));
    s.down = std::max(0, number(u"Etikett_VertY"_s, 37));
    s.left = std::clamp(number(u"Etikett_Venstremarg"_s, 0), 0, 15);
    s.top = std::clamp(number(u"Etikett_Toppmarg"_s, 0), 0, 15);
    s.bottom = std::clamp(number(u"Etikett_Bunnmarg"_s, 0), 0, 15);
    return s;
}

// Stores the grid and margins only; the font and the choice of companies are not kept. Limits are
// applied when reading, not here.
void storeLabelSheet(const LabelSheet& s)
{
    settings().writeString(u"Etikett_X"_s, QString::number(s.columns));
    settings().writeString(u"Etikett_Y"_s, QString::number(s.rows));
    settings().writeString(u"Etikett_HorX"_s, QString::number(s.across));
    settings().writeString(u"Etikett_VertY"_s, QString::number(s.down));
    settings().writeString(u"Etikett_Venstremarg"_s, QString::number(s.left));
    settings().writeString(u"Etikett_Toppmarg"_s, QString::number(s.top));
    settings().writeString(u"Etikett_Bunnmarg"_s, QString::number(s.bottom));
}

QStringList labelLines(const CompanyAddress& c)
{
    // Gives two to five lines: the name and the postal line are there even when empty, the others
    // only when filled.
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

bool printLabels(TDataFiler& m, const LabelSheet& sheet)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    // The list of labels points into this vector, so it must stay unchanged until the last label
    // is drawn.
    const CompanyAddresses all = readCompanies(m, false);
    const int current = std::max(0, m.FirmaTable.currentRow());
    std::vector<const CompanyAddress*> labels;
    if (sheet.wholeTable) {
        // Starts at the current row unless the whole selection is wanted. A company that is both
        // customer and supplier still gets one label.
        for (size_t i = sheet.fromStart ? 0 : size_t(current); i < all.size(); ++i) {
            const CompanyAddress& c = all[i];
            if ((c.kunde && sheet.customers) || (c.leverandor && sheet.suppliers) ||
                (c.utstyr && sheet.equipment))
                labels.push_back(&c);
        }
    } else if (size_t(current) < all.size()) {
        // Fills one page with the same company, 24 times on a sheet of 3 by 8.
        labels.assign(size_t(sheet.columns * sheet.rows), &all[size_t(current)]);
    }
    p.BeginList(QString(), u"FIRMAER: Adresselapper"_s);
    PaintTarget& canvas = p.canvas();
    canvas.setFont(sheet.fontFace, sheet.fontSize);
    const int unit = p.ListUnit();
    const int left = unit * sheet.left + 1 + canvas.textWidth(u"M"_s);
    const int top = unit * sheet.top + 1;
    // Line height plus a twelfth: a height of 24 gives a step of 26.
    const int step = canvas.textHeight(u"Mg"_s) + canvas.textHeight(u"Mg"_s) / 12;
    for (size_t i = 0; i < labels.size(); ++i) {
        // With 3 columns and 8 rows, label 23 is cell 23, in column 2 of row 7. Label 24 is cell 0
        // again and starts a page; label 0 does not, or the first page would be blank.
        const int cell = int(i % size_t(sheet.columns * sheet.rows));
        if (cell == 0 && i > 0)
            canvas.newPage();
        const int column = cell % sheet.columns;
        const int row = cell / sheet.columns;
        drawLabel(canvas, QPoint(left + column * sheet.across * unit, top + row * sheet.down * unit), step,
                  labelLines(*labels[i]));
    }
    p.EndList();
    return true;
}

} // namespace tav::companies
