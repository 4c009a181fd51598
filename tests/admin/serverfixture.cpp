/*
 * Gives each server test its own database and role names and starts peer programs that act as
 * other PCs. SetUp() makes the names, request() and adminLink() take the server's address and
 * login from one environment variable, and TearDown() drops what bears those names. A Peer writes
 * its settings into a temporary home, starts the program there and talks to it line by line over
 * standard input and output.
 */
#include "serverfixture.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace tav::test {

void ServerTest::SetUp()
{
    if (qEnvironmentVariableIsEmpty("TAV_TEST_PG_SCRAM"))
        GTEST_SKIP() << "TAV_TEST_PG_SCRAM is not set";
    // An underscore and eight hex digits, such as "_3f9a01bc", keep the names of separate runs on
    // one server apart.
    m_tag = u'_' + QUuid::createUuid().toString(QUuid::Id128).left(8);
    database = QStringLiteral("tavfirma") + m_tag;
    roles = {database};
}

void ServerTest::TearDown()
{
    // The tag is still empty when SetUp() skipped the test, and then nothing was made on the
    // server.
    if (m_tag.isEmpty())
        return;
    try {
        auto link = adminLink(QStringLiteral("postgres"));
        // The database goes first because PostgreSQL refuses to drop a role that still owns
        // objects. FORCE ends connections that are still open, which would otherwise block the
        // drop.
        link->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                       .arg(admin::ServerLink::quote(database)));
        for (const QString& role : roles)
            link->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(admin::ServerLink::quote(role)));
    } catch (const admin::SetupError& e) {
        ADD_FAILURE() << e.text().toStdString();
    }
}

QString ServerTest::conninfoValue(const QString& key) const
{
    // Splits at spaces, so "host=a port=5432" gives "5432" for "port". A value must therefore
    // contain no space, and an absent key gives an empty string.
    for (const QString& part : qEnvironmentVariable("TAV_TEST_PG_SCRAM").split(u' ', Qt::SkipEmptyParts)) {
        if (part.startsWith(key + u'='))
            return part.mid(key.size() + 1);
    }
    return {};
}

admin::ServerSetupRequest ServerTest::request(const QStringList& users) const
{
    admin::ServerSetupRequest r;
    r.host = conninfoValue(QStringLiteral("host"));
    r.port = conninfoValue(QStringLiteral("port")).toInt();
    r.adminUser = conninfoValue(QStringLiteral("user"));
    r.adminPassword = conninfoValue(QStringLiteral("password"));
    r.database = database;
    r.firmRole = database;
    for (const QString& u : users)
        r.users.push_back({u});
    // Reads the fixture's map when it is called, so the request must not outlive the test. A name
    // without an entry gets an empty password.
    r.password = [this](const QString& name) {
        auto it = passwords.find(name);
        return it == passwords.end() ? QString() : it->second;
    };
    return r;
}

std::unique_ptr<admin::ServerLink> ServerTest::adminLink(const QString& db) const
{
    return std::make_unique<admin::ServerLink>(
        conninfoValue(QStringLiteral("host")), conninfoValue(QStringLiteral("port")).toInt(),
        conninfoValue(QStringLiteral("user")), conninfoValue(QStringLiteral("password")), db);
}

Peer::Peer(const QString& host, const QString& port, const QString& database, const QString& user,
           const QString& password, const QByteArray& extraSettings)
{
    const QString root = m_home.path();
    for (const char* sub : {"share", "config", "cache", "runtime", "work"})
        QDir(root).mkpath(QLatin1String(sub));
    // The XDG rules want the runtime directory to be open to its owner alone.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile ini(root + QStringLiteral("/work/KVADRELO.INI"));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file must be complete before the program starts. The extra settings come last and so
    // belong to [STANDARD], unless they open a section of their own.
    ini.write("[STANDARD]\nNet_Protokoll=TCP/IP\nNet_Servernavn=pc@" + host.toUtf8() + ':' + port.toUtf8() +
              "\nNet_Database=" + database.toUtf8() +
              "\nDatabase_Timer_Åpnes=1\nDatabase_Prosjekt_Åpnes=1\nArbeid_PauseTid1=11:30\nArbeid_"
              "ArbeidsTidSlutt=15:30\n" +
              extraSettings);
    ini.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These replace the inherited paths, which keeps the peer away from the settings of the user
    // who runs the tests.
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(root + QStringLiteral("/work"));
    // Error output goes straight to the test's own, so it cannot mix with the answer lines read
    // below.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TAV_SERVER_PEER),
                    {QStringLiteral("-autologon"), QStringLiteral("--user"), user});
    EXPECT_TRUE(m_process.waitForStarted());
    m_process.write(password.toUtf8() + '\n'); // the password never goes on the command line
}

Peer::~Peer()
{
    // Closing its input asks the peer to end; after 10 seconds it is killed, and the last wait
    // collects it before the home directory is removed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
}

QString Peer::readLine()
{
    // Data can arrive in pieces, so the loop goes on until a whole line is there. Each wait has
    // its own 20 seconds.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(20000))
            return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed() : QString();
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString Peer::ask(const QString& command)
{
    // Reads one line per command; an earlier line left unread would be returned as this answer.
    m_process.write(command.toUtf8() + '\n');
    return readLine();
}

int Peer::finish()
{
    m_process.closeWriteChannel();
    // The exit code is valid once the process has ended. The destructor then finds it stopped and
    // does nothing more.
    m_process.waitForFinished(20000);
    return m_process.exitCode();
}

} // namespace tav::test
