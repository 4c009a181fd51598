/*
 * Builds the dotted addresses of a cable row's two ends and searches the list by them.
 * searchCables walks the table itself, asking matchesSearch about each row, so it moves the
 * current row, while the other functions only read it.
 */
#include "cableaddress.h"

#include "data/table/detachedcontrols.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::cables {

namespace {

constexpr int kPartWidth = 60;

QString text(const table::Table& t, const QString& field)
{
    return t.field(field).asString();
}

} // namespace

QString endAddress(const QString& cabinet, const QString& component, const QString& terminal)
{
    const QString s = cabinet.left(kPartWidth);
    const QString k = component.left(kPartWidth);
    const QString t = terminal.left(kPartWidth);
    // The dashes stand for the missing component: S1 with terminal 3 gives "S1-.-3", which can't
    // be taken for component 3 in cabinet S1, "S1.3".
    if (!s.isEmpty() && k.isEmpty() && !t.isEmpty())
        return s + u"-.-"_s + t;
    QStringList parts;
    for (const QString& part : {s, k, t})
        if (!part.isEmpty())
            parts << part;
    return parts.join(u'.');
}

QString ownEnd(const table::Table& kabel)
{
    return endAddress(text(kabel, u"SKAPNR"_s), text(kabel, u"KOMPNR"_s), text(kabel, u"KLEMME"_s));
}

QString farEnd(const table::Table& kabel)
{
    return endAddress(text(kabel, u"TILSKAPNR"_s), text(kabel, u"TILKOMPNR"_s), text(kabel, u"TILKLEMME"_s));
}

bool matchesSearch(const table::Table& kabel, const QString& searched)
{
    const QString wanted = searched.toUpper();
    // The whole address must be equal, so "K2.3" does not find a row whose end is "S1.K2.3".
    // Without a dot the far end is not looked at.
    if (wanted.contains(u'.'))
        return ownEnd(kabel).toUpper() == wanted || farEnd(kabel).toUpper() == wanted;
    return text(kabel, u"SKAPNR"_s).toUpper() == wanted || text(kabel, u"KOMPNR"_s).toUpper() == wanted;
}

bool searchCables(table::Table& kabel, const QString& text, bool fromFirst)
{
    if (!kabel.isOpen() || kabel.isEmpty() || text.isEmpty())
        return false;
    const table::DetachedControls detached(kabel);
    if (fromFirst)
        kabel.first();
    // The current row is tested before any move, so to go on from a hit the caller has to step
    // past it first.
    while (!kabel.eof() && !matchesSearch(kabel, text))
        kabel.next();
    if (kabel.eof()) {
        kabel.last();
        return false;
    }
    return true;
}

QString statusLine(table::Table& kabel)
{
    // A row being inserted is shown even when currentRow is negative.
    if (!kabel.isOpen() || (kabel.state() != table::TableState::Insert && kabel.currentRow() < 0))
        return u"** ingenting **"_s;
    // Joined directly, not by endAddress, so empty parts keep their dots: "S1..3".
    return text(kabel, u"SKAPNR"_s) + u'.' + text(kabel, u"KOMPNR"_s) + u'.' + text(kabel, u"KLEMME"_s) +
           u"  "_s + text(kabel, u"TEKST"_s);
}

} // namespace tav::cables
