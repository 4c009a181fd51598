/*
 * Builds schema prefixes that carry their maker's identity, and reads that identity back from a
 * schema name. An owner is a machine tag, a pid and that process's start time, gathered from
 * /proc. A cleaner can therefore parse a name, check whether the same process still runs, and look
 * for the prefix in the arguments of running processes. The writer and the pattern that reads
 * names back must change together.
 */
#include "schemaowner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace tav::test {

namespace {

// A file that cannot be opened reads as empty, so callers treat a process that has gone like
// missing data.
QByteArray readProcFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Field 22 of /proc/<pid>/stat: when the process started, in clock ticks after boot. The command
// name in field 2 may hold blanks and brackets, so the fields are counted from its closing bracket.
std::optional<quint64> startOf(qint64 pid)
{
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0)
        return std::nullopt;
    // Simplifying drops the blank after the bracket, so index 0 is field 3 and field 22 lands at
    // index 19.
    const QList<QByteArray> fields = stat.mid(end + 1).simplified().split(' ');
    constexpr int kStartAfterName = 22 - 3; // fields 3 onwards
    if (fields.size() <= kStartAfterName)
        return std::nullopt;
    bool ok = false;
    const quint64 started = fields[kStartAfterName].toULongLong(&ok);
    return ok ? std::optional(started) : std::nullopt;
}

// Hashes boot id, pid namespace and user id together, because a pid is only comparable where all
// three match. A reboot therefore changes the tag.
std::optional<QString> thisMachine()
{
    const QByteArray boot = readProcFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
    const QString space = QFileInfo(QStringLiteral("/proc/self/ns/pid")).symLinkTarget();
    if (boot.isEmpty())
        return std::nullopt;
    const QByteArray seen = boot + ' ' + space.toUtf8() + ' ' + QByteArray::number(qulonglong(getuid()));
    return QString::fromLatin1(QCryptographicHash::hash(seen, QCryptographicHash::Sha256).toHex().left(6));
}

const QRegularExpression& ownedPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("zt([0-9a-f]{6})_([0-9a-z]+)_([0-9a-z]+)_([0-9a-z]+)_"));
    return pattern;
}

} // namespace

std::optional<SchemaOwner> processOwner(qint64 pid)
{
    const std::optional<QString> machine = thisMachine();
    const std::optional<quint64> started = startOf(pid);
    if (!machine || !started)
        return std::nullopt;
    return SchemaOwner{*machine, pid, *started};
}

std::optional<SchemaOwner> thisProcess()
{
    return processOwner(getpid());
}

// Stem "Abc", machine "0a1b2c", pid 1000, start 5000 and serial 1 give "abczt0a1b2c_rs_3uw_1_".
// Base 36 keeps the numbers short.
QString ownedPrefix(const QString& stem, const SchemaOwner& owner, int serial)
{
    return stem.toLower() + machineMark(owner.machine) + QString::number(owner.pid, 36) + u'_' +
           QString::number(owner.started, 36) + u'_' + QString::number(serial, 36) + u'_';
}

std::optional<OwnedPrefix> ownedPrefixOf(const QString& schemaName)
{
    const QRegularExpressionMatch m = ownedPattern().match(schemaName);
    if (!m.hasMatch())
        return std::nullopt;
    bool pidOk = false;
    bool startOk = false;
    const SchemaOwner owner{m.captured(1), m.captured(2).toLongLong(&pidOk, 36),
                            m.captured(3).toULongLong(&startOk, 36)};
    if (!pidOk || !startOk)
        return std::nullopt;
    // The match need not begin the name, so the prefix is cut from the very start, stem included,
    // to the "_" after the serial.
    return OwnedPrefix{schemaName.left(m.capturedEnd()), owner};
}

QString machineMark(const QString& machine)
{
    return QStringLiteral("zt") + machine + u'_';
}

// A reused pid has another start time, and a missing process has none, so both compare unequal.
// The machine is not compared here; the caller must check it first.
bool isRunning(const SchemaOwner& owner)
{
    return startOf(owner.pid) == owner.started;
}

bool isHandedToARunningProcess(const QString& prefix)
{
    // The closing "_" keeps serial 1 from matching the arguments that hold serial 10.
    const QByteArray wanted = prefix.toUtf8();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool isPid = false;
        process.toLongLong(&isPid);
        if (isPid &&
            readProcFile(QStringLiteral("/proc/") + process + QStringLiteral("/cmdline")).contains(wanted))
            return true;
    }
    return false;
}

} // namespace tav::test
