/*
 * Builds and inspects a temporary folder tree for the synchronisation tests: write() makes files
 * of a chosen age, and the other calls read back content, times and names.
 */
#include "synctree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace tav::test {

SyncTree::SyncTree() = default;

QString SyncTree::path(const QString& relative) const
{
    return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
}

void SyncTree::write(const QString& relative, const QByteArray& content, qint64 secondsAgo)
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(content);
    f.close();
    // Set the time after closing, since writing would renew it.
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= secondsAgo;
    // For example 987654321 becomes 987654123, still below one second.
    now.tv_nsec = (now.tv_nsec / 1000) * 1000 + 123; // a time Qt's millisecond clock could not set
    const struct timespec times[2] = {now, now};
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
}

QByteArray SyncTree::read(const QString& relative) const
{
    QFile f(path(relative));
    // The marker tells a missing file from an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

bool SyncTree::exists(const QString& relative) const
{
    struct stat st;
    // lstat does not follow links, so a dangling link exists too.
    return ::lstat(QFile::encodeName(path(relative)).constData(), &st) == 0;
}

struct timespec SyncTree::modified(const QString& relative) const
{
    // Zeroed, so a missing file gives time 0.
    struct stat st = {};
    ::lstat(QFile::encodeName(path(relative)).constData(), &st);
    return st.st_mtim;
}

QStringList SyncTree::entries() const
{
    QStringList list;
    // Hidden entries matter because the engine's temporary names begin with a dot.
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        list.append(QDir(m_dir.path()).relativeFilePath(it.next()));
    list.sort();
    return list;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    // Exact to the nanosecond, so a time rounded while copying fails.
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace tav::test
