#pragma once

#include "../time/payfixture.h"

#include "widgets/dialogrunner.h"

#include <QDialog>
#include <QDir>
#include <QWidget>

#include <deque>
#include <functional>

namespace tav::test {

// The pay fixture with projects and parts made through the tables' own rules, and scripted dialogs.
class ProjectsTest : public PayDataTest
{
protected:
    void SetUp() override
    {
        PayDataTest::SetUp();
        if (IsSkipped())
            return;
        appState().workingYear = u"2026"_s;
        setDialogRunner([this](QDialog& d) {
            if (steps.empty()) {
                ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            auto step = std::move(steps.front());
            steps.pop_front();
            d.show();
            const int result = step(d);
            d.hide();
            return result;
        });
    }
    void TearDown() override
    {
        setDialogRunner({});
        EXPECT_TRUE(steps.empty()) << "scripted dialogs left over";
        PayDataTest::TearDown();
    }

    struct Project
    {
        QString name = u"Prosjekt"_s;
        QVariant department = {}, customer = {};
        QString initials = {};
        QVariant start = {}, end = {};
        double rest = 0, profit = 0, budget = 0;
    };
    void project(double number, const Project& p)
    {
        add(dm->ProsjektTable, [&](table::Table& t) {
            t.setValue(u"PROSJEKTNR"_s, number);
            t.setValue(u"PROSNAVN"_s, p.name);
            t.setValue(u"TYPE2"_s, p.department);
            t.setValue(u"NR"_s, p.customer);
            t.setValue(u"INITIALER"_s, p.initials);
            t.setValue(u"DATOSTART"_s, p.start);
            t.setValue(u"DATOSLUTT"_s, p.end);
            t.setValue(u"REST"_s, p.rest);
            t.setValue(u"FORTJENEST"_s, p.profit);
            t.setValue(u"CALFORTJEN"_s, p.budget);
        });
    }
    // The project numbers the list shows, in its order.
    QList<int> shown()
    {
        QList<int> numbers;
        table::Table& t = dm->ProsjektTable;
        const int row = t.currentRow();
        for (int r = 0; r < t.recordCount(); ++r)
            numbers << t.valueAt(r, t.field(u"PROSJEKTNR"_s).index()).toInt();
        if (row >= 0)
            t.moveTo(row);
        return numbers;
    }
    bool gotoProject(double number) { return dm->ProsjektTable.locate({u"PROSJEKTNR"_s}, {number}); }
    static void screenshot(QWidget& w, const QString& name, bool fill)
    {
        QDir().mkpath(QStringLiteral(TAV_SCREENSHOT_DIR));
        for (const QSize size : {QSize(1366, 728), QSize(1024, 728)}) {
            w.setWindowState(Qt::WindowNoState);
            if (fill)
                w.resize(size);
            EXPECT_LE(w.width(), size.width()) << name.toStdString();
            EXPECT_LE(w.height(), size.height()) << name.toStdString();
            EXPECT_TRUE(w.grab().save(QStringLiteral(TAV_SCREENSHOT_DIR "/") + name + u"-"_s +
                                      QString::number(size.width()) + u".png"_s));
        }
    }

    std::deque<std::function<int(QDialog&)>> steps;
};

} // namespace tav::test
