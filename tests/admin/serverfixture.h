#pragma once

#include "admin/serverlink.h"
#include "admin/serversetup.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tav::test {

// The test server that asks for passwords (TAV_TEST_PG_SCRAM: host, port, user, password), reached as
// its administrator; every test gets a database, a firm role and users of its own and drops them after.
class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString conninfoValue(const QString& key) const;
    admin::ServerSetupRequest request(const QStringList& users = {}) const;
    std::unique_ptr<admin::ServerLink> adminLink(const QString& database) const;
    QString user(const QString& stem) const { return stem + m_tag; } // a role name of this test

    QString database;           // also the firm role's name, as the program's default
    std::vector<QString> roles; // dropped after the test
    std::map<QString, QString> passwords;

private:
    QString m_tag;
};

// One PC of the firm: the peer program in a home of its own, logged in as user.
class Peer
{
public:
    Peer(const QString& conninfoHost, const QString& port, const QString& database, const QString& user,
         const QString& password, const QByteArray& extraSettings = {});
    ~Peer();
    QString readLine();                  // the next answer line (empty after 20 s of silence)
    QString ask(const QString& command); // sends a command, returns its answer
    int finish();                        // closes standard input, returns the exit code

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace tav::test
