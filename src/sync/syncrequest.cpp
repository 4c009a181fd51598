#include "syncrequest.h"

#include "namelist.h"

namespace tav::sync {

namespace {
QString withoutTrailingSeparator(const QString& path)
{
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        return path.chopped(1);
    return path;
}
} // namespace

void finishRequest(SyncRequest& request)
{
    request.source = withoutTrailingSeparator(request.source);
    request.target = withoutTrailingSeparator(request.target);
    request.options.collectTarget = request.target;
}

SyncRequest requestFromArguments(const QStringList& arguments)
{
    SyncRequest request;
    if (arguments.size() < 2)
        return request;
    request.source = arguments.at(0);
    request.target = arguments.at(1);
    SyncOptions& o = request.options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        const bool hasNext = i + 1 < arguments.size();
        if (arg == QStringLiteral("-O")) {
            o.oneWay = true;
        } else if (arg == QStringLiteral("-R")) {
            o.recursive = true;
        } else if (arg == QStringLiteral("-fake")) {
            o.test = true;
        } else if (arg == QStringLiteral("-C")) {
            request.keepOpen = false;
        } else if (arg == QStringLiteral("-M")) {
            request.minimise = true;
        } else if (arg == QStringLiteral("-log")) {
            o.log = true;
            // "-log logfilnavn": a following name that is not a switch names the log file.
            if (hasNext && !arguments.at(i + 1).startsWith(QLatin1Char('-')))
                request.logFile = arguments.at(i + 1);
        } else if (arg == QStringLiteral("-I") && hasNext) {
            o.include = parseNameList(arguments.at(i + 1));
            o.recursive = true;
        } else if (arg == QStringLiteral("-E") && hasNext) {
            o.exclude = parseNameList(arguments.at(i + 1));
            o.recursive = true;
        } else if (arg == QStringLiteral("-D")) {
            o.collect = true;
            o.recursive = true;
        }
    }
    finishRequest(request);
    return request;
}

} // namespace tav::sync
