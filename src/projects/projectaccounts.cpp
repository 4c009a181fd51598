/*
 * Prints project accounts as a framed table, either part by part for one project or with one row
 * per project of the list. A run goes through printer setup, beginLandscape, gridFor and a
 * heading, then draws row by row and ends with a sum row. Rows are drawn directly on the canvas,
 * so the position lives in Grid's Y: it is read from the list printer's state when a page starts
 * and written back before EndList. Columns are counted in units of C, and the field lists must
 * keep the order of the title lists.
 */
#include "projectaccounts.h"

#include "core/progress.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/ownview.h"
#include "data/rules/projectfilters.h"
#include "data/rules/projecttotals.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"
#include "projectwalk.h"

#include <QDateTime>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kMeasure = u"ABCJabcj"_s;

// The drawn table: thirteen units of C across, rows R high, Y the top of the current row.
struct Grid
{
    int C = 0;
    int R = 0;
    int Y = 0;
};

PaintTarget& canvas()
{
    return prnproc().canvas();
}

// Called after beginLandscape, so the widths are those of the landscape page. The font is set
// before measuring because the row height follows it: a text height of 24 gives R = 24 + 24 / 12 =
// 26.
Grid gridFor()
{
    PaintTarget& c = canvas();
    Grid g;
    g.C = (c.pageWidth() - prnproc().state().LeftMargin) / 13;
    c.setFont(u"Arial"_s, 8);
    const int h = c.textHeight(kMeasure);
    g.R = h + h / 12;
    g.Y = prnproc().state().Y;
    return g;
}

// Drawn before the row's text, which its filled rectangle would otherwise cover. Verticals at
// units 3 to 12 leave a first column two units wide and ten of one unit; each line lies one pixel
// left of its unit, where the text starts.
void rowFrame(const Grid& g, bool heading)
{
    PaintTarget& c = canvas();
    c.setBrush(heading ? Qt::yellow : Qt::white);
    c.drawRectangle(QPoint(g.C - 1, g.Y - 1), QPoint(13 * g.C, g.Y + g.R));
    for (int k = 3; k <= 12; ++k)
        c.drawLine(QPoint(k * g.C - 1, g.Y - 1), QPoint(k * g.C - 1, g.Y + g.R));
    c.setBrush(Qt::white);
}

void label(const Grid& g, int unit, const QString& text)
{
    canvas().setFont(u"Arial"_s, 8);
    canvas().drawText(QPoint(unit * g.C, g.Y), text);
}

void figure(const Grid& g, int unit, double value)
{
    canvas().setFont(u"Courier New"_s, prnproc().state().BodySize);
    canvas().drawText(QPoint(unit * g.C, g.Y), FormatNumber(11, 2, value));
}

// A percentage cell, empty when the divisor is 0.
void percent(const Grid& g, double part, double whole)
{
    if (whole == 0)
        return;
    // A profit of 25 on 200 gives 12.5; a result that is not finite leaves the cell empty.
    const double value = part / whole * 100;
    if (std::isfinite(value))
        figure(g, 12, value);
}

// The first title goes to unit 1, title i to unit i + 2, past the double-width first column: title
// 1 lands at unit 3, title 10 at unit 12.
void headingRow(const Grid& g, const QStringList& titles)
{
    rowFrame(g, true);
    canvas().setBold(true);
    for (int i = 0; i < titles.size(); ++i)
        label(g, i == 0 ? 1 : i + 2, titles[i]);
    canvas().setBold(false);
}

// Asked after Y has moved to the next row. Two rows must fit: the sum row starts half a row lower
// and ends 1.5 R below Y, so it still fits after the last row.
bool pageFull(const Grid& g)
{
    return g.Y + 2 * g.R > canvas().pageHeight() - prnproc().state().BottomMargin;
}

QString now()
{
    return QDateTime::currentDateTime().toString(u"dd.MM.yyyy hh:mm:ss"_s);
}

void beginLandscape()
{
    Prnproc& p = prnproc();
    p.setLandscape(true);
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Prosjektregnskap"_s);
    p.state().InfoLine = u"Utskrift: "_s + now();
}

// The progress of the outer run: the sums' own progress windows become its label.
class RunProgress final : public Progress
{
public:
    // Installs itself as the current progress, so sums run in its lifetime report here: a begin
    // becomes the outer label, and their values and end are dropped, leaving the outer bar and
    // window alone. The outer object must outlive this one.
    explicit RunProgress(Progress& outer) : m_outer(outer) { setProgress(this); }
    ~RunProgress() override { setProgress(&m_outer); }
    void begin(const QString& caption, const QString&) override { m_outer.setLabel(caption); }
    void setLabel(const QString&) override {}
    void setValue(int) override {}
    void end() override {}

private:
    Progress& m_outer;
};

