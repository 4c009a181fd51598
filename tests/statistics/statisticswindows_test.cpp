/*
 * Opens the real statistics windows through the shared window openers and checks their figures,
 * their printout and file output, and the state they leave behind. The windows work on the shared
 * hours table, so the tests set a filter beforehand and expect the same one afterwards. What
 * happens inside a dialog is checked by a handler queued before the call that opens it, and
 * answers to messages are queued in script the same way. The overtime page goes to the desktop as
 * a file URL, which a handler catches.
 */
#include "../time/timefixture.h"

#include "data/rules/overtimelimits.h"
#include "data/rules/ownview.h"
#include "statistics/fraverform.h"
#include "statistics/overtimepage.h"
#include "statistics/statisticschart.h"
#include "statistics/statisticswindows.h"
#include "statistics/timeoversiktform.h"
#include "widgets/windowopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QXmlStreamReader>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// Takes the file URLs the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Qt finds the slot by this name at run time, so it must stay a slot called open. The handler
    // is registered for the whole process, and the destructor takes it away before the object is
    // gone.
    UrlCatcher() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(u"file"_s); }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

class StatisticsWindowTest : public TimeWindowTest
{
protected:
    void SetUp() override
    {
        TimeWindowTest::SetUp();
        if (IsSkipped())
            return;
        // Puts the real openers in place, bound to this test's dm; TearDown clears them so that no
        // later test calls them.
        installStatisticsWindows(*dm);
        // March: work on project 12 with overtime, away; absence; other work.
        entry(QDate(2011, 3, 1), u"OLA"_s, 7.5, 2, 1, 1, 0, 12);
        entry(QDate(2011, 3, 2), u"OLA"_s, 7.5, 0, 0, 16, 17, 0, u"Sykemeldt"_s);
        entry(QDate(2011, 5, 3), u"KARI"_s, 7.5, 3, 0, 2, 0, 13);
        entry(QDate(2011, 6, 6), u"KARI"_s, 7.5, 0, 0, 16, 23, 0, u"Lønnet ferie"_s);
    }
    void TearDown() override
    {
        windowOpeners() = WindowOpeners();
        TimeWindowTest::TearDown();
    }
    void entry(const QDate& date, const QString& initials, double normal, double half, double full,
               int department, int type, double project, const QString& text = QString())
    {
        hours(date, [&](Table& t) {
            t.setValue(u"INITIALER"_s, initials);
            t.setValue(u"TIMER"_s, normal);
            t.setValue(u"OVERTID_50"_s, half);
            t.setValue(u"OVERTID_10"_s, full);
            t.setValue(u"TIMETYPE2"_s, department);
            t.setValue(u"TYPE"_s, type);
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"TEKST"_s, text);
        });
    }
    // The window at its own size and as large as each screen lets it be, for a look by eye.
    static void screenshots(QWidget& w, const QString& name)
    {
        QDir().mkpath(QStringLiteral(TAV_SCREENSHOT_DIR));
        // Remembered because the window is resized for the pictures and the calling test goes on
        // using it.
        const QSize own = w.size();
        for (const QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
            // Takes 40 pixels off the height of each screen; the first size is the window's own,
            // cut down where it does not fit.
            const QSize sizes[] = {own.boundedTo(screen - QSize(0, 40)), screen - QSize(0, 40)};
            for (int i = 0; i < 2; ++i) {
                w.resize(sizes[i]);
                EXPECT_TRUE(w.grab().save(QStringLiteral(TAV_SCREENSHOT_DIR "/") + name + u"-"_s +
                                          QString::number(screen.width()) + (i ? u"-stor"_s : u""_s) +
                                          u".png"_s));
            }
        }
        w.resize(own);
    }
};

