/*
 * Drives the login dialog through its child widgets and its handler methods, then checks what a
 * login leaves in the fields, in the settings files and in the shared state behind settings(),
 * appState() and loginPassword(). Tests that build a form call startWith first, because the form
 * takes its values from the main settings file and the command line given there. Edit1Exit then
 * brings in the values of the named user, and LoggPaaKnappClick writes them back. The ping tests
 * use a real socket on the local machine, and the hosts file parser is tested on plain text
 * without a form.
 */
#include "support/startupfixture.h"

#include "login/brukerform.h"
#include "login/clientconfiguration.h"
#include "login/loginsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

using namespace tav;
using tav::test::StartupTest;

class LoginTest : public StartupTest
{
protected:
    // The name is put in the path as given, so callers pass it in capitals: a login as "kari" is
    // looked up here as KARI.INI.
    QString userFile(const QString& user) const { return etc() + user + QStringLiteral(".INI"); }

    // Every settings file of the test, for checks that a secret is in none of them.
    QByteArray allSettingsFiles() const
    {
        QByteArray all;
        const QStringList files = QDir(work()).entryList({QStringLiteral("*.INI"), QStringLiteral("*.ini")});
        for (const QString& f : files)
            all += readAll(work() + u'/' + f);
        return all;
    }

    // Connects after the caller has clicked, so it relies on the form giving its answer through
    // the event loop and not inside PingKnappClick. False means either a failed ping or no answer
    // before the guard timer; the lamp status tells the two apart.
    static bool waitForPing(TBrukerform& form)
    {
        QEventLoop loop;
        bool answered = false;
        // With the loop as context object the connection ends when the loop is destroyed, so a
        // late pingFinished cannot write to the local variable after this method has returned.
        QObject::connect(&form, &TBrukerform::pingFinished, &loop, [&](bool a) {
            answered = a;
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit); // only a guard against hanging
        loop.exec();
        return answered;
    }
};

// Gives the order in which the sources of the name win. The remembered name counts only with
// Login_Remember=1, where OLA beats the PER of --user; a name after -bruker: beats the remembered
// one; an empty -bruker: is ignored and PER remains.
TEST_F(LoginTest, TheUserNameComesFromTheSystemTheRememberedNameOrTheCommandLine)
{
    struct Case
    {
        QByteArray ini;
        QStringList args;
        QString expected;
    };
    const Case cases[] = {
        {"Brukernavn=ola\n", {QStringLiteral("--user"), QStringLiteral("per")}, QStringLiteral("PER")},
        {"Login_Remember=1\nBrukernavn=ola\n",
         {QStringLiteral("--user"), QStringLiteral("per")},
         QStringLiteral("OLA")},
        {"Login_Remember=1\nBrukernavn=ola\n", {QStringLiteral("-bruker:kari")}, QStringLiteral("KARI")},
        {"",
         {QStringLiteral("--user"), QStringLiteral("per"), QStringLiteral("-bruker:")},
         QStringLiteral("PER")},
    };
    for (const Case& c : cases) {
        // The form stores the user name as soon as it is built, so each case needs a fresh start
        // or the name of the case before could decide the result.
        clean();
        startWith(c.ini, c.args);
        TBrukerform form;
        // Only the text of the field is raised to capitals before comparing. The stored name on
        // the next line must be in capitals already.
        EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text().toUpper(), c.expected) << c.ini.constData();
        EXPECT_EQ(settings().userName(), c.expected); // stored at once as the user name
    }
}

TEST_F(LoginTest, TheDialogShowsItsFieldsAndTogglesItsOptions)
{
    startWith("");
    TBrukerform form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pålogging"));
    EXPECT_EQ(child<QLineEdit>(form, "ePassord")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLabel>(form, "VersjonLabel")->text(),
              QStringLiteral("Tavlorinken versjon 4.98-364 30.01.2011"));
    EXPECT_EQ(child<QLineEdit>(form, "eAlias")->text(), QStringLiteral("Tavlorinken"));
    EXPECT_EQ(child<QComboBox>(form, "eProtocol")->currentText(), QStringLiteral("Single User"));
    EXPECT_FALSE(child<QLineEdit>(form, "ConfigServer")->isEnabled());
    // The form is never shown, so isVisible() would be false for all its children. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_TRUE(child<QPushButton>(form, "IPKnapp")->isHidden());
    QPushButton* options = child<QPushButton>(form, "AlternativerKnapp");
    EXPECT_EQ(form.height(), 280);
    // The same handler opens and closes the options: the first call takes the height from 280 to
    // 520, the second takes it back, and the button text turns with it.
    form.AlternativerKnappClick();
    EXPECT_EQ(form.height(), 520);
    EXPECT_EQ(options->text(), QStringLiteral("<< Alternativer"));
    form.AlternativerKnappClick();
    EXPECT_EQ(form.height(), 280);
    EXPECT_EQ(options->text(), QStringLiteral("Alternativer >>"));
    // setChecked emits the toggle signal without a click, so this also proves that the check box
    // is connected to the server field.
    child<QCheckBox>(form, "UseConfigServer")->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>(form, "ConfigServer")->isEnabled());
}

