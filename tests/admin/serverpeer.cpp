// One PC of the firm for the tests with several users: starts as the program does (its own home and
// settings, autologon with the password on the first line of standard input), then answers one
// command line at a time, so a test can drive two of them side by side against one server.
#include "core/appstate.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "data/databaseconnection.h"
#include "data/datafiler.h"
#include "data/table/session.h"
#include "data/table/tableerror.h"

#include <QDate>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace tav;

namespace {

// A single stream built on first use and kept for the whole process, so all answers pass through
// one buffer in the order they were given.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

void answer(const QString& line)
{
    // Qt::endl also flushes. The test at the other end waits for a whole line, and one left in the
    // buffer would stall both sides.
    out() << line << Qt::endl;
}

// Errors are answered on standard output: the test reads what a user would have seen.
class PrintingPrompter final : public Prompter
{
public:
    // Only a fatal error becomes a line. Any other prompt gets a default-built answer and prints
    // nothing, so the one-line-per-command rhythm is not disturbed.
    PromptAnswer ask(const PromptRequest& request) override
    {
        if (request.kind == PromptKind::FatalError)
            answer(QStringLiteral("FEIL %1 %2")
                       .arg(request.details.value(QStringLiteral("code")).toString(),
                            request.details.value(QStringLiteral("panel2")).toString()));
        return {};
    }
};

bool locateProject(table::Table& t, const QString& number)
{
    // Reads the table again first, so that a record saved by the other PC since the last command
    // can be found.
    t.refresh();
    return t.locate({QStringLiteral("PROSJEKTNR")}, {number.toDouble()});
}

// Carries out one command and returns its answer line. The words come from a split on spaces, so a
// name or text is a single word, and a missing one reads as empty. The tables keep their state
// between calls, which "endre" and "lagre" depend on.
QString run(TDataFiler& data, const QStringList& words)
{
    const QString command = words.value(0);
    table::Table& timer = data.TidTable;
    table::Table& project = data.ProsjektTable;
    if (command == QLatin1String("prosjekt")) {
        project.append();
        project.setValue(QStringLiteral("PROSJEKTNR"), words.value(1).toDouble());
        project.setValue(QStringLiteral("NAVN"), words.value(2));
        project.post();
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("timer")) {
        timer.append();
        timer.setValue(QStringLiteral("DATO"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        timer.setValue(QStringLiteral("FRA"), QStringLiteral("08:00"));
        timer.setValue(QStringLiteral("TIL"), QStringLiteral("10:00"));
        timer.setValue(QStringLiteral("PROSJEKTNR"), words.value(1).toDouble());
        timer.setValue(QStringLiteral("TEKST"), words.value(2));
        timer.post();
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("tekster")) {
        timer.refresh();
        QStringList texts;
        for (timer.first(); !timer.eof(); timer.next())
            texts << timer.value(QStringLiteral("TEKST")).toString();
        // Sorted, so the answer does not depend on who registered first or on the table's own
        // order.
        texts.sort();
        return texts.join(u'|');
    }
    if (command == QLatin1String("navn"))
        return locateProject(project, words.value(1)) ? project.value(QStringLiteral("NAVN")).toString()
                                                      : QStringLiteral("mangler");
    if (command == QLatin1String("endre")) {
        if (!locateProject(project, words.value(1)))
            return QStringLiteral("mangler");
        // The edit is left open on return. That lets both PCs hold an edit of the same record
        // before either sends "lagre".
        project.edit();
        project.setValue(QStringLiteral("NAVN"), words.value(2));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("lagre")) {
        // Saves what "endre" left open. A clash leaves here as a TableError, and main() turns it
        // into the "KONFLIKT" line.
        project.post();
        return QStringLiteral("ok");
    }
    return QStringLiteral("ukjent ") + command;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // the data module shows the wait cursor
    PrintingPrompter prompts;
    // Installed before the settings and the connection start, so that their errors are printed
    // too.
    setPrompter(&prompts);
    QTextStream in(stdin);
    // The commands further down are read from this same stream. It reads ahead, so a second stream
    // on stdin could miss lines already buffered here.
    const QString password = in.readLine();
    appState().commandLine = parseCommandLine(QCoreApplication::arguments().mid(1));
    settings().startUp(appState().commandLine, QCoreApplication::applicationFilePath());

    table::Session session;
    TDataFiler data(session);
    DatabaseConnection connection(session);
    DatabaseConnection::Hooks hooks;
    hooks.password = [&] { return password; };
    // An exit status keeps only eight bits on Unix, so the code is cut here openly: 4098 gives 2.
    hooks.exitProcess = [](int code) { std::exit(code % 256); };
    // Nothing to do: a failed connection is seen in the outcome of connect(), which ends the run
    // with 3.
    hooks.terminate = [] {};
    hooks.openAllTables = [&] { data.openAllTables(); };
    if (connection.connect(hooks) != DatabaseConnection::Outcome::Connected)
        return 3;
    if (!data.TidTable.isOpen() || !data.ProsjektTable.isOpen()) {
        answer(QStringLiteral("FEIL tabellene er ikke åpnet"));
        return 4;
    }
    // Tells the test that commands can be sent now.
    answer(QStringLiteral("klar"));
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // A blank line gets no answer, so a test must not wait for one.
        if (words.isEmpty())
            continue;
        // A table error is answered like any other result and the loop goes on, so the test can
        // continue after a conflict.
        try {
            answer(run(data, words));
        } catch (const table::TableError& e) {
            const bool conflict = e.kind() == table::ErrorKind::Conflict;
            answer((conflict ? QStringLiteral("KONFLIKT ") : QStringLiteral("FEIL ")) + e.message());
        }
    }
    // Reached when the test closes the input. The tables are closed while the settings are still
    // running.
    data.closeAllTables();
    settings().shutDown();
    return 0;
}
