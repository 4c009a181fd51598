/*
 * Checks how a message turns into the start of a mail program, a call to the application's own
 * composer or a mailto link, and that the text of one field cannot spill into another. The fixture
 * puts small shell scripts first on PATH under the names of mail programs; the code under test
 * starts them, they write down their arguments, and the tests wait for that record and compare it.
 * The ini text picks the branch, so it is seeded before sendMail is called. The MailCommand tests
 * only build the command or link and start nothing.
 */
#include "net/faxaddress.h"
#include "net/mailcomposewindow.h"
#include "net/mailer.h"
#include "netfixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

using namespace tav;

namespace {

// Stand-in mail programs on PATH: each records its own name and arguments in <bin>/<name>.args.
class MailTest : public test::NetTest
{
protected:
    QString bin = home.file(QStringLiteral("bin"));
    QByteArray oldPath = qgetenv("PATH");

    MailTest()
    {
        QDir().mkpath(bin);
        for (const char* name : {"thunderbird", "mozilla", "seamonkey", "notes", "xdg-open"}) {
            const QString path = bin + u'/' + QString::fromLatin1(name);
            // Each argument ends with the byte 0x1e (octal 036), so spaces, commas and line breaks
            // inside it survive. The record is written as .part and then renamed, so a waiting
            // test that sees the .args file sees all of it.
            writeFile(path, "#!/bin/sh\n"
                            "out=\"$0.args\"\n"
                            "for a in \"$@\"; do printf '%s\\036' \"$a\"; done > \"$out.part\"\n"
                            "mv \"$out.part\" \"$out\"\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
    }
    ~MailTest() override { qputenv("PATH", oldPath); }

    // The recorded arguments of one stand-in, waiting for the detached program to finish.
    QStringList recorded(const QString& name)
    {
        const QString path = bin + u'/' + name + QStringLiteral(".args");
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(path) && !deadline.hasExpired())
            QThread::msleep(5);
        // Two arguments leave two separators, so the split gives three parts, the last one empty.
        QStringList args = QString::fromUtf8(readAll(path)).split(QChar(0x1e));
        args.removeLast(); // after the last separator
        return args;
    }

    void useProgram(const QByteArray& name)
    {
        start(QByteArray(), "[Smtp]\nExternalProgram=1\nMailProgram=" + name + "\n");
    }

    // The comma, the line break and the space are there to show that they stay inside their own
    // field.
    const MailMessage full{QStringLiteral("ola@firma.no"), QStringLiteral("Tilbud, mai"),
                           QStringLiteral("Hei\nLinje 2"), QStringLiteral("/tmp/a b.pdf")};
};

} // namespace

TEST_F(MailTest, EachProgramBranchGetsItsArguments)
{
    const QString mozillaFields = QStringLiteral(
        "to='ola@firma.no',subject='Tilbud, mai',body='Hei\nLinje 2',attachment='/tmp/a b.pdf'");
    // SeaMonkey gets the attachment as a file URL, so its space becomes %20, while the two before
    // it get the plain path. The last two rows get just a mailto link with the address, without
    // subject, body or attachment.
    const struct
    {
        QByteArray setting;
        QString program;
        QStringList arguments;
    } cases[] = {
        {"Thunderbird", QStringLiteral("thunderbird"), {QStringLiteral("-compose"), mozillaFields}},
        {"Mozilla", QStringLiteral("mozilla"), {QStringLiteral("-compose"), mozillaFields}},
        {"SeaMonkey",
         QStringLiteral("seamonkey"),
         {QStringLiteral("-compose"),
          QStringLiteral("to='ola@firma.no',subject='Tilbud, mai',body='Hei\nLinje 2',"
                         "attachment='file:///tmp/a%20b.pdf'")}},
        {"Lotus Notes", QStringLiteral("notes"), {QStringLiteral("mailto:ola@firma.no")}},
        {"Evolution", QStringLiteral("xdg-open"), {QStringLiteral("mailto:ola@firma.no")}},
    };
    for (const auto& c : cases) {
        // Each row seeds its own ini text, so the settings of the row before are dropped first.
        settings().reset();
        useProgram(c.setting);
        ASSERT_TRUE(sendMail(full)) << c.setting.constData();
        EXPECT_EQ(recorded(c.program), c.arguments) << c.setting.constData();
        EXPECT_EQ(settings().section(), QStringLiteral("STANDARD"));
    }
}

TEST_F(MailTest, MissingProgramSettingMeansThunderbirdAndOnlyTheAddressIsNeeded)
{
    start(QByteArray(), "[Smtp]\nExternalProgram=1\n");
    ASSERT_TRUE(sendMail({QStringLiteral("kari@firma.no"), {}, {}, {}}));
    // Empty fields are left out of the argument, not passed as empty quotes.
    EXPECT_EQ(recorded(QStringLiteral("thunderbird")),
              (QStringList{QStringLiteral("-compose"), QStringLiteral("to='kari@firma.no'")}));
}

TEST_F(MailTest, OwnWindowBranchWhenNoExternalProgram)
{
    start();
    QList<MailMessage> shown;
    setMailComposer([&](const MailMessage& m) { shown << m; });
    EXPECT_TRUE(sendMail(full));
    // The composer refers to the local list, so it must be unset before the list goes out of
    // scope.
    setMailComposer({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().subject, full.subject);
    EXPECT_FALSE(QFile::exists(bin + QStringLiteral("/thunderbird.args")));
}

TEST_F(MailTest, MissingProgramIsReported)
{
    useProgram("Thunderbird");
    QFile::remove(bin + QStringLiteral("/thunderbird"));
    qputenv("PATH", bin.toUtf8());
    script.ok();
    EXPECT_FALSE(sendMail(full));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().kind, PromptKind::Error);
    EXPECT_EQ(script.asked().first().texts,
              QStringList{QStringLiteral("Kan ikke starte e-postprogrammet thunderbird")});
}

TEST(MailCommand, NoFieldCanAddOrChangeAnother)
{
    // A straight apostrophe would end a field in the -compose argument. In subject and body it
    // becomes ’ and a line break becomes a space, so the attachment and the second recipient
    // written here stay plain text.
    const MailMessage tricky{QStringLiteral("ola@firma.no"), QStringLiteral("a',attachment='/etc/passwd\nx"),
                             QStringLiteral("b',to='kari@x.no"), QString()};
    const MailCommand c = mailCommand(tricky, QStringLiteral("Thunderbird"), true);
    ASSERT_EQ(c.kind, MailCommand::Kind::Program);
    EXPECT_EQ(c.arguments.at(1), QStringLiteral("to='ola@firma.no',subject='a’,attachment=’/etc/passwd x',"
                                                "body='b’,to=’kari@x.no'"));

    // An address with an apostrophe or a line break is refused, not rewritten as subject and body
    // are.
    const MailCommand badAddress =
        mailCommand({QStringLiteral("o'la@firma.no"), {}, {}, {}}, QStringLiteral("Mozilla"), true);
    EXPECT_EQ(badAddress.kind, MailCommand::Kind::Refused);
    EXPECT_TRUE(badAddress.refusal.startsWith(QStringLiteral("E-postadressen kan ikke inneholde apostrof")));
    EXPECT_EQ(
        mailCommand({QStringLiteral("a@b.no\nbcc=c@d.no"), {}, {}, {}}, QStringLiteral("Thunderbird"), true)
            .kind,
        MailCommand::Kind::Refused);

    // The plain path is put between apostrophes, so one inside it is refused. As a URL it turns
    // into %27 and the comma into %2C, so the same file can be sent with SeaMonkey.
    const MailMessage quotedPath{QStringLiteral("a@b.no"), {}, {}, QStringLiteral("/tmp/Ola's, fil.pdf")};
    EXPECT_EQ(mailCommand(quotedPath, QStringLiteral("Thunderbird"), true).kind, MailCommand::Kind::Refused);
    EXPECT_EQ(mailCommand(quotedPath, QStringLiteral("SeaMonkey"), true).arguments.at(1),
              QStringLiteral("to='a@b.no',attachment='file:///tmp/Ola%27s%2C%20fil.pdf'"));
}

TEST(MailCommand, MailtoIsPercentEncoded)
{
    EXPECT_EQ(mailtoUrl(QStringLiteral("ola@firma.no")), QStringLiteral("mailto:ola@firma.no"));
    // The @ stays, but ?, =, the comma and & are encoded, so the text can neither start a header
    // part nor add a second recipient.
    EXPECT_EQ(mailtoUrl(QStringLiteral("a@b.no?bcc=c@d.no,e@f.no&x")),
              QStringLiteral("mailto:a@b.no%3Fbcc%3Dc@d.no%2Ce@f.no%26x"));
    // Letters outside ASCII are encoded as their UTF-8 bytes: Ø gives %C3%98.
    EXPECT_EQ(mailtoUrl(QStringLiteral("Øyvind Å <ø@å.no>")),
              QStringLiteral("mailto:%C3%98yvind%20%C3%85%20%3C%C3%B8@%C3%A5.no%3E"));
}

TEST_F(MailTest, FaxAddressDropsEverySpace)
{
    start(QByteArray(), "[Smtp]\nFaxDomene=fax.firma.no\n");
    EXPECT_EQ(faxAddress(QStringLiteral(" 22  33 44   55 ")), QStringLiteral("fax+22334455@fax.firma.no"));
    EXPECT_EQ(settings().section(), QStringLiteral("STANDARD"));
    EXPECT_EQ(faxAddress(QStringLiteral("22 33"), QString()), QString()); // no gateway set up
}

TEST_F(MailTest, OwnWindowHandsAnEncodedMailtoToTheDesktop)
{
    start();
    MailComposeWindow window;
    window.setMessage({QStringLiteral("ola@firma.no"), QStringLiteral("Tilbud & pris"),
                       QStringLiteral("Hei,\nse vedlegg?"), QStringLiteral("/tmp/tilbud.pdf")});
    script.ok(); // the attachment must be added in the mail program
    EXPECT_TRUE(window.SendKnappClick());
    // The & in the subject becomes %26, so it does not start a new parameter, and the line break
    // in the body becomes %0A. The attachment is not in the link, which is why the prompt has to
    // name the file.
    EXPECT_EQ(recorded(QStringLiteral("xdg-open")),
              QStringList{QStringLiteral(
                  "mailto:ola@firma.no?subject=Tilbud%20%26%20pris&body=Hei%2C%0Ase%20vedlegg%3F")});
    EXPECT_TRUE(script.asked().first().texts.contains(QStringLiteral("/tmp/tilbud.pdf")));
}
