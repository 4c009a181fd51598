/*
 * Turns the text stored in a product's drawing or folder field into a file URL, or into a message
 * and an empty URL. Both public functions go the same way: refuse a field with nothing in it,
 * resolve the text to a path, then ask the disk whether it is there.
 */
#include "productfiles.h"

#include "core/messages.h"
#include "core/settings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

QFileInfo resolved(const QString& stored)
{
    const QString path = QDir::fromNativeSeparators(stored.trimmed());
    if (QDir::isAbsolutePath(path))
        return QFileInfo(path);
    // With "D:/dok" in the setting, "tegn/a.dwg" becomes "D:/dok/tegn/a.dwg".
    return QFileInfo(QDir(settings().readString(u"DokumentBane"_s)), path);
}

bool nothingStored(const QString& stored)
{
    // "\" is what a cancelled folder chooser left behind in older records: no folder at all.
    const QString s = stored.trimmed();
    return s.isEmpty() || s == u"\\"_s;
}

} // namespace

QUrl drawingFileToOpen(const QString& stored)
{
    if (nothingStored(stored)) {
        message(u"Ingen tegningsfil er angitt"_s);
        return {};
    }
    const QFileInfo file = resolved(stored);
    // A folder with the stored name fails here too, since isFile is false for it.
    if (!file.isFile()) {
        message(u"Finner ikke tegningsfilen"_s, u"\""_s + file.filePath() + u"\""_s);
        return {};
    }
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

QUrl productFolderToOpen(const QString& stored)
{
    if (nothingStored(stored)) {
        message(u"Ingen mappe angitt!"_s);
        return {};
    }
    const QFileInfo folder = resolved(stored);
    if (!folder.isDir()) {
        message(u"Finner ikke mappen"_s, u"\""_s + folder.filePath() + u"\""_s);
        return {};
    }
    return QUrl::fromLocalFile(folder.absoluteFilePath());
}

} // namespace tav::goods
