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

const QString kAwkwardName = u"Ola \"Ås\" & <Sønn>"_s;

// Reads an HTML page with Python's own HTML parser: the charset its head declares and the texts of
// the table's cells, row by row.
QJsonObject parseHtml(const QString& path)
{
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
        if tag == 'td': self.cell = ''
    def handle_endtag(self, tag):
        if tag == 'td': self.rows[-1].append(self.cell.strip()); self.cell = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
p = P()
p.feed(open(sys.argv[1], encoding='utf-8').read())
print(json.dumps({'charset': p.charset, 'rows': p.rows}))
)"_s;
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, script, path});
    python.waitForFinished(20000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QStringList cells(const QJsonValue& row)
{
    QStringList out;
    for (const QJsonValue& v : row.toArray())
        out << v.toString();
    return out;
}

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
        entry(QDateTime(QDate(2011, 3, 1), QTime(14, 0)), {.half = 1});
        entry(day(2011, 3, 2), {.half = 2});
        entry(day(2011, 3, 3), {.full = 2});
        entry(day(2011, 3, 4), {.half = 3});
        entry(day(2011, 3, 5), {.normal = 7.5, .department = 16, .type = 16});
        entry(day(2012, 1, 2), {.normal = 7.5, .half = 4});
    }
};

TEST_P(OvertimeTest, CountsDistinctDatesAndLeavesTheSharedTableAlone)
{
    table::Table& t = dm->TidTable;
    ASSERT_TRUE(tableops::filterTable(t, u"INITIALER='KARI'"_s));
    const std::vector<OvertimeLine> lines = overtimeLines(t, dm->PersonTable, 2011);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].initials, u"KARI"_s);
    EXPECT_EQ(lines[0].days, 0);
    EXPECT_DOUBLE_EQ(lines[0].computedOvertime(), 0);
    const OvertimeLine& ola = lines[1];
    EXPECT_EQ(ola.name, kAwkwardName);
    EXPECT_DOUBLE_EQ(ola.hours, 25);
    EXPECT_DOUBLE_EQ(ola.overtime, 10);
    EXPECT_EQ(ola.days, 5);
    EXPECT_DOUBLE_EQ(ola.computedOvertime(), 8);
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
    EXPECT_EQ(lines[2], u"<table  border=1 cellpadding=3 width=100%>"_s);
    EXPECT_EQ(lines[17], u"<td align=left valign=top>      25.0 </td>"_s);
    EXPECT_EQ(lines[16], u"<td align=left valign=top>Ola &quot;Ås&quot; &amp; &lt;Sønn&gt; </td>"_s);
}

TEST_P(OvertimeTest, AFailedWriteSaysSo)
{
    // A folder that cannot be made: a file stands where it should be.
    QFile blocker(home.file(u"fil"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(writeOvertimePage(home.file(u"fil/Overtid.htm"_s),
                                   overtimeLines(dm->TidTable, dm->PersonTable, 2011)));
}

TAV_RULES_BACKENDS(OvertimeTest);

} // namespace
