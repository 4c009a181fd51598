/*
 * Reads the user's standard texts from a file named after the running program, with a fixed name
 * when the program path gives none.
 */
#include "standardtexts.h"

#include "core/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace tav {

QString standardTextsPath()
{
    QString program = QFileInfo(settings().programPath()).completeBaseName();
    if (program.isEmpty())
        program = u"tavlorinken"_s;
    return settings().settingsFolder() + program + u".TXT"_s;
}

bool loadStandardTexts(const QString& path, QStringList* texts)
{
    // Emptied first, so a missing or unopenable file never leaves old entries behind.
    texts->clear();
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Only the test trims; a line's indentation is kept in the list.
        if (!line.trimmed().isEmpty())
            texts->append(line);
    }
    texts->sort(Qt::CaseInsensitive);
    return in.status() == QTextStream::Ok;
}

} // namespace tav
