/*
 * Checks how the administrator password is chosen, stored and tested. With none set, the first
 * non-empty entry becomes the password; after that verify() only compares. The tests look at both
 * the stored setting and the INI file.
 */
#include "startupfixture.h"

#include "data/adminpassword.h"

using namespace tav;
using tav::test::StartupTest;

class AdminPasswordTest : public StartupTest
{
protected:
    AdminPasswordTest() { startWith(""); }
    static QString stored() { return settings().readString(QStringLiteral("Admin_Passord")); }
};

TEST_F(AdminPasswordTest, FirstUseStoresASaltedDigestAndThenOnlyThatPasswordPasses)
{
    EXPECT_FALSE(AdminPassword::isSet());
    EXPECT_FALSE(AdminPassword::verify(QString())); // an empty first entry sets nothing
    EXPECT_FALSE(AdminPassword::isSet());

    EXPECT_TRUE(AdminPassword::verify(QStringLiteral("hemmelig")));
    const QString digest = stored();
    EXPECT_TRUE(AdminPassword::isDigest(digest));
    EXPECT_FALSE(digest.contains(QStringLiteral("hemmelig")));
    // The digest is in the file already, without any shutdown of the settings in between.
    EXPECT_TRUE(readAll(work() + QStringLiteral("/KVADRELO.INI")).contains(digest.toUtf8()));
    EXPECT_EQ(AdminPassword::remembered(), QStringLiteral("hemmelig"));

    // Differs from the password only in its first letter, so case counts.
    EXPECT_FALSE(AdminPassword::verify(QStringLiteral("Hemmelig")));
    EXPECT_FALSE(AdminPassword::verify(QString()));
    EXPECT_EQ(stored(), digest); // a wrong entry changes nothing
    EXPECT_EQ(AdminPassword::remembered(), QStringLiteral("hemmelig"));
    EXPECT_TRUE(AdminPassword::verify(QStringLiteral("hemmelig")));

    // Salted: the same password gives another digest each time, and both verify.
    const QString other = AdminPassword::digest(QStringLiteral("hemmelig"));
    EXPECT_NE(other, digest);
    EXPECT_TRUE(AdminPassword::matches(other, QStringLiteral("hemmelig")));
}

TEST_F(AdminPasswordTest, AStoredValueThatIsNoDigestCountsAsNoPassword)
{
    settings().writeString(QStringLiteral("Admin_Passord"), QStringLiteral("klartekst"));
    EXPECT_FALSE(AdminPassword::isSet());
    // Even the identical text is refused: a stored value is only ever compared as a digest.
    EXPECT_FALSE(AdminPassword::matches(stored(), QStringLiteral("klartekst")));
    // Since nothing counts as set, this entry is taken as the first one and replaces the plain
    // text, which then fails below.
    EXPECT_TRUE(AdminPassword::verify(QStringLiteral("nytt")));
    EXPECT_TRUE(AdminPassword::isDigest(stored()));
    EXPECT_FALSE(AdminPassword::verify(QStringLiteral("klartekst")));
}