TEST_P(StatisticsWindowTest, OverviewShowsTheConditionAndGivesTheFilterBack)
{
    Table& t = dm->TidTable;
    // Each case is a filter before the call and the condition asked for. The last one has an empty
    // condition over a filter on KARI: the filter must be lifted for the sum to reach 15 normal
    // hours instead of KARI's 7.5. Absence does not count in the totals.
    const struct
    {
        QString before; // empty: not filtered
        QString caption;
        QString condition;
        double normal, half, full;
    } cases[] = {
        {u"AVLEST=FALSE"_s, u"timer til prosjekt 12"_s, u"PROSJEKTNR=12"_s, 7.5, 2, 1},
        {QString(), u"timer til prosjekt 12"_s, u"PROSJEKTNR=12"_s, 7.5, 2, 1},
        {u"INITIALER='KARI'"_s, u"Totalt timeforbruk"_s, QString(), 15, 5, 1},
    };
    for (const auto& c : cases) {
        if (c.before.isEmpty())
            t.setFiltered(false);
        else
            ASSERT_TRUE(tableops::filterTable(t, c.before));
        // Queued before the opener is called, since the handler runs while the dialog is open. It
        // may hold references because the call returns within the same round.
        dialogs.push_back([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), u"TTimeOversiktForm"_s);
            EXPECT_EQ(d.windowTitle(), c.caption);
            // The condition replaces the earlier filter and is not joined to it; without a
            // condition the table is unfiltered.
            EXPECT_EQ(t.isFiltered(), !c.condition.isEmpty());
            if (!c.condition.isEmpty()) {
                EXPECT_EQ(t.filter(), c.condition);
            }
            auto& w = static_cast<TTimeOversiktForm&>(d);
            EXPECT_EQ(w.chart()->data().series.size(), 3u);
            if (c.condition.isEmpty())
                screenshots(w, u"timeoversikt"_s);
            return int(QDialog::Accepted);
        });
        const HoursTotals totals = windowOpeners().hoursOverview(c.caption, c.condition, nullptr);
        EXPECT_DOUBLE_EQ(totals.normal, c.normal) << c.caption.toStdString();
        EXPECT_DOUBLE_EQ(totals.half, c.half);
        EXPECT_DOUBLE_EQ(totals.full, c.full);
        // After closing, an unfiltered table must be unfiltered again and a filtered one must have
        // its old text.
        EXPECT_EQ(t.isFiltered(), !c.before.isEmpty()) << c.before.toStdString();
        if (!c.before.isEmpty()) {
            EXPECT_EQ(t.filter(), c.before);
        }
    }
}

TEST_P(StatisticsWindowTest, AbsenceAsksOnceKeepsTheMonthAndGivesTheTableBack)
{
    Table& t = dm->TidTable;
    ASSERT_TRUE(tableops::filterTable(t, u"INITIALER='KARI'"_s));
    // A single answer is queued, and the count of questions after closing shows that the repeated
    // scans did not ask again.
    script.yes(); // switch the filter off
    dialogs.push_back([&](QDialog& d) {
        auto& w = static_cast<TFraverForm&>(d);
        EXPECT_FALSE(t.isFiltered());
        EXPECT_TRUE(t.controlsDisabled());
        EXPECT_EQ(w.grid()->item(11, 1)->text(), u" 15.0"_s); // the whole year of both
        EXPECT_EQ(w.findChild<QToolButton*>(u"SpeedButton2"_s)->text(), u"2011"_s);
        // Index 3 is March, with the whole year at index 0.
        w.periodList()->setCurrentIndex(3);
        w.Scanfraver();
        // March has 7.5 hours of absence out of 18, which gives the 41.67 in the next line.
        EXPECT_EQ(w.grid()->item(2, 1)->text(), u"  7.5"_s);
        EXPECT_EQ(w.grid()->item(11, 2)->text(), u"41.67"_s);
        // Activated again: the month stays, no second question.
        w.Scanfraver();
        EXPECT_EQ(w.periodList()->currentIndex(), 3);
        EXPECT_EQ(w.grid()->item(13, 1)->text(), u" 18.0"_s);
        EXPECT_EQ(w.chart()->data().title, u"Fravær Mars 2011"_s);
        screenshots(w, u"fravaer"_s);
        // The printout of the month chosen.
        w.findChild<QPushButton*>(u"SpeedButton3"_s)->click();
        return int(QDialog::Accepted);
    });
    openWindow(windowOpeners().absenceStatistics, nullptr);
    EXPECT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.filter(), u"INITIALER='KARI'"_s);
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_TRUE(pdfText().contains(u"Fravær statistikk for Mars 2011"_s));
}