TEST_F(LoginTest, LoggingInSavesPerUserAndKeepsThePasswordOutOfEveryFile)
{
    startWith("", {QStringLiteral("-bruker:kari")});
    {
        // The form lives only inside this block, so what is checked below has outlived the dialog.
        TBrukerform form;
        child<QComboBox>(form, "eProtocol")->setCurrentText(QStringLiteral("TCP/IP"));
        child<QLineEdit>(form, "eServer")->setText(QStringLiteral("db@10.1.2.3:5433"));
        child<QLineEdit>(form, "eAlias")->setText(QStringLiteral("Firma2"));
        child<QLineEdit>(form, "ePassord")->setText(QStringLiteral("s3cret pass"));
        child<QCheckBox>(form, "Husk")->setChecked(true);
        form.LoggPaaKnappClick();
        EXPECT_TRUE(form.loggedIn());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    const QByteArray user = readAll(userFile(QStringLiteral("KARI")));
    EXPECT_TRUE(user.contains("Net_Protokoll=TCP/IP"));
    EXPECT_TRUE(user.contains("Net_Servernavn=db@10.1.2.3:5433"));
    EXPECT_TRUE(user.contains("Net_Alias=Firma2"));
    EXPECT_TRUE(user.contains("INI_ALIAS=0"));
    // Only the prefix of the protected value is compared. That the plain text is absent is checked
    // separately, and the main file may not hold the key at all, protected or not.
    EXPECT_TRUE(user.contains("Net_Passord=tav-box:"));
    const QByteArray main = readAll(work() + QStringLiteral("/KVADRELO.INI"));
    EXPECT_TRUE(main.contains("Net_Servernavn=db@10.1.2.3:5433"));
    EXPECT_TRUE(main.contains("Brukernavn=kari"));
    EXPECT_TRUE(main.contains("Login_Remember=1"));
    EXPECT_FALSE(main.contains("Net_Passord"));
    // Searches for the part before the space, so a password cut at the space or written with the
    // space escaped would be found too.
    EXPECT_FALSE(allSettingsFiles().contains("s3cret"));
    EXPECT_EQ(ClientConfiguration::serverName(), QStringLiteral("db@10.1.2.3:5433"));
    EXPECT_EQ(ClientConfiguration::protocol(), QStringLiteral("TCP/IP"));
    // At this point the password typed in the dialog is still held in memory. It is cleared before
    // the same question is asked again, so the second answer has to come from KARI.INI.
    EXPECT_EQ(loginPassword(), QStringLiteral("s3cret pass"));

    // The next run shows it all again, the password decoded from the user's file.
    clearTypedLoginPassword();
    EXPECT_EQ(loginPassword(), QStringLiteral("s3cret pass")); // an autologon reads it too
    TBrukerform again;
    again.Edit1Exit();
    EXPECT_EQ(child<QLineEdit>(again, "ePassord")->text(), QStringLiteral("s3cret pass"));
    EXPECT_EQ(child<QLineEdit>(again, "eServer")->text(), QStringLiteral("db@10.1.2.3:5433"));
}

// The firm's values are in the main settings file and the user's own in a file per user. A value
// the user lacks, or has as empty, is taken from the firm, and a login must not carry the user's
// empty value back to the firm.
TEST_F(LoginTest, ANewUserSeesTheFirmsServerAndNeverEmptiesIt)
{
    const QByteArray firm = "Net_Protokoll=TCP/IP\nNet_Servernavn=firmadb@10.0.0.5\nNet_Alias=Firma\n";
    // No file of the user, or one an earlier version left with empty values: the firm's values show.
    for (const QByteArray& own : {QByteArray(), QByteArray("[STANDARD]\nNet_Servernavn=\nNet_Alias=\n")}) {
        clean();
        startWith(firm, {QStringLiteral("-bruker:nyansatt")});
        // The first round has no user file and the second has one with empty values. It must be in
        // place before the form reads it, so it is written ahead of the form.
        if (!own.isEmpty())
            writeFile(userFile(QStringLiteral("NYANSATT")), own);
        TBrukerform form;
        form.Edit1Exit();
        EXPECT_EQ(child<QComboBox>(form, "eProtocol")->currentText(), QStringLiteral("TCP/IP"));
        EXPECT_EQ(child<QLineEdit>(form, "eServer")->text(), QStringLiteral("firmadb@10.0.0.5"));
        EXPECT_EQ(child<QLineEdit>(form, "eAlias")->text(), QStringLiteral("Firma"));
        // Logging in with values that were only inherited copies them to the user's file, while
        // the firm's file keeps its server.
        form.LoggPaaKnappClick();
        EXPECT_TRUE(form.loggedIn());
        EXPECT_TRUE(
            readAll(work() + QStringLiteral("/KVADRELO.INI")).contains("Net_Servernavn=firmadb@10.0.0.5"));
        EXPECT_TRUE(
            readAll(userFile(QStringLiteral("NYANSATT"))).contains("Net_Servernavn=firmadb@10.0.0.5"));
    }

    // A user who clears the server keeps an empty one in their own file only.
    clean();
    startWith(firm, {QStringLiteral("-bruker:ola")});
    TBrukerform form;
    form.Edit1Exit();
    child<QLineEdit>(form, "eServer")->clear();
    form.LoggPaaKnappClick();
    // The line break belongs to the search text. Without it "Net_Servernavn=" would also match a
    // line that still has the firm's server after the equals sign.
    EXPECT_TRUE(readAll(userFile(QStringLiteral("OLA"))).contains("Net_Servernavn=\n"));
    EXPECT_TRUE(
        readAll(work() + QStringLiteral("/KVADRELO.INI")).contains("Net_Servernavn=firmadb@10.0.0.5"));
    // An empty server is none of the user's own; one of their own wins over the firm's.
    TBrukerform again;
    again.Edit1Exit();
    EXPECT_EQ(child<QLineEdit>(again, "eServer")->text(), QStringLiteral("firmadb@10.0.0.5"));
    // The same dialog is used again after the file has changed, so Edit1Exit must read the file
    // anew and not answer from its first reading.
    writeFile(userFile(QStringLiteral("OLA")), "[STANDARD]\nNet_Servernavn=egen@10.0.0.9\n");
    again.Edit1Exit();
    EXPECT_EQ(child<QLineEdit>(again, "eServer")->text(), QStringLiteral("egen@10.0.0.9"));
    // The choice between user and firm is made key by key: the user's file now has a server but no
    // alias, so the alias still comes from the firm.
    EXPECT_EQ(child<QLineEdit>(again, "eAlias")->text(), QStringLiteral("Firma"));
}

TEST_F(LoginTest, AnOldShiftedPasswordIsDecodedOnceAndStoredProtected)
{
    startWith("", {QStringLiteral("-bruker:ola")});
    // "abc" with each character raised by its position, between the markers.
    writeFile(userFile(QStringLiteral("OLA")), "[STANDARD]\nNet_Passord=<bdf>\n");
    TBrukerform form;
    form.Edit1Exit();
    // Decoding takes the position off each character, counted from 1: b-1 is a, d-2 is b and f-3
    // is c.
    EXPECT_EQ(child<QLineEdit>(form, "ePassord")->text(), QStringLiteral("abc"));
    // No login has taken place. Reading the old form in Edit1Exit is enough to have the file
    // rewritten with the protected one.
    const QByteArray user = readAll(userFile(QStringLiteral("OLA")));
    EXPECT_TRUE(user.contains("Net_Passord=tav-box:")) << user.constData();
    EXPECT_FALSE(user.contains("<bdf>"));
}

TEST_F(LoginTest, CancelOrNoUserNameIsNoLogin)
{
    startWith("");
    {
        TBrukerform form;
        form.AvbrytKnappClick();
        EXPECT_FALSE(form.loggedIn());
        EXPECT_TRUE(appState().closing);
    }
    // Cancelling set this shared flag. It is reset so that the last check can show that a refused
    // login leaves the program running.
    appState().closing = false;
    TBrukerform form;
    // A new form fills in a name by itself, so the field has to be emptied to get a login without
    // one.
    child<QLineEdit>(form, "Edit1")->clear();
    form.LoggPaaKnappClick();
    EXPECT_FALSE(form.loggedIn());
    EXPECT_FALSE(appState().closing);
}

TEST_F(LoginTest, TheServerConfigurationIsFetchedInsteadOfSaving)
{
    startWith("", {QStringLiteral("-bruker:kari")});
    TBrukerform form;
    QStringList asked;
    // Replaces the fetch with a local function that notes its arguments and writes a new server to
    // the user's file, as a fetched configuration would. Returning true reports success.
    form.setConfigFetcher([&](const QString& server, const QString& user, const QString& password) {
        asked = {server, user, password};
        settings().openUserFile();
        settings().writeString(QStringLiteral("Net_Servernavn"), QStringLiteral("fra-server"));
        settings().closeUserFile();
        return true;
    });
    child<QCheckBox>(form, "UseConfigServer")->setChecked(true);
    child<QLineEdit>(form, "ConfigServer")->setText(QStringLiteral("cfg.example:2121"));
    child<QLineEdit>(form, "ePassord")->setText(QStringLiteral("pw"));
    form.LoggPaaKnappClick();
    // The fetcher gets the address with its port, the name as typed and not in capitals, and the
    // password in plain text.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("cfg.example:2121"), QStringLiteral("kari"),
                                  QStringLiteral("pw")}));
    // A successful fetch is not a login. It only brings the new values into the fields, where the
    // server now reads "fra-server".
    EXPECT_FALSE(form.loggedIn());
    EXPECT_EQ(child<QLineEdit>(form, "eServer")->text(), QStringLiteral("fra-server"));
    EXPECT_FALSE(readAll(work() + QStringLiteral("/KVADRELO.INI")).contains("INI_ALIAS"));
}

