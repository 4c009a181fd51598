/*
 * Keeps the product register aliases in numbered settings and moves the product tables from one
 * alias to another. The aliases are read from the settings on each call, so a saved setup shows in
 * the next list. Switching treats the two product tables as a pair: they end up open on the same
 * alias or both closed.
 */
#include "productregisters.h"

#include "core/messages.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/session.h"
#include "data/table/table.h"
#include "data/tableoperations.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {
QString key(int n)
{
    return u"Varer_databaseTekst_"_s + QString::number(n);
}
} // namespace

QStringList registerKeys()
{
    QStringList keys;
    for (int n = 0; n < kRegisterKeys; ++n)
        keys << settings().readString(key(n));
    return keys;
}

QStringList registerList()
{
    QStringList list;
    for (const QString& alias : registerKeys()) {
        // A gap ends the list: with keys 0, 1 and 3 filled, two aliases come back. Row numbers
        // therefore equal key numbers.
        if (alias.isEmpty())
            break;
        list << alias;
    }
    return list;
}

int registerInUse(const QStringList& registers, const table::Table& products)
{
    for (qsizetype i = 0; i < registers.size(); ++i) {
        if (registers[i].compare(products.databaseName(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool switchRegister(TDataFiler& m, const QString& alias)
{
    if (alias.isEmpty())
        return false;
    tableops::closeTable(m.VareTable2);
    tableops::closeTable(m.VareRegister);
    settings().writeString(u"Varer_Database_Mappe"_s, alias);
    settings().writeString(u"Database_Vareregister_Mappe"_s, alias);
    m.VareRegister.setDatabaseName(alias);
    m.VareTable2.setDatabaseName(alias);
    if (!tableops::openTable(m.VareRegister))
        return false;
    if (!tableops::openTable(m.VareTable2)) {
        // Without its second record the register is closed again, so the pair is not left half
        // open.
        tableops::closeTable(m.VareRegister);
        return false;
    }
    return true;
}

void saveRegisterSetup(TDataFiler& m, const QStringList& rows)
{
    for (int n = 0; n < kRegisterKeys; ++n) {
        // Past the end of rows, value gives an empty string, so a short list clears the remaining
        // keys.
        const QString alias = rows.value(n).trimmed();
        if (alias.isEmpty() || m.session().isAlias(alias))
            settings().writeString(key(n), alias);
        else
            showError(4101, alias, u"Vareregister finnes ikke"_s);
    }
}

} // namespace tav::goods
