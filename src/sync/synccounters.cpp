/*
 * Holds the totals shared by the whole process and turns single figures into Norwegian status
 * texts.
 */
#include "synccounters.h"

namespace tav::sync {

SyncCounters& runCounters()
{
    // Constructed once, on the first call, even if two threads arrive together.
    static SyncCounters counters;
    return counters;
}

QString foldersText(qint64 folders)
{
    return QString::number(folders) + QStringLiteral(" mapper");
}

QString filesText(qint64 files)
{
    return QString::number(files) + QStringLiteral(" filer");
}

QString copiedText(qint64 copied)
{
    return QString::number(copied) + QStringLiteral(" kopiert");
}

QString failedText(qint64 failed)
{
    return QString::number(failed) + QStringLiteral(" feilet");
}

QString bytesText(qint64 bytes)
{
    // 1023 bytes give "0 KB", 1048575 give "1023 KB" and 1048576 give "1 MB".
    if (bytes < 1048576)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    return QString::number(bytes / 1048576) + QStringLiteral(" MB");
}

} // namespace tav::sync
