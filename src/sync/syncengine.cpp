#include "syncengine.h"

#include "efcantmove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tav::sync {

namespace {

// Unfinished copies are written to ".flyt32-", six random letters or digits and ".tmp" beside their
// target, and held under an flock for as long as they are written.
const QString kTempPrefix = QStringLiteral(".flyt32-");
const QString kTempSuffix = QStringLiteral(".tmp");
constexpr qsizetype kTempRandom = 6;
// mkostemps() may find its new file removed by another run's clean-up before the lock is taken.
constexpr int kTempAttempts = 5;
// Finished copies put in place together, after one flush of the file system.
constexpr size_t kPendingCopies = 256;
constexpr qint64 kPendingBytes = qint64(256) << 20;
// The block size of the plain read/write copy, used where the kernel cannot copy between the files.
constexpr size_t kCopyBufferSize = 8192 * 8;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool lstatPath(const QString& path, struct stat& st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

int compareTimes(const struct timespec& a, const struct timespec& b)
{
    if (a.tv_sec != b.tv_sec)
        return a.tv_sec < b.tv_sec ? -1 : 1;
    if (a.tv_nsec != b.tv_nsec)
        return a.tv_nsec < b.tv_nsec ? -1 : 1;
    return 0;
}

// A folder's own entries, sorted by name, without "." and "..". Symbolic links are marked as such
// (never followed), and so is anything that is neither a plain file nor a folder.
enum class EntryKind { File, Folder, Other };
struct Entry
{
    QString name;
    EntryKind kind;
};

bool listFolder(const QString& path, std::vector<Entry>& entries, int& error)
{
    const QByteArray encoded = QFile::encodeName(path);
    DIR* dir = ::opendir(encoded.constData());
    if (!dir) {
        error = errno;
        return false;
    }
    const int dirFd = ::dirfd(dir);
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        unsigned char type = d->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
        }
        const EntryKind kind = type == DT_REG   ? EntryKind::File
                               : type == DT_DIR ? EntryKind::Folder
                                                : EntryKind::Other;
        entries.push_back(Entry{QFile::decodeName(d->d_name), kind});
    }
    error = errno;
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return error == 0;
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString comparablePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

bool inside(const QString& inner, const QString& outer)
{
    return inner == outer || outer == QStringLiteral("/") || inner.startsWith(outer + QLatin1Char('/'));
}

} // namespace

SyncEngine::SyncEngine(SyncCounters& counters) : m_counters(counters) {}

SyncEngine::~SyncEngine()
{
    placeCopies();
}

bool SyncEngine::foldersOverlap(const QString& a, const QString& b)
{
    const QString pa = comparablePath(a);
    const QString pb = comparablePath(b);
    return inside(pa, pb) || inside(pb, pa);
}

bool SyncEngine::isTemporaryName(const QString& name)
{
    if (name.size() != kTempPrefix.size() + kTempRandom + kTempSuffix.size() ||
        !name.startsWith(kTempPrefix) || !name.endsWith(kTempSuffix))
        return false;
    const QStringView random = QStringView(name).mid(kTempPrefix.size(), kTempRandom);
    return std::all_of(random.begin(), random.end(),
                       [](QChar c) { return c.unicode() < 128 && (c.isLetter() || c.isDigit()); });
}

bool SyncEngine::temporaryInUse(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false; // gone already: the copy was finished or cleaned up meanwhile
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true; // another run is writing it
    }
    // Nobody holds it: a run that ended before renaming it. It goes, unless the name now belongs to
    // another file than the one locked.
    struct stat locked;
    struct stat named;
    if (!m_options.test && ::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
        ::lstat(encoded.constData(), &named) == 0 && named.st_ino == locked.st_ino &&
        named.st_dev == locked.st_dev && ::unlink(encoded.constData()) == 0)
        progressLine(QStringLiteral("Sletter ") + path);
    ::close(fd);
    return false;
}

void SyncEngine::Scan(const QString& source, const QString& target)
{
    scan(source, target, QString());
    placeCopies();
}

