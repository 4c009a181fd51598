/*
 * Builds directory names for companies and creates the directories on disk. Both creating
 * functions pass their text through companyFolderName, append it to a base folder from the
 * settings and let created make the path, whose empty result is the sign of failure.
 */
#include "companyfolder.h"

#include "core/settings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

QString created(const QString& path)
{
    // mkpath also makes missing parents and succeeds when the directory exists, so an existing
    // folder is simply reused.
    if (!QDir().mkpath(path))
        return QString();
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace

QString companyFolderName(const QString& name, int number)
{
    QString folder;
    folder.reserve(name.size());
    for (const QChar c : name) {
        // Each refused character is replaced by one "_", so "A/B: C" becomes "A_B_ C".
        const bool refused = c.category() == QChar::Other_Control || c == u'/' || c == u'\\' || c == u':' ||
                             c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
        folder += refused ? u'_' : c;
    }
    qsizetype begin = 0;
    qsizetype end = folder.size();
    const auto trimmed = [](QChar c) { return c.isSpace() || c == u'.'; };
    while (begin < end && trimmed(folder.at(begin)))
        ++begin;
    while (end > begin && trimmed(folder.at(end - 1)))
        --end;
    // " ..Berg AS. " is cut to "Berg AS"; a name of dots alone, such as "..", is cut to nothing
    // and falls through to "Firma " and the number.
    folder = folder.mid(begin, end - begin);
    if (folder.isEmpty())
        folder = u"Firma "_s + QString::number(number);
    return folder;
}

QString createCompanyFolder(const QString& name, int number, bool supplier)
{
    const QString parent = settings().folder(supplier ? u"data\\leverandorer"_s : u"data\\kunder"_s);
    return created(parent + companyFolderName(name, number));
}

QString companySyncFolder(const QString& firmaBane, int number)
{
    // cleanPath drops a trailing slash, which would otherwise make fileName empty: "x/Berg/" gives
    // "Berg".
    const QString last = QFileInfo(QDir::cleanPath(firmaBane)).fileName();
    if (last.isEmpty() || last == u".."_s || last == u"."_s)
        return QString();
    return created(settings().folder(u"sync"_s) + companyFolderName(last, number));
}

} // namespace tav::rules
