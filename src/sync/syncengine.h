#pragma once

#include "synccounters.h"
#include "syncoptions.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace tav::sync {

// What the label lines of the progress window show for the pair being worked on.
enum class PairState { Walking, Copying };

// The synchroniser's engine: walks two folder trees and makes them equal, newest file winning.
// Runs on any one thread at a time; cancel() may be called from any thread. Progress lines and error
// lines go to the log sink, which is called on the walking thread (the window queues them back).
class SyncEngine
{
public:
    using LogSink = std::function<void(const QString& line)>;
    using PairSink = std::function<void(const QString& a, const QString& b, PairState state)>;

    explicit SyncEngine(SyncCounters& counters = runCounters());
    ~SyncEngine(); // puts copies still waiting in place

    // Starts a new run with these options.
    void setOptions(const SyncOptions& options)
    {
        m_options = options;
        m_pretended.clear();
    }
    const SyncOptions& options() const { return m_options; }
    void setLogSink(LogSink sink) { m_logSink = std::move(sink); }
    void setPairSink(PairSink sink) { m_pairSink = std::move(sink); }
    SyncCounters& counters() { return m_counters; }

    void cancel() { m_cancel = true; }
    void clearCancel() { m_cancel = false; }
    bool cancelled() const { return m_cancel; }

    // Walks source one way: each file is paired with the same name under target.
    void Scan(const QString& source, const QString& target);
    // Handles one file pair: the newer one is copied over the older, a missing one is created.
    void Synkroniser(const QString& a, const QString& b);
    // Copies one file through a temporary file beside dst; false (and counted as failed) on any error.
    bool CopyFile(const QString& src, const QString& dst);
    // Renames src to dst, or copies it and deletes src once the copy is complete; throws EFCantMove
    // when a read-only src cannot be renamed.
    bool MoveFile(const QString& src, const QString& dst);

    // True when the two folders are the same or one lies inside the other.
    static bool foldersOverlap(const QString& a, const QString& b);
    // True for the names of this program's own unfinished copies, which a walk never picks up.
    static bool isTemporaryName(const QString& name);

private:
    void scan(const QString& source, const QString& target, const QString& relative);
    // Whether another run is writing this unfinished copy; one nobody holds is removed (not in a test run).
    bool temporaryInUse(const QString& path);
    void synkroniser(const QString& a, const QString& b, const QString& relative);
    bool filteredOut(const QString& relative) const;
    bool copyContents(int in, int out, QString& error);
    // Copies into a temporary file beside dst that placeCopies() later renames over it.
    bool copyLater(const QString& src, const QString& dst);
    bool placeCopies();
    bool failedCopy(const QString& src, const QString& dst, const QString& what, int error);
    void progressLine(const QString& line);
    void errorLine(const QString& line);
    void showPair(const QString& a, const QString& b, PairState state);

    SyncCounters& m_counters;
    SyncOptions m_options;
    LogSink m_logSink;
    PairSink m_pairSink;
    std::atomic<bool> m_cancel{false};
    QSet<QString> m_pretended; // targets a test run counted as copied, so the way back skips them
    struct PendingCopy
    {
        QByteArray temp;
        QString src;
        QString dst;
        int fd; // held open: the lock marks the temporary file as in use
        qint64 size;
    };
    std::vector<PendingCopy> m_pending;
    QSet<QString> m_pendingTargets;
    qint64 m_pendingBytes = 0;
};

} // namespace tav::sync
