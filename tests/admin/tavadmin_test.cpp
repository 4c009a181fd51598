/*
 * Runs tavadmin as a separate process against the test server and judges it by exit code, printed
 * text and what it leaves behind. One test sets up two users, repeats the command to see that
 * nothing changes, and then logs in as each of them through a Peer. The other builds a home folder
 * with an embedded database, moves it to the server and reads the settings file afterwards. New
 * role names are entered in the shared roles list before the step that creates them.
 */
#include "serverfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace tav;
using tav::test::Peer;
using tav::test::ServerTest;

namespace {

// tavadmin as the administrator runs it: passwords on standard input, never as arguments.
class TavadminTest : public ServerTest
{
protected:
    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };
    // Starts the program, hands it all its input at once and collects the result. With a home
    // given, the data, settings and working folders all point below it; without one the program
    // inherits the environment of the test.
    Run tavadmin(const QStringList& args, const QByteArray& input, const QString& home = {})
    {
        QProcess p;
        if (!home.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), home);
            env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/share"));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
            p.setProcessEnvironment(env);
            // This folder must exist before the call, or the process cannot start in it.
            p.setWorkingDirectory(home + QStringLiteral("/work"));
        }
        p.start(QStringLiteral(TAV_TAVADMIN), args);
        p.write(input);
        // End of input makes a request for one password too many fail at once instead of waiting
        // until the time limit.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The server goes in as one host:port word, so "localhost" and "5432" become "localhost:5432".
    // User names may be added after these arguments.
    QStringList serverArgs() const
    {
        return {QStringLiteral("--server"),
                conninfoValue(QStringLiteral("host")) + u':' + conninfoValue(QStringLiteral("port")),
                QStringLiteral("--admin"),
                conninfoValue(QStringLiteral("user")),
                QStringLiteral("--database"),
                database};
    }
};

TEST_F(TavadminTest, SetUpAddsEveryNamedUserAndSaysWhenNothingChanged)
{
    const QString kari = user(QStringLiteral("kari")), ola = user(QStringLiteral("ola"));
    roles.insert(roles.end(), {kari, ola});
    const QByteArray admin = conninfoValue(QStringLiteral("password")).toUtf8();
    // The input holds one password a line: the administrator's first, then one for each user in
    // the order of the arguments.
    Run first = tavadmin(QStringList{QStringLiteral("oppsett")} + serverArgs() + QStringList{kari, ola},
                         admin + "\nkari pass\nola pass\n");
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Brukeren «%1» er laget").arg(kari)));
    EXPECT_TRUE(first.out.contains(QStringLiteral("Brukeren «%1» er laget").arg(ola)));
    // Both passwords contain "pass", so one check covers them. It also fails on any other output
    // with those letters in it.
    EXPECT_FALSE(first.out.contains(QStringLiteral("pass")));
    // Only the administrator's password is given this time, since users that already exist need no
    // new one.
    Run again = tavadmin(QStringList{QStringLiteral("oppsett")} + serverArgs() + QStringList{kari, ola},
                         admin + "\n");
    EXPECT_EQ(again.code, 0);
    // The whole output is compared, so a single extra line about a change would fail the test.
    EXPECT_EQ(again.out.trimmed(), QStringLiteral("Serveren var satt opp fra før; ingenting er endret."));

    // Both log in with the passwords given on standard input.
    for (const auto& [name, password] :
         {std::pair{kari, QStringLiteral("kari pass")}, {ola, QStringLiteral("ola pass")}}) {
        Peer pc(conninfoValue(QStringLiteral("host")), conninfoValue(QStringLiteral("port")), database, name,
                password);
        EXPECT_EQ(pc.readLine(), QStringLiteral("klar")) << name.toStdString();
    }

    // No user is named, so the wrong administrator password is the only thing that can stop the
    // command. The server must demand a password for this to hold.
    Run wrong = tavadmin(QStringList{QStringLiteral("oppsett")} + serverArgs(), "galt\n");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Kan ikke koble til"))) << wrong.err.toStdString();
}

TEST_F(TavadminTest, MovingTheEmbeddedDatabaseSwitchesThisPcToTheServer)
{
    const QString kari = user(QStringLiteral("kari"));
    roles.push_back(kari);
    passwords = {{kari, QStringLiteral("pw")}};
    // The user and the database must be on the server first, because the move below logs in as
    // this user.
    admin::setUpServer(request({kari}));

    // An embedded database as a first start leaves it (its tables are moved in the migration tests).
    QTemporaryDir home;
    // The same three folders that tavadmin() points the environment and the working directory to.
    for (const char* sub : {"share", "config", "work"})
        QDir(home.path()).mkpath(QLatin1String(sub));
    QFile ini(home.filePath(QStringLiteral("work/KVADRELO.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[STANDARD]\nNet_Protokoll=Single User\nBrukernavn=kari\n");
    ini.close();
    // The same text is passed to the command and looked for in the settings afterwards, "db@"
    // included.
    const QString server = QStringLiteral("db@") + conninfoValue(QStringLiteral("host")) + u':' +
                           conninfoValue(QStringLiteral("port"));
    Run none = tavadmin({QStringLiteral("kopi")}, {}, home.path()); // makes the folders and the empty file
    ASSERT_EQ(none.code, 0) << none.err.toStdString();

    Run moved = tavadmin({QStringLiteral("flytt"), QStringLiteral("--server"), server,
                          QStringLiteral("--bruker"), kari, QStringLiteral("--database"), database},
                         "pw\n", home.path());
    ASSERT_EQ(moved.code, 0) << moved.err.toStdString();
    EXPECT_TRUE(moved.out.contains(QStringLiteral("ingenting er slettet lokalt")));
    QFile after(home.filePath(QStringLiteral("work/KVADRELO.INI")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray settingsText = after.readAll();
    EXPECT_TRUE(settingsText.contains("Net_Protokoll=TCP/IP")) << settingsText.constData();
    EXPECT_TRUE(settingsText.contains("Net_Servernavn=" + server.toUtf8()));
    EXPECT_TRUE(settingsText.contains("Net_Database=" + database.toUtf8()));
    // The password came in on standard input and must not end up in the file. The check covers the
    // whole text, so other values in it must not contain "pw" either.
    EXPECT_FALSE(settingsText.contains("pw"));
}

} // namespace
