/*
 * Checks the yearly overtime figures per employee and the HTML page made from them. The tests fill
 * the hours table, turn it into lines with overtimeLines, add the limit windows with
 * addLimitFigures where limits are in play, and hand the lines to the page writer. The order
 * matters, since addLimitFigures adds to lines that already exist. The page is read back both
 * through Python's HTML parser and as raw text. The expected numbers follow from the records
 * entered in SetUp, so changing one record there shifts several expectations.
 */
#include "statisticsfixture.h"

#include "statistics/overtimefigures.h"
#include "statistics/overtimepage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tav;
using namespace tav::test;

namespace {

// Holds quotes, an ampersand, angle brackets and letters outside ASCII, so a missed escape or a
// wrong charset changes the name when the page is read back.
const QString kAwkwardName = u"Ola \"Ås\" & <Sønn>"_s;

// Reads an HTML page with Python's own HTML parser: the charset its head declares and the texts of
// the tables' cells, row by row, a red cell's text after a "!".
QJsonObject parseHtml(const QString& path)
{
    // Text counts only between a td's start and end, so a heading cell has to be a td as well to
    // show up in the rows. Entities are decoded before handle_data sees them, and strip() drops
    // the padding around numbers. json.dumps writes non-ASCII letters as escapes, which keeps the
    // output independent of the console's encoding.
    const QString script = uR"(
import html.parser, json, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.charset = None; self.rows = []; self.cell = None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'meta' and 'charset' in a: self.charset = a['charset']
        if tag == 'tr': self.rows.append([])
        if tag == 'td': self.cell = ''; self.red = a.get('bgcolor') == '#FFD0D0'
    def handle_endtag(self, tag):
        if tag == 'td': self.rows[-1].append(('!' if self.red else '') + self.cell.strip()); self.cell = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
p = P()
p.feed(open(sys.argv[1], encoding='utf-8').read())
print(json.dumps({'charset': p.charset, 'rows': p.rows}))
)"_s;
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, script, path});
    python.waitForFinished(20000);
    // If Python is missing, fails or prints nothing, the JSON does not parse and the object comes
    // back empty; the callers then fail on the number of rows.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Flattens one parsed row so that it can be compared with a QStringList in a single expectation.
QStringList cells(const QJsonValue& row)
{
    QStringList out;
    for (const QJsonValue& v : row.toArray())
        out << v.toString();
    return out;
}

// OLA gets all the records and KARI none, so both a filled and an empty line are covered. OLA's
// 2011 hours are 7.5 + 2 + 1 + 2 + 2 + 3 + 7.5 = 25, of which 2 + 1 + 2 + 2 + 3 = 10 are overtime.
class OvertimeTest : public StatisticsTest
{
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        if (IsSkipped())
            return;
        employee(u"OLA"_s, kAwkwardName, u"1"_s, 200);
        employee(u"KARI"_s, u"Kari Fast"_s, u"2"_s, 200);
        // Five dates; the first has two records, one at a time of day.
        entry(day(2011, 3, 1), {.normal = 7.5, .half = 2});
        // Same date as the record above but another time: counting distinct date-times instead of
        // dates would give six days, not five.
        entry(QDateTime(QDate(2011, 3, 1), QTime(14, 0)), {.half = 1});
        entry(day(2011, 3, 2), {.half = 2});
        entry(day(2011, 3, 3), {.full = 2});
        entry(day(2011, 3, 4), {.half = 3});
        entry(day(2011, 3, 5), {.normal = 7.5, .department = 16, .type = 16});
        // Outside the year asked for; if it slipped in, OLA's hours would be 36.5 instead of 25.
        entry(day(2012, 1, 2), {.normal = 7.5, .half = 4});
    }
};

TEST_P(OvertimeTest, CountsDistinctDatesAndLeavesTheSharedTableAlone)
{
    table::Table& t = dm->TidTable;
    // The filter hides every record of OLA, so the figures expected for OLA below can only come
    // from a reading that is not bound by it.
    ASSERT_TRUE(tableops::filterTable(t, u"INITIALER='KARI'"_s));
    const std::vector<OvertimeLine> lines = overtimeLines(t, dm->PersonTable, 2011);
    ASSERT_EQ(lines.size(), 2u);
    // KARI comes first although OLA was entered first, and has a line in spite of having no hours.
    EXPECT_EQ(lines[0].initials, u"KARI"_s);
    EXPECT_EQ(lines[0].days, 0);
    EXPECT_DOUBLE_EQ(lines[0].computedOvertime(), 0);
    const OvertimeLine& ola = lines[1];
    EXPECT_EQ(ola.name, kAwkwardName);
    EXPECT_DOUBLE_EQ(ola.hours, 25);
    EXPECT_DOUBLE_EQ(ola.overtime, 10);
    EXPECT_EQ(ola.days, 5);
    EXPECT_DOUBLE_EQ(ola.computedOvertime(), 8);
    // The caller's filter has to survive the reading, both its text and its being switched on.
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.filter(), u"INITIALER='KARI'"_s);
    EXPECT_FALSE(t.controlsDisabled());
}

