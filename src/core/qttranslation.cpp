#include "qttranslation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace tav {

bool installQtTranslation()
{
    // Lives as long as the process: the application keeps a pointer to it.
    static QTranslator translator;
    if (translator.isEmpty() && !translator.load(QStringLiteral(":/i18n/qtbase_nb.qm")))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace tav
