#pragma once

#include <QString>

#include <atomic>
#include <cstdint>

namespace tav::sync {

// The running totals of the synchroniser. They start at 0 with the program and are never reset, so
// the figures of a later run include the earlier ones. Written by the walk, read live by the window.
struct SyncCounters
{
    std::atomic<qint64> folders{0}; // folders walked
    std::atomic<qint64> files{0};   // file pairs examined
    std::atomic<qint64> copied{0};  // files copied (or, in test mode, that would have been)
    std::atomic<qint64> failed{0};  // files that could not be copied
    std::atomic<qint64> bytes{0};   // sum of the sizes of the copied files
};

// The process-wide counters.
SyncCounters& runCounters();

// The status panel texts.
QString foldersText(qint64 folders); // "12 mapper"
QString filesText(qint64 files);     // "40 filer"
QString copiedText(qint64 copied);   // "3 kopiert"
QString failedText(qint64 failed);   // "1 feilet"
QString bytesText(qint64 bytes);     // KB below 1 048 576 bytes, else MB, both rounded down

} // namespace tav::sync
