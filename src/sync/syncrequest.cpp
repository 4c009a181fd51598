#include "syncrequest.h"

#include "namelist.h"

#include "core/commandline.h"

namespace tav::sync {

namespace {

const QString kOneWay = QStringLiteral("O");
const QString kRecursive = QStringLiteral("R");
const QString kTest = QStringLiteral("fake");
const QString kClose = QStringLiteral("C");
const QString kMinimise = QStringLiteral("M");
const QString kLog = QStringLiteral("log");
const QString kInclude = QStringLiteral("I");
const QString kExclude = QStringLiteral("E");
const QString kCollect = QStringLiteral("D");

const QList<Switch>& flyt32Switches()
{
    static const QList<Switch> switches = {
        {{QStringLiteral("-h"), QStringLiteral("--help")}, {}, QStringLiteral("Viser denne hjelpen.")},
        {{QStringLiteral("-v"), QStringLiteral("--version")}, {}, QStringLiteral("Viser versjonen.")},
        {{u'-' + kRecursive}, {}, QStringLiteral("Ta med alle filer og mapper (de to navnene er mapper).")},
        {{u'-' + kOneWay}, {}, QStringLiteral("Kopier bare fra den første til den andre.")},
        {{u'-' + kExclude},
         QStringLiteral("type,type"),
         QStringLiteral("Ekskluder filnavn som inneholder en av tekstene.")},
        {{u'-' + kInclude},
         QStringLiteral("type,type"),
         QStringLiteral("Inkluder kun filnavn som inneholder en av tekstene.")},
        {{u'-' + kCollect}, {}, QStringLiteral("Samle alle filer i målmappen, uten undermapper.")},
        {{u'-' + kLog}, QStringLiteral("[logfilnavn]"), QStringLiteral("Logg til fil.")},
        {{u'-' + kTest}, {}, QStringLiteral("Test: kopierer ingen filer.")},
        {{u'-' + kClose}, {}, QStringLiteral("Lukk vinduet når synkroniseringen er ferdig.")},
        {{u'-' + kMinimise}, {}, QStringLiteral("Start minimert.")},
    };
    return switches;
}

// The parser reads every switch but "-log", whose name is optional; that one is read before it.
void describe(QCommandLineParser& parser)
{
    QList<Switch> switches = flyt32Switches();
    switches.removeIf([](const Switch& s) { return s.names.constFirst() == u'-' + kLog; });
    addSwitches(parser, switches);
    parser.addOption(QCommandLineOption(kLog));
}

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
    // The forms the parser cannot express come first: the two names are the first two arguments
    // whatever they look like, and "-log" takes a following name only when it is not a switch.
    request.source = arguments.at(0);
    request.target = arguments.at(1);
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1Char('-') + kLog && !arguments.at(i + 1).startsWith(QLatin1Char('-')))
            request.logFile = arguments.at(i + 1);
    }

    QCommandLineParser parser;
    describe(parser);
    // An unknown switch or one without its value is ignored, as it always was.
    parser.parse(QStringList{QString()} + arguments);
    SyncOptions& o = request.options;
    o.oneWay = parser.isSet(kOneWay);
    o.test = parser.isSet(kTest);
    o.log = parser.isSet(kLog);
    o.collect = parser.isSet(kCollect);
    request.keepOpen = !parser.isSet(kClose);
    request.minimise = parser.isSet(kMinimise);
    // A switch at the end without its value counts as found to the parser, but not here.
    const bool includeGiven = !parser.values(kInclude).isEmpty();
    const bool excludeGiven = !parser.values(kExclude).isEmpty();
    if (includeGiven)
        o.include = parseNameList(parser.value(kInclude));
    if (excludeGiven)
        o.exclude = parseNameList(parser.value(kExclude));
    // A name list and the collect mode always mean a folder walk.
    o.recursive = parser.isSet(kRecursive) || includeGiven || excludeGiven || o.collect;
    finishRequest(request);
    return request;
}

InfoRequest infoRequestFromArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    describe(parser);
    parser.parse(QStringList{QString()} + arguments);
    if (parser.isSet(QStringLiteral("help")))
        return InfoRequest::Help;
    return parser.isSet(QStringLiteral("version")) ? InfoRequest::Version : InfoRequest::None;
}

QString flyt32HelpText()
{
    return switchHelpText(
               QStringLiteral("flyt32 FraFilEllerMappe TilFileEllerMappe [-R] [-O] [-E type,type,type ...] "
                              "[-I type,type,type] [-D] [-log logfilnavn] [-fake] [-C]  [-M]"),
               QStringLiteral("Synkroniserer to mapper eller to filer; den nyeste filen vinner. Uten "
                              "argumenter gjelder innstillingene fra vinduet «Innstillinger for "
                              "synkronisering»."),
               flyt32Switches()) +
           QStringLiteral(
               "\nAvslutningskode: 0 ferdig, 1 avbrutt i innstillingene, 2 ingen kilde og mål uten "
               "skjerm, mappen finnes ikke, mappene ligger i hverandre eller en fil kunne ikke "
               "kopieres.\n");
}

} // namespace tav::sync
