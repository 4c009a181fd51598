/*
 * Turns the stored options into a SyncRequest for the progress window.
 */
#include "syncsettingsrequest.h"

#include "core/settings.h"
#include "namelist.h"

namespace tav::sync {

SyncRequest requestFromSettings()
{
    Settings& s = settings();
    s.setSection(kOptionSection);
    SyncRequest request;
    SyncOptions& o = request.options;
    request.source = s.readString(QStringLiteral("SynkKilde"));
    request.target = s.readString(QStringLiteral("SynkMaal"));
    o.collect = s.readBool(QStringLiteral("SynkSamling"));
    o.recursive = s.readBool(QStringLiteral("SynkRekursiv"));
    // Stored the other way round: SynkBoth true means oneWay false.
    o.oneWay = !s.readBool(QStringLiteral("SynkBoth"));
    o.test = s.readBool(QStringLiteral("SynkTest"));
    // A filter implies a folder walk, even with SynkRekursiv off, as on the command line.
    if (s.readBool(QStringLiteral("SynkExclude"))) {
        o.exclude = parseNameList(s.readString(QStringLiteral("SynkExcludeText")));
        o.recursive = true;
    }
    if (s.readBool(QStringLiteral("SynkInclude"))) {
        o.include = parseNameList(s.readString(QStringLiteral("SynkIncludeText")));
        o.recursive = true;
    }
    o.log = s.readBool(QStringLiteral("SynkLogg"));
    // An empty source or target keeps the default, true.
    if (request.runnable())
        request.keepOpen = s.readBool(QStringLiteral("KeepOpen"));
    // Reset here, after the last read from the option section.
    s.resetSection();
    finishRequest(request);
    return request;
}

} // namespace tav::sync
