/*
 * Checks how the program connects to its database at start-up: whether the login dialog is asked,
 * which server and protocol are used, and what happens when the connection fails. startWith
 * prepares the INI file and the command line, which have to be in place before connect is called.
 * The procedure reaches the rest of the program through hooks, and the tests replace these with
 * counters. What it did is then read from the outcome, the log lines that begin with "FF: ", the
 * progress steps and the prompts.
 */
#include "support/startupfixture.h"

#include "support/progressrecorder.h"
#include "support/testdatabase.h"

#include "data/databaseconnection.h"
#include "data/rules/lastentry.h"
#include "data/rules/timecalc.h"
#include "data/table/session.h"

#include <QTcpServer>
#include <QUrlQuery>

using namespace tav;
using tav::test::ProgressRecorder;
using tav::test::StartupTest;

namespace {
// A loopback port where nothing listens.
quint16 closedPort()
{
    // The system picks a free port for the listener. Once that is closed, a connection to the port
    // is refused at once, so no test waits for a timeout.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// "key=value key=value" of the test server's conninfo.
QString conninfoValue(const QString& conninfo, const QString& key)
{
    // Splits on spaces, so the values themselves must not contain any. The equals sign belongs to
    // the comparison, so that host does not match hostaddr. A missing key gives an empty string.
    for (const QString& part : conninfo.split(u' ', Qt::SkipEmptyParts)) {
        if (part.startsWith(key + u'='))
            return part.mid(key.size() + 1);
    }
    return {};
}
} // namespace

class ConnectionTest : public StartupTest
{
protected:
    // Runs the procedure with recording hooks.
    DatabaseConnection::Outcome run()
    {
        // The hooks only count calls or note codes, so a test can see that the process would have
        // ended while it goes on running.
        DatabaseConnection::Hooks hooks;
        hooks.login = [this] {
            ++logins;
            return loginAnswer;
        };
        hooks.password = [] { return QString(); };
        hooks.openAllTables = [this] { ++openAlls; };
        hooks.exitProcess = [this](int code) { exitCodes << code; };
        hooks.terminate = [this] { ++terminates; };
        return connection.connect(hooks);
    }

    QStringList ffLines() const
    {
        // Keeps the order of the log, so a test can compare the whole sequence of steps.
        QStringList out;
        for (const QString& l : logLines()) {
            if (l.startsWith(QStringLiteral("FF: ")))
                out << l;
        }
        return out;
    }