// One title per column: the text, the eight figures in the order of printProjectAccounts' fields,
// then profit and percentage.
const QStringList kPartTitles{u" prosjektdel"_s, u" timeforbruk"_s, u" beregnet"_s,     u" vareuttak"_s,
                              u" beregnet"_s,    u" faktura inn"_s, u" beregnet"_s,     u" faktura ut"_s,
                              u" beregnet"_s,    u" fortjeneste"_s, u" % fortjeneste"_s};
const QStringList kListTitles{u" prosjekt"_s,       u" timeforbruk"_s, u" beregnet"_s,     u" vareuttak"_s,
                              u" diverse kostn."_s, u" faktura inn"_s, u" kostpris"_s,     u" faktura ut"_s,
                              u" rest"_s,           u" fortjeneste"_s, u" % fortjeneste"_s};

// Run at the start of each page of the one-project table; moves g.Y to the first row below the
// yellow heading.
void accountsHeader(Grid& g, const Table& project)
{
    Prnproc& p = prnproc();
    PaintTarget& c = canvas();
    p.PrintLine(QString());
    g.Y = p.state().Y;
    c.setFont(u"Times New Roman"_s, 20);
    c.setBold(true);
    c.drawText(QPoint(g.C, g.Y), settings().readString(u"Firma_Navn"_s));
    c.setFont(u"Arial"_s, 14);
    c.drawText(QPoint(9 * g.C, g.Y), u"PROSJEKTREGNSKAP"_s);
    g.Y += 2 * g.R;
    c.setFont(u"Arial"_s, 12);
    c.drawText(QPoint(9 * g.C, g.Y),
               project.field(u"PROSJEKTNR"_s).asString() + u", "_s + project.field(u"PROSNAVN"_s).asString());
    c.setBold(false);
    g.Y += 2 * g.R;
    const std::pair<QString, QString> rows[] = {
        {u"Kunde: "_s, project.field(u"NAVN"_s).asString()},
        {u"Ansvarlig:"_s, project.field(u"INITIALER"_s).asString()},
        {u"Oppstartet:"_s, project.field(u"DATOSTART"_s).asString()},
        {u"Avluttet:"_s, project.field(u"DATOSLUTT"_s).asString()},
        {u"Timepris:"_s, project.field(u"TIMEPRIS"_s).asString()},
        {u"Utskrift:"_s, now()},
    };
    bool first = true;
    for (const auto& [name, value] : rows) {
        if (!first)
            g.Y += g.R;
        first = false;
        label(g, 9, name);
        label(g, 10, value);
    }
    g.Y += 2 * g.R;
    headingRow(g, kPartTitles);
    g.Y += g.R;
}

// v holds actual and budgeted figures in turn, so even indexes are actuals. With rate 500, 10
// hours, goods 2000, invoices in 1000 and 10000 invoiced, profit is 10000 - (5000 + 2000 + 1000) =
// 2000, or 20 percent.
void partRow(const Grid& g, const QString& text, const std::array<double, 8>& v, double rate)
{
    rowFrame(g, false);
    label(g, 1, text);
    for (int i = 0; i < 8; ++i)
        figure(g, 3 + i, v[i]);
    // Hours at the project's rate; sundry costs and the rest amount stay out of this profit.
    const double profit = v[6] - (v[0] * rate + v[2] + v[4]);
    figure(g, 11, profit);
    percent(g, profit, v[6]);
}

} // namespace

bool printProjectAccounts(TDataFiler& m, bool recompute)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    Table& project = m.ProsjektTable;
    Table& parts = m.SystemTable;
    if (recompute)
        rules::SummerHeleProsjektet(m);
    beginLandscape();
    Grid g = gridFor();
    accountsHeader(g, project);
    const double rate = project.field(u"TIMEPRIS"_s).asFloat();
    std::array<double, 8> sums{};
    const QStringList fields{u"ARBEID"_s,  u"CALARBEID"_s,  u"VARER"_s,  u"CALVARER"_s,
                             u"INNFAKT"_s, u"CALINNFAKT"_s, u"UTFAKT"_s, u"CALUTFAKT"_s};
    if (parts.isOpen() && !parts.isEmpty()) {
        const table::DetachedControls off(parts); // attached again when a read fails midway
        for (parts.first(); !parts.eof(); parts.next()) {
            std::array<double, 8> v{};
            for (int i = 0; i < 8; ++i) {
                v[i] = parts.field(fields[i]).asFloat();
                sums[i] += v[i];
            }
            partRow(g,
                    u" "_s + parts.field(u"SYSTEMNR"_s).asString() + u" "_s +
                        parts.field(u"TEKST"_s).asString(),
                    v, rate);
            g.Y += g.R;
            // A break after the last part puts the sum row on a new page under its own heading.
            if (pageFull(g)) {
                p.NewListPage();
                accountsHeader(g, project);
            }
        }
    }
    g.Y += g.R / 2;
    // One rate holds for all parts, so the profit worked out from the sums equals the sum of the
    // parts' profits.
    partRow(g, u" sum prosjektdeler"_s, sums, rate);
    g.Y += 2 * g.R;
    p.state().Y = g.Y;
    p.EndList();
    return true;
}

