/*
 * Proposes a record number by moving the table to its last record, or asks the user where to start
 * when the table is empty.
 */
#include "tradenumbers.h"

#include "core/messages.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

int HentNesteSalgNummer(table::Table& t)
{
    try {
        if (!t.isEmpty()) {
            t.last();
            return t.field(u"Nummer"_s).asInteger() + 1;
        }
        message(u"Angi nummeret du vil starte på:"_s, QString(), QString(), MessageKind::Input);
        bool ok = false;
        // Blanks around the number are accepted; "12a" leaves `ok` false and ends in the error
        // message below.
        const int first = lastInput().trimmed().toInt(&ok);
        if (ok)
            return first;
    } catch (const table::TableError&) {
        // reported below like a text that is no number
    }
    message(u"Feil ved oppretting av nytt nummer!"_s, QString(), QString(), MessageKind::Error);
    return 1;
}

} // namespace tav::rules