    table::Session session;
    // Takes the session above, which must therefore be declared first.
    DatabaseConnection connection{session};
    ProgressRecorder progress;
    bool loginAnswer = true;
    int logins = 0;
    int openAlls = 0;
    int terminates = 0;
    QList<int> exitCodes;
};

// No protocol is stored, so the connection falls back to Single User and needs no server, although
// the name tavserver still appears in the log. With -autologon first the login hook is not called,
// and the user name is shown in capitals.
TEST_F(ConnectionTest, AutologonFirstConnectsSingleUserWithEveryStepShown)
{
    startWith("Arbeid_PauseTid1=11:30:00\nArbeid_PauseLengd1=70000\nArbeid_ArbeidsTidSlutt=15:30\n",
              {QStringLiteral("-autologon"), QStringLiteral("--user"), QStringLiteral("ola")});
    // An old date, so the test can tell that connecting sets the last entry to midnight today.
    rules::lastEntry().date = QDateTime(QDate(2001, 1, 1), QTime(0, 0));

    EXPECT_EQ(run(), DatabaseConnection::Outcome::Connected);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(openAlls, 1);
    EXPECT_TRUE(session.isConnected());
    EXPECT_TRUE(session.isAlias(QStringLiteral("Tavlorinken")));
    EXPECT_EQ(session.aliasFolder(QStringLiteral("Tavlorinken")),
              settings().folder(QStringLiteral("data\\ff2")));
    EXPECT_EQ(rules::lastEntry().date, QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(rules::workTimeSettings().pauseStart[0], QStringLiteral("11:30"));
    // The stored length goes through 16 bits: 70000 - 65536 = 4464. The start of the pause loses
    // its seconds, 11:30:00 to 11:30.
    EXPECT_EQ(rules::workTimeSettings().pauseMinutes[0], qint16(70000));
    EXPECT_EQ(rules::workTimeSettings().dayEnd, QStringLiteral("15:30"));

    EXPECT_EQ(ffLines(), (QStringList{
                             QStringLiteral("FF: Klargjør tilkobling til databaseserver"),
                             QStringLiteral("FF: Serv=tavserver"),
                             QStringLiteral("FF: DravlundEngine.Active=False"),
                             QStringLiteral("FF: DravlundEngine.ServerName=tavserver"),
                             QStringLiteral("FF: DravlundEngine.Protocol=Single User"),
                             QStringLiteral("FF: DravlundEngine.UserName=OLA"),
                             QStringLiteral("FF: DravlundEngine.Active=True"),
                             QStringLiteral("FF: ServerSession.Active=True"),
                             QStringLiteral("FF: Opprettet Alias:Tavlorinken"),
                         }));
    // Compares the complete sequence, so a step that is added, dropped or moved has to be changed
    // here as well.
    EXPECT_EQ(progress.window(QStringLiteral("Kobler til server, vent ......")),
              (QStringList{
                  QStringLiteral("begin Kobler til server, vent ......|"),
                  QStringLiteral("value 10"),
                  QStringLiteral("label Kobler fra tavserver"),
                  QStringLiteral("value 30"),
                  QStringLiteral("label setter servernavn til: tavserver"),
                  QStringLiteral("label setter protokoll: Single User"),
                  QStringLiteral("value 50"),
                  QStringLiteral("label Setter bruker til: OLA"),
                  QStringLiteral("label Aktiviserer database: Single User"),
                  QStringLiteral("value 70"),
                  QStringLiteral("label Aktiverer sesjon på tavserver"),
                  QStringLiteral("value 100"),
                  QStringLiteral("end"),
              }));
}

// -autologon counts only as the first argument and in exactly this spelling; after --debug, or
// written -Autologon, the dialog still decides. The INI setting works without any argument.
TEST_F(ConnectionTest, TheLoginDialogDecidesUnlessAutologonIsFirstOrSet)
{
    struct Case
    {
        QByteArray ini;
        QStringList args;
        bool answer;
        int logins;
        DatabaseConnection::Outcome outcome;
    };
    const Case cases[] = {
        {"",
         {QStringLiteral("--debug"), QStringLiteral("-autologon")},
         false,
         1,
         DatabaseConnection::Outcome::Terminate},
        {"",
         {QStringLiteral("--debug"), QStringLiteral("-autologon")},
         true,
         1,
         DatabaseConnection::Outcome::Connected},
        {"autologon=1\n", {}, false, 0, DatabaseConnection::Outcome::Connected},
        {"", {QStringLiteral("-Autologon")}, false, 1, DatabaseConnection::Outcome::Terminate},
    };
    for (const Case& c : cases) {
        // Removes what the previous case left before the next start is prepared.
        clean();
        startWith(c.ini, c.args);
        table::Session s;
        DatabaseConnection conn(s);
        int asked = 0;
        int terminated = 0;
        // Only two hooks are set. The others may stay empty, and a connection still succeeds
        // without openAllTables.
        DatabaseConnection::Hooks hooks;
        hooks.login = [&] {
            ++asked;
            return c.answer;
        };
        hooks.terminate = [&] { ++terminated; };
        EXPECT_EQ(conn.connect(hooks), c.outcome) << c.args.join(u' ').toStdString();
        EXPECT_EQ(asked, c.logins);
        // Terminate is called once when the login is refused and not at all otherwise.
        EXPECT_EQ(terminated, c.outcome == DatabaseConnection::Outcome::Terminate ? 1 : 0);
        if (c.outcome == DatabaseConnection::Outcome::Terminate) {
            EXPECT_FALSE(s.isConnected());
        }
    }
}

TEST_F(ConnectionTest, AnExistingAliasInAnyLetterCaseIsKept)
{
    startWith("", {QStringLiteral("-autologon")});
    session.setAliasFolder(settings().folder(QStringLiteral("data\\ff2")));
    // The name differs in letter case and the folder is not the standard one. If the lookup missed
    // it, connecting would create the alias anew with the standard folder.
    session.addAlias(QStringLiteral("tavlorinken"), home.file(QStringLiteral("egen")));
    EXPECT_EQ(run(), DatabaseConnection::Outcome::Connected);
    EXPECT_TRUE(ffLines().contains(QStringLiteral("FF: Tavlorinken eksisterer på server")));
    EXPECT_EQ(session.aliasFolder(QStringLiteral("Tavlorinken")), home.file(QStringLiteral("egen")));
}

// Ending the process is the start-up's: without its hook the connection only says so, and the
// test program lives on to tell.
TEST_F(ConnectionTest, WithoutAnExitHookTheDataLayerLeavesTheEndToTheStartUp)
{
    // A TCP/IP server that refuses the connection is the quickest way to the Exit outcome, and
    // -autologon keeps the login out of it.
    startWith("Net_Protokoll=TCP/IP\nNet_Servernavn=db@127.0.0.1:" + QByteArray::number(closedPort()) + "\n",
              {QStringLiteral("-autologon")});
    script.ok();
    table::Session s;
    DatabaseConnection conn(s);
    EXPECT_EQ(conn.connect(DatabaseConnection::Hooks()), DatabaseConnection::Outcome::Exit);
    EXPECT_EQ(conn.exitCode(), 4098);
}

// IPX/SPX is handled like TCP/IP here: the server is tried, and the message shows the protocol as
// it was stored. Each case must end with one prompt, one call of the exit hook with 4098 and a
// session that is not connected.
TEST_F(ConnectionTest, AnUnreachableServerShows4098AndEndsTheProcessWithIt)
{
    const QByteArray server = "db@127.0.0.1:" + QByteArray::number(closedPort());
    struct Case
    {
        QByteArray protocol;
        QStringList args;
        QString shownServer;
    };
    const Case cases[] = {
        {"TCP/IP", {QStringLiteral("-autologon")}, QString::fromUtf8(server)},
        {"IPX/SPX", {QStringLiteral("-autologon")}, QString::fromUtf8(server)},
        // A server on the command line wins over the stored one.
        {"TCP/IP", {QStringLiteral("-autologon"), QString::fromUtf8(server)}, QString::fromUtf8(server)},
    };
    for (const Case& c : cases) {
        clean();
        // When the server comes from the command line, a different one is stored, so the name in
        // the message shows which of the two was used.
        startWith("Net_Protokoll=" + c.protocol + "\nNet_Servernavn=" +
                      (c.args.size() > 1 ? QByteArray("annen@10.255.255.1") : server) + "\n",
                  c.args);
        script.ok();
        // The script goes on collecting prompts from case to case, so each case counts from here.
        const qsizetype asked = script.asked().size();
        table::Session s;
        DatabaseConnection conn(s);
        QList<int> codes;
        DatabaseConnection::Hooks hooks;
        hooks.exitProcess = [&](int code) { codes << code; };
        // A failed connection must not get as far as opening tables.
        hooks.openAllTables = [&] { ADD_FAILURE() << "tables opened"; };
        EXPECT_EQ(conn.connect(hooks), DatabaseConnection::Outcome::Exit);
        EXPECT_EQ(codes, QList<int>{4098});
        EXPECT_EQ(conn.exitCode(), 4098);
        EXPECT_FALSE(s.isConnected());
        ASSERT_EQ(script.asked().size(), asked + 1);
        const PromptRequest& error = script.asked().last();
        EXPECT_EQ(error.kind, PromptKind::FatalError);
        EXPECT_EQ(error.details.value(QStringLiteral("code")).toInt(), 4098);
        EXPECT_EQ(error.texts.value(0), QStringLiteral("Finner ikke server"));
        EXPECT_EQ(error.texts.value(1), QString::fromUtf8(c.protocol));
        EXPECT_EQ(error.details.value(QStringLiteral("panel2")).toString(), c.shownServer);
        // The progress window has to be closed on the failing path too.
        EXPECT_EQ(progress.lines.last(), QStringLiteral("end"));
        if (c.args.size() > 1) {
            // The argument number in the log counts from 1, so the server after -autologon is
            // number 2.
            EXPECT_TRUE(ffLines().contains(QStringLiteral("FF: ParamStr(2) Serv=") + c.shownServer));
        }
    }
}

// The full form is name@host:port. Without a port it is 5432, the usual one for PostgreSQL.
TEST_F(ConnectionTest, ServerNamesAndTheirConninfo)
{
    const ServerAddress plain = parseServerName(QStringLiteral("tavserver"));
    EXPECT_EQ(plain.host, QStringLiteral("tavserver"));
    EXPECT_EQ(plain.port, 5432);
    const ServerAddress full = parseServerName(QStringLiteral("db@10.0.0.5:6543"));
    EXPECT_EQ(full.name, QStringLiteral("db"));
    EXPECT_EQ(full.host, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(full.port, 6543);
    // 99999 is above the highest port, 65535, so the text is not split and stays the host as a
    // whole.
    EXPECT_EQ(parseServerName(QStringLiteral("db:99999")).host, QStringLiteral("db:99999"));
    // A password cannot add keys of its own.
    EXPECT_EQ(serverConnInfo(full, QStringLiteral("ola"), QStringLiteral("a' host=evil \\"),
                             QStringLiteral("tavlorinken")),
              QStringLiteral("host='10.0.0.5' port=6543 user='ola' dbname='tavlorinken' "
                             "password='a\\' host=evil \\\\'"));
}

// The shared database: connects with the test server's user, and a missing database is a session
// that cannot start (4099), which does not end the process.
TEST_F(ConnectionTest, ConnectsToAPostgreSqlServerAndReports4099ForAMissingDatabase)
{
    // This part needs a real server, so it is skipped where the variable is not set. Its text is
    // also where host, port, user and database name come from.
    const QString pg = qEnvironmentVariable("TAV_TEST_PG");
    if (pg.isEmpty())
        GTEST_SKIP() << "TAV_TEST_PG is not set";
    const QByteArray server = "pg@" + conninfoValue(pg, QStringLiteral("host")).toUtf8() + ':' +
                              conninfoValue(pg, QStringLiteral("port")).toUtf8();
    const QByteArray user = conninfoValue(pg, QStringLiteral("user")).toUtf8();
    startWith("Net_Protokoll=TCP/IP\nNet_Servernavn=" + server + "\nNet_Database=" +
                  conninfoValue(pg, QStringLiteral("dbname")).toUtf8() + "\nNet_Firmarolle=" + user + "\n",
              {QStringLiteral("-autologon"), QStringLiteral("--user"), QString::fromUtf8(user)});
    // A new prefix for each run keeps its tables apart from what other runs have left in the same
    // database. It must be set before the connection is made.
    session.setSchemaPrefix(test::newSchemaPrefix(QStringLiteral("startup_connection_")));
    ASSERT_EQ(run(), DatabaseConnection::Outcome::Connected);
    EXPECT_TRUE(session.isConnected());
    EXPECT_EQ(session.protocol(), table::Protocol::TcpIp);

    // The second half uses the same server but a database that does not exist, so the server is
    // reached and only the session fails to start.
    clean();
    startWith("Net_Protokoll=TCP/IP\nNet_Servernavn=" + server + "\nNet_Database=finnes_ikke_tav\n",
              {QStringLiteral("-autologon"), QStringLiteral("--user"), QString::fromUtf8(user)});
    script.ok();
    table::Session other;
    DatabaseConnection conn(other);
    int terminated = 0;
    DatabaseConnection::Hooks hooks;
    hooks.terminate = [&] { ++terminated; };
    // Unlike an unreachable server, this failure must go through terminate, so any call of the
    // exit hook is an error.
    hooks.exitProcess = [&](int code) { ADD_FAILURE() << "exit " << code; };
    EXPECT_EQ(conn.connect(hooks), DatabaseConnection::Outcome::Terminate);
    EXPECT_EQ(terminated, 1);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].details.value(QStringLiteral("code")).toInt(), 4099);
}
