/*
 * Decides whether the database gets the demo firm, and fills it. The settings are tested before
 * the tables, so a start after the first offer is turned away without looking at the data. With
 * the command-line switch the stored mark and the question are skipped, but the test for an empty
 * database still applies.
 */
#include "demofirmoffer.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/rules/demofirm.h"

#include <QCursor>
#include <QGuiApplication>

namespace tav {

namespace {
const QString kOfferedKey = QStringLiteral("Demofirma_Tilbudt");
}

bool offerDemoFirm(TDataFiler& data, bool embeddedDatabase, bool asked)
{
    // Offered once per settings file: a firm that said no is not asked at every start.
    if (!asked && (!embeddedDatabase || settings().readBool(kOfferedKey)))
        return false;
    if (!rules::holdsNoFirm(data)) {
        if (asked)
            message(QStringLiteral("Databasen inneholder allerede data."),
                    QStringLiteral("Demofirmaet legges bare inn i en tom database."));
        return false;
    }
    if (!asked) {
        // Stored before the answer is known, so a no counts as offered too.
        settings().writeBool(kOfferedKey, true);
        if (!askYesNo(QStringLiteral("Databasen er tom. Vil du fylle den med et lite demofirma "
                                     "(ansatte, prosjekter, timer, utstyr og varer) for å prøve programmet?"),
                      QStringLiteral("Demofirma")))
            return false;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool filled = rules::fillDemoFirm(data);
    QGuiApplication::restoreOverrideCursor();
    log(filled ? QStringLiteral("START: demofirma lagt inn")
               : QStringLiteral("FEIL: demofirma ble ikke lagt inn"));
    return filled;
}

} // namespace tav
