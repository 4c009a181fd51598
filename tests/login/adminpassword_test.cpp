/*
 * Checks the administrator password and the dialog that uses it to make the staff table writable.
 * The password is kept in the settings as a salted digest, and the first non-empty entry becomes
 * the password when none is set. The accepted text is also remembered in memory, so the tests
 * depend on the order of their calls: an entry that sets the password in one step is what the
 * later ones are measured against.
 */
#include "support/startupfixture.h"

#include "data/adminpassword.h"
#include "data/datafiler.h"
#include "data/table/session.h"
#include "data/table/table.h"
#include "login/passordform.h"

#include <QLineEdit>

using namespace tav;
using tav::test::StartupTest;

class AdminPasswordTest : public StartupTest
{
protected:
    AdminPasswordTest() { startWith(""); }
    // Reads the setting directly, so the tests see what is stored and not what AdminPassword makes
    // of it.
    static QString stored() { return settings().readString(QStringLiteral("Admin_Passord")); }
};

TEST_F(AdminPasswordTest, FirstUseStoresASaltedDigestAndThenOnlyThatPasswordPasses)
{
    EXPECT_FALSE(AdminPassword::isSet());
    EXPECT_FALSE(AdminPassword::verify(QString())); // an empty first entry sets nothing
    EXPECT_FALSE(AdminPassword::isSet());

    // Nothing is set yet, so this entry is accepted and becomes the password. The digest must also
    // be in the INI file at once, not just in memory.
    EXPECT_TRUE(AdminPassword::verify(QStringLiteral("hemmelig")));
    const QString digest = stored();
    EXPECT_TRUE(AdminPassword::isDigest(digest));
    EXPECT_FALSE(digest.contains(QStringLiteral("hemmelig")));
    EXPECT_TRUE(readAll(work() + QStringLiteral("/KVADRELO.INI")).contains(digest.toUtf8()));
    EXPECT_EQ(AdminPassword::remembered(), QStringLiteral("hemmelig"));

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

// A stored value is compared only if it has the form of a digest; plain text never matches, not
// even itself. It counts as unset, so the next entry replaces it.
TEST_F(AdminPasswordTest, AStoredValueThatIsNoDigestCountsAsNoPassword)
{
    settings().writeString(QStringLiteral("Admin_Passord"), QStringLiteral("klartekst"));
    EXPECT_FALSE(AdminPassword::isSet());
    EXPECT_FALSE(AdminPassword::matches(stored(), QStringLiteral("klartekst")));
    EXPECT_TRUE(AdminPassword::verify(QStringLiteral("nytt")));
    EXPECT_TRUE(AdminPassword::isDigest(stored()));
    EXPECT_FALSE(AdminPassword::verify(QStringLiteral("klartekst")));
}

class StaffUnlockTest : public AdminPasswordTest
{
protected:
    StaffUnlockTest()
    {
        session.setAliasFolder(settings().folder(QStringLiteral("data\\ff2")));
        session.connect();
        session.addAlias(QStringLiteral("Tavlorinken"), settings().folder(QStringLiteral("data\\ff2")));
        data = std::make_unique<TDataFiler>(session);
        // Read-only is set before the table is opened, which gives the state that the toggle
        // starts from.
        staff().setReadOnly(true);
        staff().setDatabaseName(QStringLiteral("Tavlorinken"));
        staff().open();
        // Plays the user: notes the text the dialog offers before overwriting it, then presses OK
        // and hands back the form's result.
        setDialogRunner([this](QDialog& dialog) {
            auto& form = dynamic_cast<TPassordForm&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Verifiser Admin"));
            EXPECT_EQ(form.passwordEdit()->echoMode(), QLineEdit::Password);
            shownText = form.passwordEdit()->text();
            form.passwordEdit()->setText(typed);
            form.OkKnappClick();
            return form.result();
        });
    }
    table::Table& staff() { return data->PersonTable; }

    // Declared before data, which is built on it. Members are destroyed in reverse order, so the
    // data module goes while its session still exists.
    table::Session session;
    std::unique_ptr<TDataFiler> data;
    QString typed;
    QString shownText;
};

TEST_F(StaffUnlockTest, TheFirstPasswordUnlocksAndAWrongOneLeavesTheTableReadOnly)
{
    typed = QStringLiteral("admin1");
    // The result tells whether the table is writable afterwards, so locking it again gives false,
    // just as a refused password does.
    EXPECT_TRUE(TPassordForm::toggleStaffTableWritable(staff()));
    EXPECT_FALSE(staff().isReadOnly());
    EXPECT_TRUE(AdminPassword::isSet());
    // A second press locks it again without asking.
    EXPECT_FALSE(TPassordForm::toggleStaffTableWritable(staff()));
    EXPECT_TRUE(staff().isReadOnly());
    EXPECT_TRUE(staff().isOpen());

    // The accepted text is offered again for the rest of the run.
    typed = QStringLiteral("admin1");
    EXPECT_TRUE(TPassordForm::toggleStaffTableWritable(staff()));
    EXPECT_EQ(shownText, QStringLiteral("admin1"));
    // Locks the table again, since only the step from locked to writable asks for the password.
    TPassordForm::toggleStaffTableWritable(staff());

    // Drops the remembered text but not the stored digest, so the wrong guess below is refused
    // instead of becoming a new first password.
    AdminPassword::forget();
    typed = QStringLiteral("gjetting");
    script.ok(); // "Feil passord."
    EXPECT_FALSE(TPassordForm::toggleStaffTableWritable(staff()));
    EXPECT_TRUE(staff().isReadOnly());
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].texts.value(0), QStringLiteral("Feil passord."));
}
