#pragma once

#include "syncoptions.h"

#include <QString>
#include <QStringList>

namespace tav::sync {

// One run of the progress window: what to synchronise and how, from the command line or the settings.
struct SyncRequest
{
    QString source;
    QString target;
    SyncOptions options;
    bool keepOpen = true;  // after the run the window stays with its OK button
    bool minimise = false; // "-M"
    QString logFile;       // the name after "-log", when one is given

    bool runnable() const { return !source.isEmpty() && !target.isEmpty(); }
};

// The command-line form "flyt32 source target [switches]": empty (not runnable) with fewer than two
// arguments. One trailing separator is removed from both names and the collect target is set.
SyncRequest requestFromArguments(const QStringList& arguments);

// "--help" (or "-h") and "--version" (or "-v"): flyt32 prints the text and ends with 0, before any
// window or folder exists.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequestFromArguments(const QStringList& arguments);
QString flyt32HelpText();

// Removes one trailing separator ("/" or "\") from a folder name, and sets the collect target.
void finishRequest(SyncRequest& request);

} // namespace tav::sync
