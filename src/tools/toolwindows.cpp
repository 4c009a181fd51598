/*
 * Fills the shared set of window openers with functions that create or reuse the tool windows. The
 * calculator, letter editor and system information go through keptWindow() and bringUp(), while
 * the other openers start a window anew at each call. The openers hold on to the module by
 * reference or pointer, so it must outlive their use.
 */
#include "toolwindows.h"

#include "aboutbox.h"
#include "kalkulatorform.h"
#include "kundetimeform.h"
#include "remainform.h"
#include "systeminfoform.h"
#include "tilleggform.h"
#include "timeinfoform.h"
#include "widgets/dialogrunner.h"
#include "widgets/windowopeners.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace tav {

namespace {

// A kept window, made on first use and moved beside the caller when another window asks for it.
template <class Window> std::function<Window&(QWidget*)> keptWindow(std::function<Window*(QWidget*)> make)
{
    // Copies of the returned function share this one pointer, and so the same window. QPointer
    // becomes null when the window is deleted, for instance along with its parent, and the next
    // call then makes a new one.
    auto kept = std::make_shared<QPointer<Window>>();
    return [kept, make](QWidget* parent) -> Window& {
        if (!*kept)
            *kept = make(parent);
        Window& w = **kept;
        if (parent && w.parentWidget() != parent) {
            // setParent() hides the window, so its visibility is read beforehand and restored
            // afterwards. Passing the flags keeps it a separate window instead of a child embedded
            // in the new parent.
            const bool shown = w.isVisible();
            w.setParent(parent, w.windowFlags());
            if (shown)
                w.show();
        }
        return w;
    };
}

void bringUp(QWidget& w)
{
    w.show();
    w.raise();
    w.activateWindow();
}

} // namespace

void installToolWindows(TDataFiler& module)
{
    WindowOpeners& o = windowOpeners();
    auto calculator = keptWindow<TKalkulatorForm>([](QWidget* p) { return new TKalkulatorForm(p); });
    o.calculator = [calculator](QWidget* parent) { bringUp(calculator(parent)); };

    o.aboutBox = [](QWidget* parent) {
        TAboutBox box(parent);
        runDialog(box);
    };

    installSystemInformation(&module);

    auto editor = keptWindow<TReMainForm>([](QWidget* p) { return new TReMainForm(p); });
    o.letterEditor = [editor](const QStringList& recipient, QWidget* parent) {
        TReMainForm& w = editor(parent);
        bringUp(w);
        w.newLetter(tools::LetterRecipient::fromLines(recipient));
    };

    o.projectSupplements = [&module](double project, QWidget* parent) {
        TTilleggForm::open(module, project, parent);
    };
    o.projectHoursDistribution = [&module](double project, QWidget* parent) {
        TTimeInfoForm::open(module, project, parent);
    };
    o.customerHours = [&module](QWidget* parent) { TKundeTimeForm::open(module, parent); };
}

void installSystemInformation(TDataFiler* module)
{
    auto information =
        keptWindow<TSystemInfoForm>([module](QWidget* p) { return new TSystemInfoForm(module, p); });
    windowOpeners().systemInformation = [information](QWidget* parent) { bringUp(information(parent)); };
}

} // namespace tav
