/*
 * Tests sending an SMS through a text file: the form takes a number and a message, and
 * writeSmsDropFile puts them in a file of three lines ending in CR LF. The path comes from a
 * setting, or from a default under the user's folders when none is given. Number clean-up is
 * tested alone, the rest through the form or the file writer.
 */
#include "net/pswincomform.h"
#include "net/smsdropfile.h"
#include "netfixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace tav;

namespace {

class SmsTest : public test::NetTest
{
protected:
    QString dropFile() const { return home.file(QStringLiteral("gateway/alarm.txt")); }
    void startWithDropFile()
    {
        start("PsWinCom_Alarm=" + dropFile().toUtf8() + "\nFirma_Mobil=900 11 222\n");
    }
};

} // namespace

TEST(SmsNumber, SpacesGoOnlyFromShortNumbers)
{
    EXPECT_EQ(smsNumber(QStringLiteral("900 11 222")), QStringLiteral("90011222"));
    EXPECT_EQ(smsNumber(QStringLiteral("+47 900 11 22 3")), QStringLiteral("+4790011223")); // 15 characters
    EXPECT_EQ(smsNumber(QStringLiteral("+47 900 11 22 33")),
              QStringLiteral("+47 900 11 22 33")); // 16 keep theirs
    // Whatever its content, a number is cut to 30 characters.
    EXPECT_EQ(smsNumber(QString(40, u'9')), QString(30, u'9'));
}

TEST_F(SmsTest, SendWritesTheThreeLinesAndAMessageCannotAddALine)
{
    startWithDropFile();
    QDir().mkpath(home.file(QStringLiteral("gateway")));
    // An older message is already in place. The exact comparison at the end shows that the file is
    // replaced and not added to.
    writeFile(dropFile(), "[SENDING]\r\nMelding=gammel melding som er lengre\r\nMottakerNr=1\r\n");

    TPsWinComForm form;
    form.setNumber(QStringLiteral("412 34 567"));
    // Each line break, whether LF or CR LF, must become one space. Otherwise the text after it
    // would stand as a second MottakerNr line and name another receiver.
    form.setMessage(QStringLiteral("Alarm i rom 2\nMottakerNr=99999999\r\nslutt"));
    auto* send = form.findChild<QPushButton*>(QStringLiteral("SendKnapp"));
    ASSERT_NE(send, nullptr);
    send->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(readAll(dropFile()),
              "[SENDING]\r\nMelding=Alarm i rom 2 MottakerNr=99999999 slutt\r\nMottakerNr=41234567\r\n");
}

TEST_F(SmsTest, OwnNumberButtonFillsTheFirmsMobile)
{
    startWithDropFile();
    TPsWinComForm form;
    form.findChild<QPushButton*>(QStringLiteral("EgetNrKnapp"))->click();
    // The number is shown just as the setting has it. Its spaces go only when the message is sent.
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("GsmNummer"))->text(), QStringLiteral("900 11 222"));
}

TEST_F(SmsTest, FileErrorShowsTheErrorWindowWithTheFileName)
{
    // A plain file stands where a folder would be needed, so the path below it cannot be created.
    writeFile(home.file(QStringLiteral("fil")), "en fil, ikke en mappe");
    const QString impossible = home.file(QStringLiteral("fil/alarm.txt"));
    start("LogToFile=1\nPsWinCom_Alarm=" + impossible.toUtf8() + "\n");
    script.ok();
    TPsWinComForm form;
    form.setNumber(QStringLiteral("1"));
    // Called directly because click() gives no result, and the false return is part of what is
    // checked.
    EXPECT_FALSE(form.SendKnappClick());
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().kind, PromptKind::FatalError);
    EXPECT_TRUE(
        logLines().contains(QStringLiteral("FEIL NR.0: Kan ikke sende melding til tekstfil ") + impossible));
}

TEST_F(SmsTest, DefaultDropFileLivesUnderTheUsersFolders)
{
    start();
    // With no PsWinCom_Alarm setting the default path applies. The test makes no PsWinCom folder
    // itself before writing there.
    EXPECT_EQ(smsDropFilePath(), root() + QStringLiteral("PsWinCom/alarm.txt"));
    EXPECT_TRUE(writeSmsDropFile(smsDropFilePath(), QStringLiteral("1"), QStringLiteral("x")));
    EXPECT_EQ(readAll(root() + QStringLiteral("PsWinCom/alarm.txt")),
              "[SENDING]\r\nMelding=x\r\nMottakerNr=1\r\n");
}