void SyncEngine::scan(const QString& source, const QString& targetIn, const QString& relative)
{
    progressLine(QStringLiteral("Synkroniserer ") + source + QStringLiteral(" med ") + targetIn);
    showPair(source, targetIn, PairState::Walking);
    ++m_counters.folders;
    const QString target = m_options.collect ? m_options.collectTarget : targetIn;

    std::vector<Entry> entries;
    int error = 0;
    if (!listFolder(source, entries, error))
        errorLine(QStringLiteral("FEIL: kan ikke lese mappen ") + source + QStringLiteral(" (") +
                  systemError(error) + QLatin1Char(')'));
    for (const Entry& entry : entries) {
        if (m_cancel)
            break;
        if (entry.kind == EntryKind::File && isTemporaryName(entry.name)) {
            temporaryInUse(joinPath(source, entry.name));
            continue;
        }
        const QString from = joinPath(source, entry.name);
        const QString to = joinPath(target, entry.name);
        const QString rel = relative.isEmpty() ? entry.name : relative + QLatin1Char('/') + entry.name;
        if (entry.kind == EntryKind::File) {
            synkroniser(from, to, rel);
        } else if (entry.kind == EntryKind::Folder) {
            if (!m_options.collect && !m_options.test && !QFileInfo::exists(to)) {
                if (::mkdir(QFile::encodeName(to).constData(), 0777) != 0)
                    errorLine(QStringLiteral("FEIL: kan ikke opprette mappen ") + to + QStringLiteral(" (") +
                              systemError(errno) + QLatin1Char(')'));
            }
            scan(from, to, rel);
        }
    }
}

void SyncEngine::Synkroniser(const QString& a, const QString& b)
{
    synkroniser(a, b, QFileInfo(a).fileName());
    placeCopies();
}

bool SyncEngine::filteredOut(const QString& relative) const
{
    const auto occurs = [&relative](const QStringList& parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&relative](const QString& p) { return relative.contains(p); });
    };
    if (!m_options.exclude.isEmpty() && occurs(m_options.exclude))
        return true;
    if (!m_options.include.isEmpty() && !occurs(m_options.include))
        return true;
    return false;
}

void SyncEngine::synkroniser(const QString& a, const QString& b, const QString& relative)
{
    ++m_counters.files;
    if (filteredOut(relative))
        return;
    showPair(a, b, PairState::Walking);
    // A pair whose file waits to be put in place (collecting several files of one name) is compared with
    // what that copy leaves there.
    if (!m_pendingTargets.isEmpty() && (m_pendingTargets.contains(QFileInfo(a).absoluteFilePath()) ||
                                        m_pendingTargets.contains(QFileInfo(b).absoluteFilePath())))
        placeCopies();

    struct stat sa;
    struct stat sb;
    const bool haveA = lstatPath(a, sa);
    const bool haveB = lstatPath(b, sb);
    // A link on either side is left alone: following it could write outside the two trees.
    if ((haveA && S_ISLNK(sa.st_mode)) || (haveB && S_ISLNK(sb.st_mode)))
        return;
    if (m_options.test && !m_pretended.isEmpty() &&
        (m_pretended.contains(QFileInfo(a).absoluteFilePath()) ||
         m_pretended.contains(QFileInfo(b).absoluteFilePath())))
        return;
    if (haveA) {
        if (!haveB) {
            copyLater(a, b);
            return;
        }
        const int order = compareTimes(sa.st_mtim, sb.st_mtim);
        if (order > 0)
            copyLater(a, b);
        else if (order < 0 && !m_options.oneWay)
            copyLater(b, a);
    } else if (haveB && !m_options.oneWay) {
        copyLater(b, a);
    }
}

bool SyncEngine::CopyFile(const QString& src, const QString& dst)
{
    const bool copied = copyLater(src, dst);
    return placeCopies() && copied;
}

bool SyncEngine::copyLater(const QString& src, const QString& dstIn)
{
    const QString dst = QFileInfo(dstIn).absoluteFilePath();
    showPair(src, dst, PairState::Copying);
    progressLine(QStringLiteral("Kopierer ") + src + QStringLiteral(" til ") + dst);

    const auto fail = [&](const QString& what, int error) { return failedCopy(src, dst, what, error); };

    struct stat st;
    if (m_options.test) {
        if (!lstatPath(src, st))
            return fail(QStringLiteral("finner ikke filen"), errno);
        ++m_counters.copied;
        m_counters.bytes += st.st_size;
        m_pretended.insert(dst);
        return true;
    }

    const int in = ::open(QFile::encodeName(src).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return fail(QStringLiteral("kan ikke åpne filen"), errno);
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(in);
        return fail(QStringLiteral("ikke en vanlig fil"), error);
    }

    // The copy is written beside the target and renamed over it only when complete, so an
    // interrupted run never leaves a torn file that looks newer than the good one.
    const QByteArray pattern =
        QFile::encodeName(QFileInfo(dst).absolutePath() + QLatin1Char('/') + kTempPrefix) +
        QByteArray(kTempRandom, 'X') + QFile::encodeName(kTempSuffix);
    QByteArray temp;
    int out = -1;
    for (int attempt = 0; attempt < kTempAttempts && out < 0; ++attempt) {
        temp = pattern;
        out = ::mkostemps(temp.data(), int(kTempSuffix.size()), O_CLOEXEC);
        if (out < 0)
            break;
        struct stat fresh;
        if (::flock(out, LOCK_EX) != 0 || ::fstat(out, &fresh) != 0 || fresh.st_nlink == 0) {
            ::close(out);
            out = -1;
        }
    }
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return fail(QStringLiteral("kan ikke opprette filen"), error);
    }
    const auto abandon = [&](const QString& what, int error) {
        ::unlink(temp.constData());
        ::close(out);
        ::close(in);
        return fail(what, error);
    };

    QString what;
    if (!copyContents(in, out, what))
        return abandon(what, errno);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::fchmod(out, st.st_mode & 0777) != 0 || ::futimens(out, times) != 0)
        return abandon(QStringLiteral("kan ikke sette tid og rettigheter"), errno);
    ::close(in);
    // Kept open, and so locked, until it is in place.
    m_pending.push_back(PendingCopy{temp, src, dst, out, qint64(st.st_size)});
    m_pendingTargets.insert(dst);
    m_pendingBytes += st.st_size;
    if (m_pending.size() >= kPendingCopies || m_pendingBytes >= kPendingBytes)
        return placeCopies();
    return true;
}

