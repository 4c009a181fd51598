#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace tav {

// An argument that names the database server: any argument holding "@".
struct ServerArgument
{
    qsizetype position = 0; // 1 for the first argument after the program path
    QString name;
};

// The switches of one start of the program, read once from its arguments. Switches are compared
// exactly and case-sensitively; an argument the program does not know is ignored.
struct CommandLine
{
    bool autologon = false;        // "-autologon" as the first argument: no login dialog
    QString loginUser;             // "-bruker:" + name, the last one with a name
    QList<ServerArgument> servers; // every argument holding "@", in order; the last one counts
    QString user;                  // "--user" NAME, at most 63 characters
    QString ip;                    // "-ip" VALUE, at most 15 characters
    bool ipGiven = false;
    bool debug = false;    // "--debug": verbose logging
    bool install = false;  // "-install": verbose logging and the folder tree
    bool demoFirm = false; // "--demofirma": fill an empty database with the demo firm
    bool help = false;     // "--help", "-h": print the switches and end
    bool version = false;  // "--version", "-v": print the version and end
    // "-vareregister": the withdrawal window shows the product register at once; the run ends with it.
    bool productRegisterOnly = false;

    QString server() const { return servers.isEmpty() ? QString() : servers.constLast().name; }
};

// One switch as the program spells it ("-ip", "--user"), for the parser and for the help text.
struct Switch
{
    QStringList names;   // spelt with their dashes
    QString valueName;   // empty: a switch without a value
    QString description; // Norwegian, one line
};

// Registers the switches with the parser: single-dash words are whole names.
void addSwitches(QCommandLineParser& parser, const QList<Switch>& switches);

// "Bruk: " + usage, the description, and one line per switch as spelt.
QString switchHelpText(const QString& usage, const QString& description, const QList<Switch>& switches);

// Reads the arguments after the program path.
CommandLine parseCommandLine(const QStringList& arguments);

// The arguments of main() after the program path.
QStringList argumentsAfterProgram(int argc, char** argv);

// Prints text() on standard output with only a core application object (no display, no window) and
// returns the exit code 0: the answer to "--help" and "--version".
int answerOnTerminal(int argc, char** argv, QString (*text)());

// The text "--help" prints (the program name and version come from the application object).
QString commandLineHelpText();

} // namespace tav
