/*
 * Reads the program's arguments into a CommandLine and builds the help text. Two tables feed it:
 * programSwitches goes to both the parser and the help, programForms to the help alone.
 * parseCommandLine picks out the special forms itself in a first loop and then runs
 * QCommandLineParser for the ordinary switches.
 */
#include "commandline.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace tav {

namespace {

const QString kAutologon = QStringLiteral("-autologon");
const QString kLoginUserPrefix = QStringLiteral("-bruker:");
const QString kProductRegister = QStringLiteral("-vareregister");

// QCommandLineOption takes names without leading dashes: "--user" becomes "user".
QString withoutDashes(const QString& spelling)
{
    qsizetype dashes = 0;
    while (dashes < spelling.size() && spelling.at(dashes) == u'-')
        ++dashes;
    return spelling.mid(dashes);
}

// Gives "-h, --help" for a switch without a value and "-ip ADRESSE" for one with.
QString helpColumn(const Switch& s)
{
    QString column = s.names.join(QStringLiteral(", "));
    if (!s.valueName.isEmpty())
        column += u' ' + s.valueName;
    return column;
}

const QList<Switch>& programSwitches()
{
    // The order here is the order in the help. parseCommandLine asks for the switches by their
    // names without dashes, so a renamed switch must change there too.
    static const QList<Switch> switches = {
        {{QStringLiteral("-h"), QStringLiteral("--help")}, {}, QStringLiteral("Viser denne hjelpen.")},
        {{QStringLiteral("-v"), QStringLiteral("--version")}, {}, QStringLiteral("Viser versjonen.")},
        {{QStringLiteral("--user")},
         QStringLiteral("NAVN"),
         QStringLiteral("Brukernavnet når ingen er lagret.")},
        {{QStringLiteral("-ip")},
         QStringLiteral("ADRESSE"),
         QStringLiteral("IP-adressen som LOGIN-linjen i loggen viser (høyst 15 tegn).")},
        {{QStringLiteral("--debug")},
         {},
         QStringLiteral("Utfyllende logging (om noe logges, følger innstillingen LogToFile).")},
        {{QStringLiteral("-install")}, {}, QStringLiteral("Utfyllende logging, og mappetreet opprettes.")},
        {{QStringLiteral("--demofirma")},
         {},
         QStringLiteral("Fyller en tom database med et lite demofirma.")},
    };
    return switches;
}

// The forms the parser cannot express: read before it, named in the help only.
const QList<Switch>& programForms()
{
    static const QList<Switch> forms = {
        {{kAutologon}, {}, QStringLiteral("Som første argument: uten påloggingsvinduet.")},
        {{kLoginUserPrefix + QStringLiteral("NAVN")},
         {},
         QStringLiteral("Brukernavnet i påloggingsvinduet.")},
        {{kProductRegister},
         {},
         QStringLiteral(
             "Vareuttaket viser vareregisteret med en gang, og programmet avsluttes når det lukkes.")},
        {{QStringLiteral("NAVN@SERVER")},
         {},
         QStringLiteral("Databaseserveren (det siste slike argumentet gjelder).")},
    };
    return forms;
}

} // namespace

void addSwitches(QCommandLineParser& parser, const QList<Switch>& switches)
{
    // Single-dash words are whole names ("-ip", "-install"), as the programs have always spelt them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Switch& s : switches) {
        QStringList names;
        for (const QString& spelling : s.names)
            names.append(withoutDashes(spelling));
        // The dashes are gone by now, so the parser takes "-ip" and "--ip" as the same switch,
        // whatever the help shows.
        parser.addOption(QCommandLineOption(names, s.description, s.valueName));
    }
}

QString switchHelpText(const QString& usage, const QString& description, const QList<Switch>& switches)
{
    // A first pass finds the widest column, so the descriptions line up. "-v, --version" has 13
    // characters; with that as the widest, each column is padded to 15.
    qsizetype width = 0;
    for (const Switch& s : switches)
        width = std::max(width, helpColumn(s).size());
    QString text = QStringLiteral("Bruk: ") + usage + QStringLiteral("\n\n") + description +
                   QStringLiteral("\n\nBrytere:\n");
    for (const Switch& s : switches)
        text += QStringLiteral("  ") + helpColumn(s).leftJustified(width + 2) + s.description + u'\n';
    return text;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine c;
    // constFirst() needs a non-empty list, hence the test before it. In a later place "-autologon"
    // has no effect.
    c.autologon = !arguments.isEmpty() && arguments.constFirst() == kAutologon;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // A bare "-bruker:" is passed over and leaves a name read earlier in place.
        if (arg.startsWith(kLoginUserPrefix) && arg.size() > kLoginUserPrefix.size())
            c.loginUser = arg.mid(kLoginUserPrefix.size());
        // The tests are independent: "-bruker:ola@db" sets the login user and is also listed as a
        // server.
        if (arg.contains(u'@'))
            c.servers.append({i + 1, arg});
        if (arg == kProductRegister)
            c.productRegisterOnly = true;
    }

    QCommandLineParser parser;
    // The parser takes the first element of its list as the program path, so an empty one is put
    // in front.
    addSwitches(parser, programSwitches());
    // An unknown argument or a switch without its value is ignored, never an error: the result of
    // parse() is not needed, the values it did read are.
    parser.parse(QStringList{QString()} + arguments);
    // A switch given twice counts with its last value; one not given leaves the text empty.
    c.user = parser.value(QStringLiteral("user")).left(63);
    // A switch at the end without its value counts as found to the parser, but not here.
    c.ipGiven = !parser.values(QStringLiteral("ip")).isEmpty();
    c.ip = parser.value(QStringLiteral("ip")).left(15);
    c.debug = parser.isSet(QStringLiteral("debug"));
    c.install = parser.isSet(QStringLiteral("install"));
    c.demoFirm = parser.isSet(QStringLiteral("demofirma"));
    // Asking by one name is enough: "-h" sets it as well, being a name of the same option.
    c.help = parser.isSet(QStringLiteral("help"));
    c.version = parser.isSet(QStringLiteral("version"));
    return c;
}

QStringList argumentsAfterProgram(int argc, char** argv)
{
    QStringList arguments;
    // Index 0 is the program path.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int answerOnTerminal(int argc, char** argv, QString (*text)())
{
    // A named object, so it lives until the text is printed; no event loop is started.
    const QCoreApplication core(argc, argv);
    std::fputs(text().toLocal8Bit().constData(), stdout);
    return 0;
}

QString commandLineHelpText()
{
    return switchHelpText(QStringLiteral("tavlorinken [brytere] [-autologon] [-bruker:NAVN] [NAVN@SERVER]"),
                          QStringLiteral("Kontorprogram for timer, prosjekter, utstyr, varer, kontakter og "
                                         "regnskap."),
                          programSwitches() + programForms());
}

} // namespace tav
