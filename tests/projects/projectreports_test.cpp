/*
 * Prints the project accounts, the list with accounts and the data sheet, and reads the resulting
 * PDF back as text. The tests build projects and parts, print, and match totals, headings and page
 * counts; some also look at the stored profit to see whether a recompute took place. Patterns end
 * in a space or a line break where one number could be the start of another. The last test calls
 * the percentage functions directly, without a database.
 */
#include "projects/projectaccounts.h"
#include "projects/projectfigures.h"
#include "projects/projectsheet.h"

#include "projectsfixture.h"

#include <QRegularExpression>

using namespace tav;
using namespace tav::test;

namespace {

class ProjectReportTest : public ProjectsTest
{
protected:
    // Adds a part with its number, text and the given pairs of field and value. No project number
    // is set here, so the part() calls come right after the project() they are meant for.
    void part(double number, const QString& text,
              std::initializer_list<std::pair<QString, double>> figures = {})
    {
        add(dm->SystemTable, [&](table::Table& t) {
            t.setValue(u"SYSTEMNR"_s, number);
            t.setValue(u"TEKST"_s, text);
            for (const auto& [field, value] : figures)
                t.setValue(field, value);
        });
    }
    // Sets the hourly rate on the current project, so it too must follow the project() it is meant
    // for.
    void rate(double timepris)
    {
        table::Table& p = dm->ProsjektTable;
        p.edit();
        p.setValue(u"TIMEPRIS"_s, timepris);
        ASSERT_TRUE(p.post());
    }
    static int count(const QString& text, const QString& what) { return int(text.count(what)); }
};

TEST_P(ProjectReportTest, AccountsOfAProjectWithoutPartsAndOfAPartWithoutInvoicing)
{
    project(1, {.name = u"Tomt prosjekt"_s});
    ASSERT_TRUE(printProjectAccounts(*dm, false));
    QString text = pdfText();
    // simplified() turns runs of spaces and line breaks into one space, so the column spacing of
    // the PDF doesn't matter.
    for (const QString& s : {u"PROSJEKTREGNSKAP"_s, u"1, Tomt prosjekt"_s, u"prosjektdel"_s,
                             u"% fortjeneste"_s, u"sum prosjektdeler"_s})
        EXPECT_TRUE(text.simplified().contains(s.simplified())) << s.toStdString();
    // Nine zero columns and then the end of the line: with nothing invoiced the percentage is left
    // out.
    EXPECT_TRUE(text.contains(QRegularExpression(u"sum prosjektdeler(\\s+0\\.00){9}\\s*\\n"_s)))
        << text.toStdString();
    // A division of zero by zero would show up in the text as one of these words.
    EXPECT_FALSE(text.contains(u"nan"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains(u"inf"_s, Qt::CaseInsensitive));

    project(2, {.name = u"Uten faktura"_s});
    rate(500);
    part(1, u"Kabling"_s, {{u"ARBEID"_s, 10}, {u"VARER"_s, 1000}, {u"INNFAKT"_s, 250}});
    ASSERT_TRUE(printProjectAccounts(*dm, false));
    text = pdfText();
    // 0 - (10 x 500 + 1000 + 250), and no percentage after it.
    EXPECT_TRUE(text.contains(QRegularExpression(u"1 Kabling\\s+10\\.00.*-6250\\.00\\s*\\n"_s)))
        << text.toStdString();
}

// The parts are alike except for their number, so the sum is easy to foresee: 60 parts of 1 hour
// give 60.00 hours.
TEST_P(ProjectReportTest, SixtyPartsGoOnToASecondPageWithTheHeadersRepeated)
{
    project(1, {.name = u"Stort anlegg"_s});
    for (int n = 1; n <= 60; ++n)
        part(n, u"Del nummer "_s + QString::number(n), {{u"UTFAKT"_s, 100}, {u"ARBEID"_s, 1}});
    ASSERT_TRUE(printProjectAccounts(*dm, false));
    const QString text = pdfText();
    EXPECT_GE(pages(text), 2);
    // The title and a column heading must both come again on the second page, hence at least two
    // of each.
    EXPECT_GE(count(text, u"PROSJEKTREGNSKAP"_s), 2);
    EXPECT_GE(count(text, u"faktura inn"_s), 2);
    // First, middle and last part; the space after the number keeps "Del nummer 1" from matching
    // "Del nummer 10".
    for (int n : {1, 30, 60})
        EXPECT_TRUE(text.contains(u"Del nummer "_s + QString::number(n) + u" "_s)) << n;
    EXPECT_TRUE(text.contains(QRegularExpression(u"sum prosjektdeler\\s+60\\.00"_s)));
    EXPECT_EQ(dm->SystemTable.field(u"SYSTEMNR"_s).asInteger(), 60);
}

TEST_P(ProjectReportTest, ListWithAccountsBreaksPagesAndRepeatsItsHeading)
{
    for (int n = 1; n <= 90; ++n)
        project(n, {.name = u"Anlegg "_s + QString::number(n), .profit = 10});
    ASSERT_TRUE(tableops::setIndex(dm->ProsjektTable, u"PROSJEKTNR"_s));
    ASSERT_TRUE(printProjectListAccounts(*dm, false));
    const QString text = pdfText();
    EXPECT_GE(pages(text), 2);
    EXPECT_GE(count(text, u"diverse kostn."_s), 2);
    // Exactly one hit per project shows that a page break neither drops nor repeats a line.
    for (int n = 1; n <= 90; ++n)
        EXPECT_EQ(count(text, u" Anlegg "_s + QString::number(n) + u" "_s), 1) << n;
    // Eight zero columns stand before the profit, which is 90 projects x 10 = 900.00.
    EXPECT_TRUE(text.contains(QRegularExpression(u"sum alle prosjekt(\\s+0\\.00){8}\\s+900\\.00\\s*\\n"_s)))
        << text.toStdString();
    EXPECT_EQ(dm->ProsjektTable.field(u"PROSJEKTNR"_s).asInteger(), 90);
}

TEST_P(ProjectReportTest, RecomputeUnderAFilterOnATotalPrintsEveryProjectOnceWithOneProgressWindow)
{
    // Stored profits that a recompute of projects without bookings sets to 0.
    for (int n = 1; n <= 5; ++n)
        project(n, {.name = u"Prosjekt nummer "_s + QString::number(n), .profit = 100.0 * n});
    // The recompute changes the very field the filter tests. Once project 1 has profit 0 it no
    // longer fits FORTJENEST>0, and a walk along the live filtered rows could then step past
    // project 2. The print must still cover the five projects the filter showed at the start.
    ASSERT_TRUE(tableops::filterTable(dm->ProsjektTable, u"FORTJENEST>0"_s));
    // Has to exist before the print starts in order to catch its progress events.
    RecordingProgress recorder;
    ASSERT_TRUE(printProjectListAccounts(*dm, true));
    const QString text = pdfText();
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(count(text, u"Prosjekt nummer "_s + QString::number(n) + u" "_s), 1)
            << n << text.toStdString();
    // One begin and one end for the whole run, not one pair for each of the five projects.
    EXPECT_EQ(recorder.events.filter(u"begin:"_s).size(), 1) << recorder.events.join(u"\n"_s).toStdString();
    EXPECT_EQ(recorder.events.filter(u"end"_s).size(), 1);
}

// The two questions treat a closed dialog differently: for a single project it means yes, for the
// whole list no. The stored profit tells which way it went, since a recompute of a project without
// bookings turns 777 into 0.
TEST_P(ProjectReportTest, RecomputeQuestionsAndTheirUnansweredDefaults)
{
    project(1, {.name = u"Gammel sum"_s, .profit = 777});
    script.answer(1); // "Nei": the stored totals are printed
    ASSERT_TRUE(printProjectAccountsAsked(*dm));
    EXPECT_EQ(dm->ProsjektTable.field(u"FORTJENEST"_s).asFloat(), 777);
    script.answer(-1); // closed: counts as yes
    ASSERT_TRUE(printProjectAccountsAsked(*dm));
    EXPECT_EQ(dm->ProsjektTable.field(u"FORTJENEST"_s).asFloat(), 0);
    // An ASSERT, because the next line reads the first element of the list.
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[0].texts, QStringList{u"Summere prosjektet på nytt ?"_s});

    project(2, {.name = u"Annen"_s, .profit = 555});
    script.answer(-1); // closed: counts as no
    ASSERT_TRUE(printProjectListAccountsAsked(*dm));
    EXPECT_EQ(dm->ProsjektTable.field(u"FORTJENEST"_s).asFloat(), 555);
    EXPECT_EQ(script.asked()[2].texts, QStringList{u"Summere alle prosjekter på nytt ?"_s});
}

TEST_P(ProjectReportTest, CancelledPrinterChoiceNeitherRecomputesNorPrints)
{
    project(1, {.name = u"Urørt"_s, .profit = 42});
    settings().writeString(u"Skriver_VisDialog"_s, u"0"_s);
    printer.cancel = true;
    // Recompute is asked for here, yet profit 42 stays: cancelling the printer choice has to stop
    // the job before stored totals are changed.
    EXPECT_FALSE(printProjectAccounts(*dm, true));
    EXPECT_EQ(dm->ProsjektTable.field(u"FORTJENEST"_s).asFloat(), 42);
    EXPECT_EQ(printer.printed, 0);
}

TEST_P(ProjectReportTest, DataSheetListsDataPartsAndNoteOverPages)
{
    project(3, {.name = u"Skole"_s, .initials = u"OLA"_s});
    table::Table& p = dm->ProsjektTable;
    p.edit();
    p.setValue(u"ADRESSE"_s, u"Skoleveien 1"_s);
    QStringList note;
    for (int i = 1; i <= 40; ++i)
        note << u"Notatlinje "_s + QString::number(i);
    // The note is stored with CR LF line ends, and its 40 lines have to come out as lines on the
    // sheet.
    p.setValue(u"NOTAT"_s, note.join(u"\r\n"_s));
    // The project must be posted before the parts are added, so that the sheet shows the saved
    // address and note.
    ASSERT_TRUE(p.post());
    for (int n = 1; n <= 60; ++n)
        part(n, u"Del "_s + QString::number(n));
    printProjectSheet(dm->ProsjektTable, dm->SystemTable);
    const QString text = pdfText();
    EXPECT_GE(pages(text), 2);
    // The last part and the last note line are in the list because they would be the first to go
    // missing if the sheet stopped too early.
    for (const QString& s :
         {u"Prosjekt informasjon"_s, u"Prosjekt   : 3 Skole"_s, u"Adresse    : Skoleveien 1"_s,
          u"Ansvarlig  : OLA"_s, u"Prosjektdeler"_s, u"60  Del 60"_s, u"Notatlinje 40"_s})
        EXPECT_TRUE(text.simplified().contains(s.simplified())) << s.toStdString();
}

TEST(ProjectFigures, PercentagesTestTheirDivisors)
{
    // The hours percentage is used / calculated: 120 / 100 gives 120.0%. A zero on either side
    // gives a plain 0%.
    EXPECT_EQ(projectHoursPercent(120, 100), u"120.0%"_s);
    EXPECT_EQ(projectHoursPercent(120, 0), u"0%"_s);
    EXPECT_EQ(projectHoursPercent(0, 100), u"0%"_s);
    EXPECT_EQ(projectProfitPercent(50, 0, 0), u"0.0%"_s);
    // The divisor is the sum of the last two arguments, -200 + 200 = 0 here. With 100 and 100 the
    // result is 50 / 200 = 25.0%.
    EXPECT_EQ(projectProfitPercent(50, -200, 200), u"0.0%"_s);
    EXPECT_EQ(projectProfitPercent(50, 100, 100), u"25.0%"_s);
    EXPECT_EQ(partPercent(5, 0), u"0%"_s);
    // A negative divisor is treated like zero. A normal result such as 5 / 10 is padded on the
    // left, hence the space before 50.0%.
    EXPECT_EQ(partPercent(5, -1), u"0%"_s);
    EXPECT_EQ(partPercent(5, 10), u" 50.0%"_s);
    EXPECT_EQ(krAmount(0), u"kr       0.00"_s);
}

TAV_RULES_BACKENDS(ProjectReportTest);

} // namespace