TEST_P(OvertimeTest, PageParsesBackWithTheValuesAsWritten)
{
    const QString path = overtimePagePath();
    ASSERT_TRUE(path.startsWith(settings().folder(u"export"_s)));
    ASSERT_TRUE(writeOvertimePage(path, overtimeLines(dm->TidTable, dm->PersonTable, 2011)));
    const QJsonObject page = parseHtml(path);
    EXPECT_EQ(page[u"charset"_s].toString(), u"utf-8"_s);
    const QJsonArray rows = page[u"rows"_s].toArray();
    // The heading and one row for each of the two employees.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(cells(rows[0]), (QStringList{u"initialer"_s, u"navn"_s, u"Total antall timer i år"_s,
                                           u"Total overtid i år"_s, u"antall dager på arbeid i år"_s,
                                           u"Beregnet overtid, tall for arbeidstilsynet"_s}));
    EXPECT_EQ(cells(rows[2]), (QStringList{u"OLA"_s, kAwkwardName, u"25.0"_s, u"10.0"_s, u"5"_s, u"8.0"_s}));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Three opening lines, six for the heading, six per employee, two closing ones and the last break.
    EXPECT_EQ(lines.size(), 3 + 6 + 6 * 2 + 2 + 1);
    // From here the raw text is compared, because the parser hides spacing and entities.
    EXPECT_EQ(lines[2], u"<table  border=1 cellpadding=3 width=100%>"_s);
    // OLA's block starts at index 3 + 6 + 6 = 15, after the opening, the heading and KARI's block,
    // so 16 is the name and 17 the hours.
    EXPECT_EQ(lines[17], u"<td align=left valign=top>      25.0 </td>"_s);
    EXPECT_EQ(lines[16], u"<td align=left valign=top>Ola &quot;Ås&quot; &amp; &lt;Sønn&gt; </td>"_s);
}

TEST_P(OvertimeTest, AFailedWriteSaysSo)
{
    // A folder that cannot be made: a file stands where it should be.
    QFile blocker(home.file(u"fil"_s));
    // Opening for writing is what creates the file; it can stay empty.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(writeOvertimePage(home.file(u"fil/Overtid.htm"_s),
                                   overtimeLines(dm->TidTable, dm->PersonTable, 2011)));
}

TAV_RULES_BACKENDS(OvertimeTest);

// PER: 3.8 hours of overtime every Monday of 2011 but one, which has 11: 11 hours in one week, 22.4 in
// the worst four weeks and 201 in the year. KARI far below every limit.
class OvertimeAgainstLimitsTest : public StatisticsTest
{
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        if (IsSkipped())
            return;
        employee(u"PER"_s, u"Per Travel"_s, u"1"_s, 200);
        employee(u"KARI"_s, u"Kari Fast"_s, u"2"_s, 200);
        // Runs over 51 Mondays: 50 with 3.8 hours and one with 11 make 190 + 11 = 201. The worst
        // four weeks hold three ordinary Mondays and the long one, 3 * 3.8 + 11 = 22.4.
        for (QDate monday(2011, 1, 3); monday <= QDate(2011, 12, 19); monday = monday.addDays(7))
            entry(day(monday.year(), monday.month(), monday.day()),
                  {.initials = u"PER"_s, .normal = 7.5, .half = monday == QDate(2011, 3, 7) ? 11 : 3.8});
        entry(day(2011, 3, 8), {.initials = u"KARI"_s, .normal = 7.5, .full = 9});
        // Lies in the year before the one reported, to show that windows ending early in 2011
        // reach back for it.
        entry(day(2010, 12, 28), {.initials = u"KARI"_s, .normal = 7.5, .half = 9});
        limits.enabled = true;
    }
    // Switched on in SetUp with the other values left at their defaults; a test changes single
    // limits before it computes the figures.
    rules::OvertimeLimits limits;
};