bool SyncEngine::failedCopy(const QString& src, const QString& dst, const QString& what, int error)
{
    ++m_counters.failed;
    errorLine(QStringLiteral("FEIL: kan ikke kopiere ") + src + QStringLiteral(" til ") + dst +
              QStringLiteral(": ") + what + QStringLiteral(" (") + systemError(error) + QLatin1Char(')'));
    return false;
}

bool SyncEngine::placeCopies()
{
    if (m_pending.empty())
        return true;
    // Each copy is on disk before it replaces the old file, so a power cut leaves the old or the new one,
    // never an empty or torn one. One flush of the file system for the batch costs about what a single
    // fsync does; an fsync of every copy made a run several times slower.
    const bool synced = ::syncfs(m_pending.front().fd) == 0;
    bool placed = true;
    for (const PendingCopy& p : m_pending) {
        if (!synced && ::fsync(p.fd) != 0) {
            placed = failedCopy(p.src, p.dst, QStringLiteral("skrivefeil"), errno);
            ::unlink(p.temp.constData());
            ::close(p.fd);
            continue;
        }
        // Renamed while still locked, so no other run takes it for a leftover in between.
        if (::rename(p.temp.constData(), QFile::encodeName(p.dst).constData()) != 0) {
            placed = failedCopy(p.src, p.dst, QStringLiteral("kan ikke erstatte filen"), errno);
            ::unlink(p.temp.constData());
            ::close(p.fd);
            continue;
        }
        ::close(p.fd);
        ++m_counters.copied;
        m_counters.bytes += p.size;
    }
    m_pending.clear();
    m_pendingTargets.clear();
    m_pendingBytes = 0;
    return placed;
}

bool SyncEngine::copyContents(int in, int out, QString& what)
{
    // Let the kernel copy where it can; fall back to plain blocks where the file systems refuse.
    bool kernelCopy = true;
    bool copiedAny = false;
    while (kernelCopy) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n > 0) {
            copiedAny = true;
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (copiedAny || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
                          errno != EBADF && errno != EPERM)) {
            what = QStringLiteral("lese- eller skrivefeil");
            return false;
        }
        kernelCopy = false;
    }

    std::vector<char> buffer(kCopyBufferSize);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            what = QStringLiteral("lesefeil");
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                what = QStringLiteral("skrivefeil");
                return false;
            }
            done += w;
        }
    }
}

bool SyncEngine::MoveFile(const QString& src, const QString& dstIn)
{
    const QString dst = QFileInfo(dstIn).absoluteFilePath();
    if (::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) == 0)
        return true;
    struct stat st;
    if (lstatPath(src, st) && !(st.st_mode & S_IWUSR))
        throw EFCantMove(src);
    // The source goes only when its copy is complete.
    if (!CopyFile(src, dst))
        return false;
    if (::unlink(QFile::encodeName(src).constData()) != 0) {
        errorLine(QStringLiteral("FEIL: kan ikke slette filen ") + src + QStringLiteral(" (") +
                  systemError(errno) + QLatin1Char(')'));
        return false;
    }
    return true;
}

void SyncEngine::progressLine(const QString& line)
{
    if (m_options.log && m_logSink)
        m_logSink(line);
}

void SyncEngine::errorLine(const QString& line)
{
    if (m_logSink)
        m_logSink(line);
}

void SyncEngine::showPair(const QString& a, const QString& b, PairState state)
{
    if (m_pairSink)
        m_pairSink(a, b, state);
}

} // namespace tav::sync
