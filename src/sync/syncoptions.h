#pragma once

#include <QString>
#include <QStringList>

namespace tav::sync {

// How one synchronisation run behaves; read from the command line or the option settings.
struct SyncOptions
{
    bool oneWay = false;    // copy only from the first tree to the second
    bool collect = false;   // every file goes straight into collectTarget, no sub-folders there
    bool recursive = false; // walk folders; otherwise the two names are single files
    bool log = false;       // progress lines go to the log
    bool test = false;      // copy nothing, count everything
    QString collectTarget;
    QStringList include; // take only paths containing one of these parts
    QStringList exclude; // skip paths containing one of these parts
};

} // namespace tav::sync
