#pragma once

#include "widgets/dialogrunner.h"

#include <QDialog>
#include <QDir>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace tav::test {

// How a window is sized for its screenshots on the two screens, each less a 40-pixel panel.
enum class ScreenFit {
    Fill, // resized to the screen, as a list window fills it
    Fit,  // keeps its own size, which must fit the smaller screen
    Cut,  // keeps its own size, cut to the screen as the window manager would
};

// Saves `name`-1366.png and `name`-1024.png of the window in `folder`.
inline void saveScreenshots(QWidget& w, const QString& folder, const QString& name, ScreenFit fit)
{
    QDir().mkpath(folder);
    for (const QSize screen : {QSize(1366, 728), QSize(1024, 728)}) {
        w.setWindowState(Qt::WindowNoState);
        if (fit == ScreenFit::Fill)
            w.resize(screen);
        else if (fit == ScreenFit::Cut)
            w.resize(std::min(w.width(), screen.width()), std::min(w.height(), screen.height()));
        EXPECT_LE(w.width(), screen.width()) << name.toStdString();
        EXPECT_LE(w.height(), screen.height()) << name.toStdString();
        EXPECT_TRUE(w.grab().save(folder + u'/' + name + u'-' + QString::number(screen.width()) +
                                  QStringLiteral(".png")));
    }
}

// A window test on a data fixture: modal dialogs are played from `steps`, each shown while its step
// fills it in and returns its result; a dialog nobody expected, or a step left over, fails the test.
template <class Fixture> class WindowTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (this->IsSkipped())
            return;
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
        Fixture::TearDown();
    }

#ifdef TAV_SCREENSHOT_DIR
    static void screenshot(QWidget& w, const QString& name, ScreenFit fit)
    {
        saveScreenshots(w, QStringLiteral(TAV_SCREENSHOT_DIR), name, fit);
    }
#endif

    std::deque<std::function<int(QDialog&)>> steps;
};

} // namespace tav::test
