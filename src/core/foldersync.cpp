/*
 * Opens a folder read-only just long enough to fsync it.
 */
#include "foldersync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tav {

bool syncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is kept so that the descriptor is closed on failure too.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace tav
