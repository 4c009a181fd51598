/*
 * Stores the program's name, version and desktop file name in Qt's application-wide properties;
 * versionText reads name and version back, so setApplicationIdentity has to run before it.
 */
#include "applicationidentity.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace tav {

void setApplicationIdentity(const QString& applicationName)
{
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setApplicationVersion(QStringLiteral(TAV_VERSION));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tavlorinken.invalid"));
}

void setDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(TAV_APP_ID));
}

QString versionText()
{
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
}

QString versionLine()
{
    // A fixed text, not built from TAV_VERSION.
    return QStringLiteral("Tavlorinken versjon 4.98-364 30.01.2011");
}

} // namespace tav
