/*
 * Splits a contact name into given names and surname; both public functions share one split and
 * differ only in where a name without a blank goes.
 */
#include "namesplit.h"

namespace tav::companies {

namespace {

NameParts split(const QString& name, int partLength, bool givenFirst)
{
    const QString text = name.left(50).trimmed();
    const qsizetype blank = text.lastIndexOf(u' ');
    NameParts parts;
    if (blank < 0) {
        (givenFirst ? parts.given : parts.surname) = text.left(partLength);
        return parts;
    }
    parts.given = text.left(blank).trimmed().left(partLength);
    // The trim above leaves no blank at the end, so "Ola Per Hansen" gives "Ola Per" and "Hansen".
    parts.surname = text.mid(blank + 1).left(partLength);
    return parts;
}

} // namespace

NameParts splitGivenFirst(const QString& name, int partLength)
{
    return split(name, partLength, true);
}

NameParts splitSurnameFirst(const QString& name, int partLength)
{
    return split(name, partLength, false);
}

} // namespace tav::companies
