/*
 * Turns a fax number into a mail address; the one-argument form looks the domain up in the
 * settings and leaves the building to the other.
 */
#include "faxaddress.h"

#include "core/settings.h"

namespace tav {

QString faxAddress(const QString& number, const QString& domain)
{
    // A domain of blanks counts as none.
    if (domain.trimmed().isEmpty())
        return QString();
    QString digits = number;
    digits.remove(u' ');
    return QStringLiteral("fax+") + digits + u'@' + domain.trimmed();
}

QString faxAddress(const QString& number)
{
    Settings& s = settings();
    s.setSection(QStringLiteral("Smtp"));
    const QString domain = s.readString(QStringLiteral("FaxDomene"));
    s.resetSection();
    return faxAddress(number, domain);
}

} // namespace tav
