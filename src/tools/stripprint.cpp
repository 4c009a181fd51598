/*
 * Prints the calculator's lines as a list. The printer set-up comes first, since a refusal there
 * must end the job before the list is begun; the header, date and lines then go between BeginList
 * and EndList.
 */
#include "stripprint.h"

#include "core/settings.h"
#include "core/waitcursor.h"
#include "print/columntext.h"
#include "print/prnproc.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace tav::tools {

namespace {
constexpr int kStripWidth = 30;
const QString kTitle = u"Kalkulator"_s;
} // namespace

bool printStrip(const QStringList& lines)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    WaitCursor wait;
    p.BeginList(settings().readString(u"Firma_Navn"_s), kTitle);
    p.PrintPageHeader();
    p.PrintLine(u"Dato: "_s + QDate::currentDate().toString(u"dd.MM.yyyy"_s));
    p.PrintLine(QString());
    for (const QString& line : lines) {
        // A false from PrintLine starts a new page for the lines that follow.
        if (!p.PrintLine(PadLeft(line, kStripWidth)))
            p.NewListPage();
    }
    p.EndList();
    return true;
}

} // namespace tav::tools