TEST_F(LoginTest, SingleUserDropsTheAddressAndHidesThePing)
{
    startWith("");
    TBrukerform form;
    QComboBox* protocol = child<QComboBox>(form, "eProtocol");
    QLineEdit* server = child<QLineEdit>(form, "eServer");
    protocol->setCurrentText(QStringLiteral("TCP/IP"));
    server->setText(QStringLiteral("db@10.0.0.9"));
    form.ProtocolOrServerChange();
    EXPECT_FALSE(child<QPushButton>(form, "PingKnapp")->isHidden());
    protocol->setCurrentText(QStringLiteral("Single User"));
    EXPECT_EQ(server->text(), QStringLiteral("db"));
    EXPECT_TRUE(child<QPushButton>(form, "PingKnapp")->isHidden());
    EXPECT_TRUE(child<QLabel>(form, "PingLampe")->isHidden());
}

TEST_F(LoginTest, ThePingLampTellsWhetherTheDatabasePortAnswers)
{
    startWith("");
    TBrukerform form;
    child<QComboBox>(form, "eProtocol")->setCurrentText(QStringLiteral("TCP/IP"));
    QTcpServer listening;
    // No port is given, so the system picks a free one, and the test cannot collide with a
    // database that is running on the machine.
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
    child<QLineEdit>(form, "eServer")
        ->setText(QStringLiteral("db@127.0.0.1:") + QString::number(listening.serverPort()));
    form.PingKnappClick();
    // The event loop has not run since the click, so the answer is still pending and the lamp must
    // be neutral.
    EXPECT_EQ(form.lampStatus(), QStringLiteral("grey"));
    EXPECT_TRUE(waitForPing(form));
    EXPECT_EQ(form.lampStatus(), QStringLiteral("lime"));

    // The port is kept before closing, because serverPort() returns 0 once the server no longer
    // listens.
    const quint16 port = listening.serverPort();
    listening.close();
    child<QLineEdit>(form, "eServer")->setText(QStringLiteral("db@127.0.0.1:") + QString::number(port));
    form.PingKnappClick();
    EXPECT_FALSE(waitForPing(form));
    EXPECT_EQ(form.lampStatus(), QStringLiteral("red"));
}

TEST_F(LoginTest, TheHostsFileLineOfTheDefaultServerGivesItsAddress)
{
    const QString hosts = QStringLiteral("127.0.0.1 localhost\n"
                                         "# 10.9.9.9 tavserver\n"
                                         "10.0.0.5\tTAVSERVER.firma.local tavserver\n"
                                         "10.0.0.6 tavserver\n");
    EXPECT_EQ(ClientConfiguration::hostsAddress(hosts, QStringLiteral("tavserver")),
              QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ClientConfiguration::hostsAddress(hosts, QStringLiteral("annen")), QString());
}
