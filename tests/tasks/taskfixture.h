/*
 * Gives the task window tests a common base with a known user, recorded window openers and helpers
 * that post jobs, reckon dates from today and save pictures. SetUp adds to the hours fixture's own
 * set-up. TearDown undoes those additions before handing over to that fixture.
 */
#pragma once

#include "../time/timefixture.h"
#include "data/rules/publicholidays.h"
#include "widgets/windowopeners.h"

#include <QDir>

namespace tav::test {

// The task windows on the hours table of a throwaway database, the user "KL", and recorders in place of
// the windows the task windows open. The holiday settings a test sets are undone after it.
class TaskWindowTest : public TimeWindowTest
{
protected:
    void SetUp() override
    {
        TimeWindowTest::SetUp();
        // A skip in the base's SetUp still returns here, so it has to be checked before going on.
        if (IsSkipped())
            return;
        settings().setUserName(u"KL"_s);
        keptHolidays = rules::holidaySettings();
        windowOpeners().timeEntry = [this](QWidget*) { opened << u"timeEntry"_s; };
        windowOpeners().timeGeneral = [this](QWidget*) { opened << u"timeGeneral"_s; };
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this test, so they are removed before it is destroyed.
        windowOpeners() = WindowOpeners();
        rules::holidaySettings() = keptHolidays;
        TimeWindowTest::TearDown();
    }

    struct Job
    {
        QDateTime date;
        QString initials = u"KL"_s;
        bool done = false;
        double job = 0;
        QString text = u"Service"_s;
        bool prioritised = false;
    };
    // A posted job; its record.
    table::Bookmark job(const Job& j)
    {
        add(dm->TidTable, [&](table::Table& t) {
            t.setValue(u"DATO"_s, j.date);
            t.setValue(u"INITIALER"_s, j.initials);
            t.setValue(u"FRA"_s, u"08:00"_s);
            t.setValue(u"TIL"_s, u"09:00"_s);
            t.setValue(u"UTFORT"_s, j.done);
            t.setValue(u"JOBB"_s, j.job);
            t.setValue(u"TEKST"_s, j.text);
            t.setValue(u"PRIORITERT"_s, j.prioritised);
        });
        return dm->TidTable.postedBookmark();
    }
    static QDateTime daysFromToday(int days, QTime time = QTime(0, 0))
    {
        return QDateTime(QDate::currentDate().addDays(days), time);
    }
    static void screenshot(QWidget& w, const QString& name)
    {
        QDir().mkpath(QStringLiteral(TAV_SCREENSHOT_DIR));
        for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
            // The window is made smaller but never larger, with 40 pixels of height held back. One
            // of 1366x768 is saved at 1366x728 and then at 1024x728.
            w.resize(std::min(w.width(), size.width()), std::min(w.height(), size.height() - 40));
            EXPECT_TRUE(w.grab().save(QStringLiteral(TAV_SCREENSHOT_DIR "/") + name + u"-"_s +
                                      QString::number(size.width()) + u".png"_s));
        }
    }

    QStringList opened;
    rules::HolidaySettings keptHolidays;
};

} // namespace tav::test