TEST_P(OvertimeAgainstLimitsTest, EveryWindowPassedIsMarkedAndNoOtherOne)
{
    std::vector<OvertimeLine> lines = overtimeLines(dm->TidTable, dm->PersonTable, 2011);
    addLimitFigures(lines, dm->TidTable, 2011, limits);
    ASSERT_EQ(lines.size(), 2u);
    const OvertimeLine& kari = lines[0];
    const OvertimeLine& per = lines[1];
    ASSERT_TRUE(per.limits && kari.limits);

    const struct
    {
        int days;
        double overtime;
        bool passed;
    } perWindows[] = {{7, 11, true}, {28, 22.4, false}, {364, 201, true}};
    // The windows come in the order 7, 28 and 364 days, and the tests index them by that position.
    ASSERT_EQ(per.limits->largest.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const rules::LimitBreach& w = per.limits->largest[i];
        EXPECT_EQ(w.windowDays, perWindows[i].days);
        // 3.8 has no exact binary form, so sums of it are compared with a tolerance.
        EXPECT_NEAR(w.overtime, perWindows[i].overtime, 1e-9) << w.windowDays;
        EXPECT_EQ(w.passesLimit(), perWindows[i].passed) << w.windowDays;
    }
    // A seven-day window holds a single Monday, and the first one to reach 7 March starts on 1
    // March. Later windows with the same 11 hours do not replace it.
    EXPECT_EQ(per.limits->largest[0].from, QDate(2011, 3, 1));
    EXPECT_EQ(per.limits->largest[0].to, QDate(2011, 3, 7));
    ASSERT_EQ(per.limits->passed.size(), 2);
    EXPECT_EQ(per.limits->passed[0].windowDays, 7);
    EXPECT_EQ(per.limits->passed[1].windowDays, 364);
    // Both ends are counted: 21 December 2010 to 19 December 2011 is 364 days, the first such
    // window to take in the last Monday entered.
    EXPECT_EQ(per.limits->passed[1].from, QDate(2010, 12, 21));
    EXPECT_EQ(per.limits->passed[1].to, QDate(2011, 12, 19));

    // Nine hours in a week is no breach, and December's hours of the year before count in January's
    // windows.
    EXPECT_TRUE(kari.limits->passed.isEmpty());
    EXPECT_DOUBLE_EQ(kari.limits->largest[1].overtime, 9);
    // 9 hours from December 2010 and 9 from March 2011 fall within the same 52 weeks.
    EXPECT_DOUBLE_EQ(kari.limits->largest[2].overtime, 18);

    // Off, the lines stay as they were.
    std::vector<OvertimeLine> plain = overtimeLines(dm->TidTable, dm->PersonTable, 2011);
    // Default limits are not enabled, so no limit figures are attached to the lines.
    addLimitFigures(plain, dm->TidTable, 2011, rules::OvertimeLimits{});
    EXPECT_FALSE(plain[1].limits);
}

TEST_P(OvertimeAgainstLimitsTest, ThePageShowsTheWindowsBesideTheLimitsAndListsThePassedOnesInRed)
{
    // Still below PER's 11 hours, and with a decimal that has to show in the heading and in the
    // list.
    limits.per7Days = 10.5;
    std::vector<OvertimeLine> lines = overtimeLines(dm->TidTable, dm->PersonTable, 2011);
    addLimitFigures(lines, dm->TidTable, 2011, limits);
    const QString path = overtimePagePath();
    ASSERT_TRUE(writeOvertimePage(path, lines, limits));
    // The earliest window of the largest overtime; windows reach back into the year before.
    const QJsonArray rows = parseHtml(path)[u"rows"_s].toArray();
    // The heading, two employees, the heading of the list and the two windows PER passed.
    ASSERT_EQ(rows.size(), 1 + 2 + 1 + 2);
    // The first six columns are those of the page without limits; the window columns follow them.
    EXPECT_EQ(cells(rows[0]).mid(6), (QStringList{u"Mest overtid på 7 dager, grense 10.5"_s,
                                                  u"Mest overtid på 4 uker, grense 25.0"_s,
                                                  u"Mest overtid på 52 uker, grense 200.0"_s}));
    // The first windows considered end on 1 January 2011, so the earliest ones holding 28 December
    // start on 26 December and 5 December.
    EXPECT_EQ(cells(rows[1]).mid(6),
              (QStringList{u"9.0 (26.12.2010 – 01.01.2011)"_s, u"9.0 (05.12.2010 – 01.01.2011)"_s,
                           u"18.0 (10.03.2010 – 08.03.2011)"_s}));
    // Red goes by the cell and not by the row: 22.4 stays plain under its limit of 25.
    EXPECT_EQ(cells(rows[2]).mid(6),
              (QStringList{u"!11.0 (01.03.2011 – 07.03.2011)"_s, u"22.4 (08.02.2011 – 07.03.2011)"_s,
                           u"!201.0 (21.12.2010 – 19.12.2011)"_s}));
    EXPECT_EQ(cells(rows[3]), (QStringList{u"initialer"_s, u"navn"_s, u"grense for"_s, u"periode"_s,
                                           u"overtid"_s, u"grense"_s}));
    EXPECT_EQ(cells(rows[4]), (QStringList{u"!PER"_s, u"!Per Travel"_s, u"!7 dager"_s,
                                           u"!01.03.2011 – 07.03.2011"_s, u"!11.0"_s, u"!10.5"_s}));
    EXPECT_EQ(cells(rows[5])[2], u"!52 uker"_s);

    // Nobody over: the page says so.
    limits.per7Days = 12;
    limits.per52Weeks = 250;
    lines = overtimeLines(dm->TidTable, dm->PersonTable, 2011);
    addLimitFigures(lines, dm->TidTable, 2011, limits);
    const QString page = overtimePage(lines, limits);
    EXPECT_TRUE(page.contains(u"<p>Ingen har overtid over grensene.</p>"_s));
    EXPECT_FALSE(page.contains(u"#FFD0D0"_s));
}

TAV_RULES_BACKENDS(OvertimeAgainstLimitsTest);

} // namespace