TEST_P(StatisticsWindowTest, FiguresAreComputedOnceOnOpenAndAgainOnEveryReturn)
{
    // A record the figures of the opening do not hold: its hours show only once the figures are
    // computed anew.
    const auto addLateHours = [this] {
        // Written through a view of its own, so the shared table's filter and position are not
        // used. Department 16 with type 16 makes the 2 hours count as absence.
        auto view = rules::openOwnView(dm->TidTable, QString(), {}, true);
        ASSERT_TRUE(view->append());
        view->setValue(u"DATO"_s, QDateTime(QDate(2011, 3, 20), QTime(0, 0)));
        view->setValue(u"INITIALER"_s, u"OLA"_s);
        view->setValue(u"TIMER"_s, 2);
        view->setValue(u"TIMETYPE2"_s, 16);
        view->setValue(u"TYPE"_s, 16);
        ASSERT_TRUE(view->post());
    };
    // Shows the window as the desktop does, then sends the user elsewhere and back.
    const auto showAndReturn = [](QDialog& d, const std::function<void()>& shown) {
        // Takes the window through its first activation, runs the reading passed in, and activates
        // another window and then this one again. The figures read in between are therefore those
        // from before the return.
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        shown();
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    };

    double absence = 0;
    dialogs.push_back([&](QDialog& d) {
        auto& w = static_cast<TTimeOversiktForm&>(d);
        // Added after the figures of the opening were made but before the window is shown: the
        // first activation must still give 7.5 + 7.5 = 15, and the return 17.
        addLateHours();
        showAndReturn(d,
                      [&] { absence = w.overview().at(HoursOverview::Absence, HoursOverview::kYearColumn); });
        EXPECT_DOUBLE_EQ(w.overview().at(HoursOverview::Absence, HoursOverview::kYearColumn), absence + 2);
        return int(QDialog::Accepted);
    });
    windowOpeners().hoursOverview(u"Totalt timeforbruk"_s, QString(), nullptr);
    EXPECT_DOUBLE_EQ(absence, 15) << "the opening's figures stood for the first activation";

    QString sickDays;
    dialogs.push_back([&](QDialog& d) {
        auto& w = static_cast<TFraverForm&>(d);
        addLateHours();
        showAndReturn(d, [&] { sickDays = w.grid()->item(1, 1)->text(); });
        // The 2 hours added in the first half were there when this window opened; the second 2
        // appear on the return.
        EXPECT_EQ(w.grid()->item(1, 1)->text(), u"  4.0"_s);
        return int(QDialog::Accepted);
    });
    openWindow(windowOpeners().absenceStatistics, nullptr);
    EXPECT_EQ(sickDays, u"  2.0"_s);
}

