#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <ctime>

namespace tav::test {

// A throwaway folder with files of set content and last-write time, for synchronisation tests.
class SyncTree
{
public:
    SyncTree();
    QString path(const QString& relative = QString()) const;
    // Writes a file (creating its folders) and sets its last-write time to secondsAgo before now.
    void write(const QString& relative, const QByteArray& content, qint64 secondsAgo = 0);
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;
    struct timespec modified(const QString& relative) const; // of the link itself for links
    QStringList entries() const;                             // every path below the root, sorted

private:
    QTemporaryDir m_dir;
};

bool sameTime(const struct timespec& a, const struct timespec& b);

} // namespace tav::test