bool printProjectListAccounts(TDataFiler& m, bool recompute)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    Table& projects = m.ProsjektTable;
    ProjectWalk walk(projects);
    // The keys first: a recompute may move a project within a sort or filter on a total.
    QList<table::Bookmark> keys;
    forEachProject(projects, [&] { keys << projects.bookmark(); });

    beginLandscape();
    p.PrintPageHeader();
    const auto startTable = [&p](Grid& g) {
        p.PrintLine(QString());
        g.Y = p.state().Y;
        headingRow(g, kListTitles);
        g.Y += g.R;
    };
    Grid g = gridFor();
    startTable(g);
    const QStringList fields{u"SUMTIMER"_s, u"CALTIMER"_s,   u"SUMVARER"_s, u"SUMDIVERSE"_s, u"SUMFAKTURA"_s,
                             u"KOSTPRIS"_s, u"UTFAKTURER"_s, u"REST"_s,     u"FORTJENEST"_s};
    std::array<double, 9> sums{};
    // Taken before RunProgress replaces it, so begin, setValue and end below act on the run's own
    // progress.
    Progress& outer = progress();
    if (recompute)
        outer.begin(u"Prosjektregnskap"_s, u"summerer prosjekter ...."_s);
    {
        RunProgress run(outer);
        for (qsizetype k = 0; k < keys.size(); ++k) {
            if (!projects.gotoBookmark(keys[k]))
                continue;
            // A recomputed project may have left the list's filter: its row is read from a view of its own.
            std::unique_ptr<Table> own;
            if (recompute) {
                // Read before the recompute, after which the list may no longer stand on this
                // project.
                const double number = projects.field(u"PROSJEKTNR"_s).asFloat();
                rules::SummerHeleProsjektet(m);
                own = rules::openOwnView(projects, rules::projectFilter(number));
                own->first();
                outer.setValue(int((k + 1) * 100 / keys.size()));
            }
            const Table& row = own ? *own : projects;
            rowFrame(g, false);
            label(g, 1,
                  u" "_s + row.field(u"PROSJEKTNR"_s).asString() + u" "_s +
                      row.field(u"PROSNAVN"_s).asString());
            for (int i = 0; i < 9; ++i) {
                const double v = row.field(fields[i]).asFloat();
                figure(g, 3 + i, v);
                sums[i] += v;
            }
            percent(g, row.field(u"FORTJENEST"_s).asFloat(), row.field(u"UTFAKTURER"_s).asFloat());
            g.Y += g.R;
            if (pageFull(g)) {
                p.state().Y = g.Y;
                p.NewListPage();
                startTable(g);
            }
        }
    }
    if (recompute)
        outer.end();
    g.Y += g.R / 2;
    rowFrame(g, false);
    label(g, 1, u" sum alle prosjekt"_s);
    for (int i = 0; i < 9; ++i)
        figure(g, 3 + i, sums[i]);
    // The percentage of the totals, not an average: 10 of 100 and 90 of 300 give 100 / 400 = 25,
    // where averaging the rows would give 20.
    percent(g, sums[8], sums[6]);
    g.Y += 2 * g.R;
    p.state().Y = g.Y;
    p.EndList();
    return true;
}

namespace {

// A yes/no question whose closing without an answer counts as the focused button.
bool askRecompute(const QString& question, bool yesFocused)
{
    PromptRequest r;
    r.kind = PromptKind::Question;
    r.texts = {question};
    r.buttons = {u"&Ja"_s, u"&Nei"_s};
    r.details = {{u"dialog"_s, u"yesno"_s}, {u"default"_s, yesFocused ? 0 : 1}};
    const int answer = prompter().ask(r).button;
    // Buttons count from 0, so 0 is yes; -1 stands for no answer.
    return answer == -1 ? yesFocused : answer == 0;
}

} // namespace

// The question comes before the printer choice in printProjectAccounts, so cancelling there leaves
// the answer without effect.
bool printProjectAccountsAsked(TDataFiler& m)
{
    return printProjectAccounts(m, askRecompute(u"Summere prosjektet på nytt ?"_s, true));
}

bool printProjectListAccountsAsked(TDataFiler& m)
{
    return printProjectListAccounts(m, askRecompute(u"Summere alle prosjekter på nytt ?"_s, false));
}

} // namespace tav
