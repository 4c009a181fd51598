#include "applicationidentity.h"

#include <QCoreApplication>

namespace tav {

void setApplicationIdentity(const QString& applicationName)
{
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setApplicationVersion(QStringLiteral(TAV_VERSION));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tavlorinken.invalid"));
}

QString versionText()
{
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
}

} // namespace tav
