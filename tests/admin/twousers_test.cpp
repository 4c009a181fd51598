#include "serverfixture.h"

using namespace tav;
using tav::test::Peer;
using tav::test::ServerTest;

// Two PCs, two users with their own roles and passwords, one firm database: both work in the same
// tables as the firm role, see each other's records, and a clashing edit gets the version message.
class TwoUsersTest : public ServerTest
{
protected:
    std::unique_ptr<Peer> peer(const QString& name, const QByteArray& settings = {})
    {
        return std::make_unique<Peer>(conninfoValue(QStringLiteral("host")),
                                      conninfoValue(QStringLiteral("port")), database, name, passwords[name],
                                      settings);
    }
};

TEST_F(TwoUsersTest, BothWorkInTheFirmsTablesAndSeeEachOther)
{
    const QString kari = user(QStringLiteral("kari")), ola = user(QStringLiteral("ola"));
    roles.insert(roles.end(), {kari, ola});
    passwords = {{kari, QStringLiteral("kari's pass")}, {ola, QStringLiteral("øl=\"sterkt\" \\")}};
    admin::setUpServer(request({kari, ola}));

    auto a = peer(kari);
    ASSERT_EQ(a->readLine(), QStringLiteral("klar"));
    auto b = peer(ola);
    ASSERT_EQ(b->readLine(), QStringLiteral("klar"));
    EXPECT_EQ(a->ask(QStringLiteral("prosjekt 1 Bro")), QStringLiteral("ok"));
    EXPECT_EQ(b->ask(QStringLiteral("prosjekt 2 Tunnel")), QStringLiteral("ok"));
    EXPECT_EQ(a->ask(QStringLiteral("timer 1 kari-time")), QStringLiteral("ok"));
    EXPECT_EQ(b->ask(QStringLiteral("timer 2 ola-time")), QStringLiteral("ok"));
    EXPECT_EQ(a->ask(QStringLiteral("tekster")), QStringLiteral("kari-time|ola-time"));
    EXPECT_EQ(b->ask(QStringLiteral("tekster")), QStringLiteral("kari-time|ola-time"));
    EXPECT_EQ(b->ask(QStringLiteral("navn 1")), QStringLiteral("Bro"));

    // Both edit project 1; the second to save is told, and the first one's name stays.
    EXPECT_EQ(a->ask(QStringLiteral("endre 1 Bru")), QStringLiteral("ok"));
    EXPECT_EQ(b->ask(QStringLiteral("endre 1 Brua")), QStringLiteral("ok"));
    EXPECT_EQ(a->ask(QStringLiteral("lagre")), QStringLiteral("ok"));
    EXPECT_TRUE(
        b->ask(QStringLiteral("lagre")).startsWith(QStringLiteral("KONFLIKT Posten er endret av en annen")));
    EXPECT_EQ(a->ask(QStringLiteral("navn 1")), QStringLiteral("Bru"));
    EXPECT_EQ(a->finish(), 0);
    EXPECT_EQ(b->finish(), 0);

    // Everything the program made belongs to the firm role, not to whoever came first.
    auto db = adminLink(database);
    const auto owners = db->rows(QStringLiteral("SELECT DISTINCT pg_get_userbyid(c.relowner) FROM pg_class c "
                                                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                "WHERE n.nspname IN ('tav', 'tavlorinken')"));
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0].value(0), database);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM tavlorinken.\"TIMER\"")).toInt(), 2);
}

TEST_F(TwoUsersTest, ANonMemberIsToldWhichRoleToGrant)
{
    const QString kari = user(QStringLiteral("kari")), per = user(QStringLiteral("per"));
    roles.insert(roles.end(), {kari, per});
    passwords = {{kari, QStringLiteral("pw-kari")}};
    admin::setUpServer(request({kari}));
    auto link = adminLink(QStringLiteral("postgres"));
    link->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw-per'").arg(admin::ServerLink::quote(per)));
    passwords[per] = QStringLiteral("pw-per");

    auto p = peer(per);
    const QString shown = p->readLine();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("FEIL 4099 "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("er ikke medlem av rollen «%1»").arg(database)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("GRANT \"%1\" TO \"%2\";").arg(database, per)))
        << shown.toStdString();
    EXPECT_EQ(p->finish(), 3); // asked to terminate: no table opened

    // A firm role named in the settings that the server lacks is named too.
    auto q = peer(kari, "Net_Firmarolle=finnes_ikke" + database.toUtf8() + "\n");
    const QString missing = q->readLine();
    EXPECT_TRUE(missing.contains(QStringLiteral("Rollen «finnes_ikke%1» finnes ikke").arg(database)))
        << missing.toStdString();
    EXPECT_EQ(q->finish(), 3);
}