TEST_P(StatisticsWindowTest, OvertimePageOpensAsAFileUrlOrSaysWhyNot)
{
    ASSERT_TRUE(tableops::openTable(dm->PersonTable));
    {
        // The view lives in its own block, so it is gone before the page is made. The ampersand in
        // the name shows whether the page escapes it.
        auto staff = rules::openOwnView(dm->PersonTable, QString(), {}, true);
        ASSERT_TRUE(staff->append());
        staff->setValue(u"INITIALER"_s, u"OLA"_s);
        staff->setValue(u"NAVN"_s, u"Ola & Co"_s);
        ASSERT_TRUE(staff->post());
    }
    Table& t = dm->TidTable;
    ASSERT_TRUE(tableops::filterTable(t, u"AVLEST=FALSE"_s));
    UrlCatcher desktop;
    openWindow(windowOpeners().overtimeStatistics, nullptr);
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile(overtimePagePath()));
    QFile page(overtimePagePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString plain = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(plain.contains(u"Ola &amp; Co"_s));
    // With the limits off, the page must not mention them at all.
    EXPECT_FALSE(plain.contains(u"grense"_s));
    page.close();

    // With the limits on, the page shows the overtime against them.
    const struct Restore
    {
        rules::OvertimeLimits kept = rules::overtimeLimits();
        ~Restore() { rules::overtimeLimits() = kept; }
    } restore;
    rules::overtimeLimits().enabled = true;
    // OLA's 2 + 1 = 3 hours on 1 March pass this limit, so the list of passed windows is not
    // empty.
    rules::overtimeLimits().per7Days = 2.5;
    openWindow(windowOpeners().overtimeStatistics, nullptr);
    ASSERT_EQ(desktop.urls.size(), 2);
    // Closed above and opened again, so that the newly written page is read from its start.
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString withLimits = QString::fromUtf8(page.readAll());
    page.close();
    EXPECT_TRUE(withLimits.contains(u"Mest overtid på 7 dager, grense 2.5"_s));
    EXPECT_TRUE(withLimits.contains(u"Overtid over grensene"_s));
    QTextBrowser browser;
    browser.setHtml(withLimits);
    browser.resize(1000, 400);
    screenshots(browser, u"overtid"_s);
    rules::overtimeLimits().enabled = false;

    // A file where the export folder should be.
    const QString folder = settings().folder(u"export"_s);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // Drops the separator at the end, so the file takes the very name of the folder and the folder
    // cannot be made again.
    QFile blocker(folder.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    script.ok();
    openWindow(windowOpeners().overtimeStatistics, nullptr);
    // Still the two URLs from before: a page that could not be written is reported and not opened.
    EXPECT_EQ(desktop.urls.size(), 2) << "nothing more shown";
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked()[0].texts.join(u' ').contains(u"Overtid.htm"_s));
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.filter(), u"AVLEST=FALSE"_s);
    // Clears the way for the export folder to be made again.
    QFile::remove(folder.chopped(1));
}

TEST_P(StatisticsWindowTest, ChartSavesAsPngAndSvg)
{
    StatisticsChart chart;
    chart.resize(500, 320);
    ChartData data;
    data.title = u"Overtid & fravær"_s;
    data.categories = {u"Jan"_s, u"Feb"_s};
    // The second series is the running sum of the first: 1, then 1 + 2 = 3.
    data.series = {{u"50 %"_s, Qt::green, {1, 2}}, {u"hittil"_s, Qt::blue, {1, 3}, true}};
    chart.setData(data);
    const QString png = home.file(u"diagram.png"_s);
    ASSERT_TRUE(chart.saveTo(png));
    // Compared with a grab and not with 500 x 320, since both then follow the screen's pixel
    // ratio.
    EXPECT_EQ(QImage(png).size(), chart.grab().size());
    const QString svg = home.file(u"diagram.svg"_s);
    ASSERT_TRUE(chart.saveTo(svg));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), u"svg"_s);
    bool titled = false;
    // The reader also reports its end after an error, so the loop stops on broken XML and hasError
    // tells the two apart. The title has an ampersand, which comes back whole only if it was
    // escaped.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"title"_s)
            titled = xml.readElementText() == data.title;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(titled);
    // Cannot succeed, because diagram.png is a file and not a folder.
    EXPECT_FALSE(chart.saveTo(home.file(u"diagram.png"_s) + u"/nei.svg"_s));

    // From the pop-up menu: the path asked for gets its ending; a failure is said.
    script.answer(0, home.file(u"fra-menyen"_s));
    chart.saveAsked(true);
    EXPECT_TRUE(QFile::exists(home.file(u"fra-menyen.svg"_s)));
    EXPECT_EQ(script.asked().last().kind, PromptKind::SaveFile);
    // One answer for the file dialog and one for the message that follows. With the first save
    // that makes three prompts.
    script.answer(0, png + u"/nei"_s).ok();
    chart.saveAsked(false);
    ASSERT_EQ(script.asked().size(), 3);
    // The message names the path with its ending added, not the one typed.
    EXPECT_EQ(script.asked().last().texts.first(), u"Kan ikke skrive filen "_s + png + u"/nei.png"_s);
}

TAV_RULES_BACKENDS(StatisticsWindowTest);

} // namespace

#include "statisticswindows_test.moc"
