// tavadmin: the firm administrator's command beside the program: sets up the shared server, moves an
// embedded database to it, and backs the embedded database up.
#include "admin/commands.h"
#include "admin/serversetup.h"

#include <QCoreApplication>

#include <iostream>

namespace tav::admin {

// std::endl flushes, so a line is out before the next step starts.
void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

// Returns the exit code 1, so a caller can print the text and leave with one "return fail(...)".
int fail(const QString& text)
{
    std::cerr << "tavadmin: " << text.toStdString() << std::endl;
    return 1;
}

} // namespace tav::admin

int main(int argc, char** argv)
{
    using namespace tav::admin;
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // value() gives an empty string when no command was typed, where at() would be out of range;
    // the empty command then falls through to the usage text.
    const QString command = arguments.value(1);
    try {
        // mid(1) drops the program's path, so the command word comes first in the list the command
        // gets.
        if (command == QLatin1String("oppsett"))
            return runSetup(arguments.mid(1));
        if (command == QLatin1String("flytt"))
            return runMigrate(arguments.mid(1));
        if (command == QLatin1String("kopi"))
            return runBackup(arguments.mid(1));
        if (command == QLatin1String("gjenopprett"))
            return runRestore(arguments.mid(1));
    } catch (const SetupError& e) {
        return fail(e.text());
    }
    std::cerr << "Bruk: tavadmin KOMMANDO [valg]   (tavadmin KOMMANDO --help forklarer den)\n"
                 "  oppsett      setter opp PostgreSQL-serveren for firmaet og legger til brukere\n"
                 "  flytt        flytter den lokale databasen til serveren\n"
                 "  kopi         tar kopi av den lokale databasen i mappen «backup»\n"
                 "  gjenopprett  legger en kopi tilbake\n";
    // Asking for the usage, by no command or by --help, is a success; an unknown command gives 2,
    // apart from the 1 that fail() returns.
    return command.isEmpty() || command == QLatin1String("--help") ? 0 : 2;
}
