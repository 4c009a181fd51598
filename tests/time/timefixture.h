#pragma once

#include "../data/rules/rulesfixture.h"
#include "data/rules/lastentry.h"
#include "print/pdfdestination.h"
#include "widgets/dialogrunner.h"

#include <QDialog>
#include <QProcess>
#include <QTest>

#include <deque>
#include <functional>

namespace tav::test {

// The time windows on a throwaway SQLite database with the working day of the examples. Modal dialogs
// are played from a script: each one is handed to the next scripted step, which fills it in and returns
// its result; a dialog nobody expected fails the test.
class TimeWindowTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        if (IsSkipped())
            return;
        settings().writeString(u"Arbeid_PauseTid1"_s, u"11:30"_s);
        settings().writeString(u"Firma_Navn"_s, u"Testfirma AS"_s);
        settings().writeInt(u"Skriver_VisDialog"_s, 1);
        appState().workingYear = u"2011"_s;
        rules::resetLastEntry();
        setDialogRunner([this](QDialog& d) {
            if (dialogs.empty()) {
                ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            auto step = std::move(dialogs.front());
            dialogs.pop_front();
            shownDialogs << d.objectName();
            return step(d);
        });
        pdf = std::make_unique<PdfDestination>(home.file(u"liste.pdf"_s), 300);
        setPrintDestination(pdf.get());
    }
    void TearDown() override
    {
        setDialogRunner({});
        setPrintDestination(nullptr);
        EXPECT_TRUE(dialogs.empty()) << "scripted dialogs left over";
        RulesTest::TearDown();
    }

    // A posted hours record with the values of `fill`.
    template <class Fill> void hours(const QDate& date, Fill fill)
    {
        add(dm->TidTable, [&](table::Table& t) {
            t.setValue(u"DATO"_s, QDateTime(date, QTime(0, 0)));
            fill(t);
        });
    }

    QString pdfText()
    {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, pdf->path(), u"-"_s});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::deque<std::function<int(QDialog&)>> dialogs;
    QStringList shownDialogs;
    std::unique_ptr<PdfDestination> pdf;
};

} // namespace tav::test
