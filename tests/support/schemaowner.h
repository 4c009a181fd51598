#pragma once

#include <QString>

#include <optional>

namespace tav::test {

// Who made a test's schema prefix: the machine as a short tag (its boot, process namespace and user),
// the process and the moment it started, so a later test run can tell a prefix whose maker is gone
// from one still in use. Read from /proc.
struct SchemaOwner
{
    QString machine; // six hex digits
    qint64 pid = 0;
    quint64 started = 0; // clock ticks after boot

    bool operator==(const SchemaOwner&) const = default;
};

// A running process of this machine and user, or this process; none when /proc cannot tell.
std::optional<SchemaOwner> processOwner(qint64 pid);
std::optional<SchemaOwner> thisProcess();

// The prefix a test of `owner` gets for the `serial`th time: the stem, then the owner between "_"
// ("zt" and the machine first), so one prefix is never the start of another.
QString ownedPrefix(const QString& stem, const SchemaOwner& owner, int serial);

struct OwnedPrefix
{
    QString prefix;
    SchemaOwner owner;
};
// The owned prefix a schema name starts with; none for a name not made that way.
std::optional<OwnedPrefix> ownedPrefixOf(const QString& schemaName);

// What every owned prefix of one machine holds, to find them on the server.
QString machineMark(const QString& machine);

// True while the owner runs: its process is there and started when the prefix says.
bool isRunning(const SchemaOwner& owner);

// True when a running process of the user has the prefix in its arguments (a child program handed it).
bool isHandedToARunningProcess(const QString& prefix);

} // namespace tav::test
