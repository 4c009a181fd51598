/*
 * Drives the settings dialog through its named child widgets and checks what ends up in the
 * settings file. A test starts with startWith, which puts a known file in place, then builds a
 * TOppsettDialog that loads it, changes some controls and saves through Skriv or OkKnappClick.
 * Results are read back through stored(), which starts the settings again so that memory cannot
 * hide a value that was not written. Prompts are answered from a script, and the answers must be
 * queued before the call that raises them. Printers and file transfers are supplied by the tests,
 * so neither a printer nor a server is needed.
 */
#include "data/rules/publicholidays.h"
#include "net/ftptransfer.h"
#include "print/pdfdestination.h"
#include "settings/oppsettdialog.h"
#include "settings/settingrows.h"
#include "support/appfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace tav {
namespace {

// A settings file as a firm keeps it: comments, keys in other letter cases, one key of every form.
const QByteArray kFixture = "; Tavlorinken, set up by hand\n"
                            "Firma_Navn=Elektro Øst AS\n"
                            "Firma_PostNr=0150\n"
                            "Brukernavn=KARI\n"
                            "Avdeling3=Service\n"
                            "Arbeid_Timekonto3=5010\n"
                            "Arbeid_Sykelønnskonto=5900\n"
                            "Arbeid_ArbeidstidStart=07:00\n"
                            "Arbeid_ArbeidsTidSlutt=15:00\n"
                            "Arbeid_PauseTid1=11:30\n"
                            "Arbeid_PauseLengd1=30\n"
                            "Arbeid_Timepris=650,50\n"
                            "Arbeid_KmSumBil=4,03\n"
                            "Arbeid_BorteProsent=JA\n"
                            "Arbeid_Bortetillegg=15\n"
                            "Arbeid_Feriepenger=12\n"
                            "Arbeid_Arbeidsgiveravgift=14,1\n"
                            "# accounts\n"
                            "PosteringKontoBank=1920\n"
                            "Satser_MVA=25\n"
                            "FakturaDager=14 dager\n"
                            "FakturaTekst1=Takk for handelen\n"
                            "SpørEtterGebyr=1\n"
                            "Skriver_ToppMarg=10\n"
                            "Girojustering=-3\n"
                            "RotatedView=1\n"
                            "Skriver_HeaderFont=DejaVu Sans\n"
                            "FirmaDef2=Grossist\n"
                            "Tekstbehandling=/usr/bin/libreoffice\n"
                            "Database_Timer_Mappe=Tavlorinken\n"
                            "Database_Timer_Åpnes=1\n"
                            "Net_Alias=Tavlorinken\n"
                            "Net_Firmarolle=elektro_ost\n"
                            "DataBase_AutoLukk=1\n"
                            "DataBase_AutoTimerSekund=300\n"
                            "Bekreft_Slett=Ja\n"
                            "Varer_databaseTekst_2=Varer2\n"
                            "PDF-mappe=/tmp/pdf\n"
                            "HTML_HomePage=https://intranett.example\n"
                            "ConfigServer=cfg.example:2121\n"
                            "ConfigID=oppsett\n"
                            "ConfigBruker=1\n"
                            "MailAtFax=Ja\n";

// A print destination with a fixed list of printer names, so a test knows which name sits at which
// index. It is installed by pointer and stays owned by the test, which must uninstall it before
// the object goes out of scope.
class PrinterList final : public PdfDestination
{
public:
    explicit PrinterList(QStringList names)
        : PdfDestination(QDir::temp().filePath(u"tav-settings.pdf"_s)), m_names(names)
    {}
    QStringList printerNames() const override { return m_names; }

private:
    QStringList m_names;
};

class OppsettDialogTest : public test::AppTest
{
protected:
    // Finds a control by its object name, which is the settings key or, for the text lists, the
    // file name. The class takes part in the search, so a check box asked for as a QLineEdit is
    // not found. The check is an EXPECT because gtest's ASSERT cannot be used in a function that
    // returns a value.
    template <class W = QLineEdit> W* control(TOppsettDialog& d, const QString& name)
    {
        W* w = d.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Returns the value a fresh start of the program would see. The reloaded settings stay in
    // place afterwards, so a test calls this for its first key and can then ask settings()
    // directly for the others.
    QString stored(const QString& key)
    {
        settings().reset(); // read back what reached the disk
        settings().startUp({}, u"/opt/tav/bin/tavlorinken"_s);
        return settings().readString(key);
    }
    QString iniPath() const { return work() + u"/KVADRELO.INI"_s; }
};

// Loads one key of each form, saves without touching a control, and expects each value back as it
// was typed in the file, along with the comment lines.
TEST_F(OppsettDialogTest, EveryFormRoundTripsAndCommentsStay)
{
    startWith(kFixture);
    TOppsettDialog dialog;
    EXPECT_EQ(control(dialog, u"Firma_Navn"_s)->text(), u"Elektro Øst AS"_s);
    // The fixture spells this key Arbeid_ArbeidsTidSlutt. Finding its value here shows that keys
    // are matched without regard to letter case.
    EXPECT_EQ(control(dialog, u"Arbeid_ArbeidstidSlutt"_s)->text(), u"15:00"_s);
    EXPECT_EQ(control<QSpinBox>(dialog, u"Arbeid_PauseLengd1"_s)->value(), 30);
    EXPECT_TRUE(control<QRadioButton>(dialog, u"Arbeid_BorteProsent"_s)->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, u"FakturaDager"_s)->currentText(), u"14 dager"_s);
    EXPECT_TRUE(control<QCheckBox>(dialog, u"SpørEtterGebyr"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, u"RotatedView"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, u"Bekreft_Slett"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, u"LagreNyPost"_s)->isChecked()); // absent: ticked
    EXPECT_EQ(control(dialog, u"Net_Alias"_s)->text(), u"Tavlorinken"_s);
    // The fixture has no folder for documents, so the field shows the default below root(). Saving
    // stores that path under the key MineDokumenter, as checked further down.
    EXPECT_EQ(control(dialog, u"data\\docs"_s)->text(), root() + u"data/docs/"_s);

    ASSERT_TRUE(dialog.Skriv());
    EXPECT_TRUE(dialog.saved());
    const QByteArray file = readAll(iniPath());
    EXPECT_TRUE(file.contains("; Tavlorinken, set up by hand\n"));
    EXPECT_TRUE(file.contains("# accounts\n"));
    const QList<QByteArray> lines = kFixture.split('\n');
    // Walks the fixture itself, so a line added there is covered without further code. Comment
    // lines and the empty piece after the last newline hold no equals sign and are skipped.
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = QString::fromUtf8(line.left(eq));
        EXPECT_EQ(stored(key), QString::fromUtf8(line.mid(eq + 1))) << key.toStdString();
    }
    // The box was shown ticked because the key is absent. Saving it untouched must not turn that
    // default into a stored value.
    EXPECT_FALSE(settings().hasKey(u"LagreNyPost"_s));
    EXPECT_EQ(settings().readString(u"MineDokumenter"_s), root() + u"data/docs/"_s);
    EXPECT_EQ(settings().readString(u"Skriver_ToppMarg"_s), u"10"_s);
    EXPECT_EQ(settings().readString(u"Skriver_BunnMarg"_s), u"25"_s); // absent: its default
}

// Covers what a clock field can hold while it is being filled in: digits without a colon, a space
// for the leading zero, and a field with only the colon left, which counts as empty. 730 is read
// from the right, as 7 and 30, and becomes 07:30.
TEST_F(OppsettDialogTest, ClockTimesAreStoredZeroPaddedOrEmpty)
{
    startWith("Arbeid_ArbeidstidStart=07:00\n");
    TOppsettDialog dialog;
    control(dialog, u"Arbeid_PauseTid1"_s)->setText(u"1130"_s);
    control(dialog, u"Arbeid_PauseTid2"_s)->setText(u" 7:30"_s);
    control(dialog, u"Arbeid_PauseTid3"_s)->setText(u"  :  "_s);
    control(dialog, u"Arbeid_ArbeidstidSlutt"_s)->setText(u"730"_s);
    ASSERT_TRUE(dialog.Skriv());
    EXPECT_EQ(stored(u"Arbeid_PauseTid1"_s), u"11:30"_s);
    EXPECT_EQ(settings().readString(u"Arbeid_PauseTid2"_s), u"07:30"_s);
    EXPECT_EQ(settings().readString(u"Arbeid_PauseTid3"_s), QString());
    EXPECT_EQ(settings().readString(u"Arbeid_ArbeidsTidSlutt"_s), u"07:30"_s);
}

// One refused field must stop the whole save. Each round pairs a key with a text its field cannot
// accept; in the holiday list 24.12 is fine, but 31.04 is no date, and that refuses the list as a
// whole.
TEST_F(OppsettDialogTest, BadClockOrRateIsShownAndNothingIsWritten)
{
    for (const auto& [key, typed] :
         {std::pair{u"Arbeid_PauseTid1"_s, u"25:00"_s}, std::pair{u"Arbeid_Timepris"_s, u"650 kr"_s},
          std::pair{u"Satser_MVA"_s, u"25 %"_s}, std::pair{u"Helligdager_Ekstra"_s, u"24.12; 31.04"_s}}) {
        startWith("Arbeid_ArbeidstidStart=07:00\nFirma_Navn=Gammel\n");
        TOppsettDialog dialog;
        bool closed = false;
        // A dialog that closes emits finished, so the flag tells whether OK closed it in spite of
        // the error.
        QObject::connect(&dialog, &QDialog::finished, [&closed] { closed = true; });
        // This change is valid in itself. That the old name is still on disk afterwards shows that
        // the fields are checked before the first one is written.
        control(dialog, u"Firma_Navn"_s)->setText(u"Ny"_s);
        control(dialog, key)->setText(typed);
        // The error box opens inside OkKnappClick, so its answer has to be waiting before the
        // click.
        script.ok();
        dialog.OkKnappClick();
        ASSERT_EQ(script.asked().size(), 1);
        EXPECT_TRUE(script.asked().last().texts.join(u' ').contains(typed)) << key.toStdString();
        EXPECT_FALSE(closed);
        EXPECT_FALSE(dialog.saved());
        // The dialog turns to the tab that holds the refused field: index 3 for the VAT rate,
        // index 2 for the three others.
        EXPECT_EQ(dialog.tabs()->currentIndex(), key == u"Satser_MVA"_s ? 3 : 2);
        EXPECT_EQ(stored(u"Firma_Navn"_s), u"Gammel"_s);
        EXPECT_FALSE(settings().hasKey(key));
        settings().reset();
        // The prompts pile up across the rounds, and each round expects exactly one. The script
        // hands the list out as const, hence the cast.
        const_cast<QList<PromptRequest>&>(script.asked()).clear();
    }
}

// Extra holidays may be separated by semicolons or spaces. They are stored with semicolons alone
// and two-digit days and months, so 1.5.2030 becomes 01.05.2030, while a date typed without a year
// stays without one.
TEST_F(OppsettDialogTest, HolidaySettingsAreStoredWholeAndUsedAtOnce)
{
    startWith("Arbeid_ArbeidstidStart=07:00\n");
    TOppsettDialog dialog;
    control<QCheckBox>(dialog, u"Helligdager_SomSondag"_s)->setChecked(true);
    control(dialog, u"Helligdager_Ekstra"_s)->setText(u"24.12; 31.12 1.5.2030"_s);
    dialog.OkKnappClick();
    EXPECT_TRUE(dialog.saved());
    // These two checks come before stored() restarts the settings, so they show what the OK click
    // itself put into force.
    EXPECT_TRUE(rules::holidaySettings().holidaysAsSunday);
    EXPECT_EQ(rules::holidaySettings().extraDays.size(), 3);
    EXPECT_EQ(stored(u"Helligdager_Ekstra"_s), u"24.12;31.12;01.05.2030"_s);
    // The holiday rules are shared by the whole process. Without this reset, later tests would
    // calculate with the extra days set here.
    rules::holidaySettings() = {};
}

// An absent key has a default on screen: Bekreft_Slett unticked, LagreNyPost ticked. The first
// dialog saves without a change and must leave the keys absent; the second moves both boxes away
// from their defaults, and only then are Ja and Nei written.
TEST_F(OppsettDialogTest, UntouchedConfirmationBoxesAreNotWritten)
{
    startWith("Arbeid_ArbeidstidStart=07:00\n");
    {
        TOppsettDialog dialog;
        EXPECT_FALSE(control<QCheckBox>(dialog, u"Bekreft_Slett"_s)->isChecked());
        dialog.OkKnappClick();
        EXPECT_TRUE(dialog.saved());
    }
    EXPECT_EQ(stored(u"Bekreft_Slett"_s), QString());
    // The empty string above would also come from a key stored with no value, so the key itself is
    // checked as well.
    EXPECT_FALSE(settings().hasKey(u"Bekreft_Slett"_s));
    EXPECT_FALSE(settings().hasKey(u"LagreNyPost"_s));
    EXPECT_FALSE(settings().hasKey(u"MailAtFax"_s));

    TOppsettDialog dialog;
    control<QCheckBox>(dialog, u"Bekreft_Slett"_s)->setChecked(true);
    control<QCheckBox>(dialog, u"LagreNyPost"_s)->setChecked(false);
    dialog.OkKnappClick();
    EXPECT_EQ(stored(u"Bekreft_Slett"_s), u"Ja"_s);
    EXPECT_EQ(settings().readString(u"LagreNyPost"_s), u"Nei"_s);
}

// With no working time stored, closing the dialog asks whether to enter it now. Yes keeps the
// dialog open on the tab with the working time, No lets it close.
TEST_F(OppsettDialogTest, ClosingWithoutWorkingTimeAsksAndYesKeepsTheDialog)
{
    startWith("Firma_Navn=Ny firma\n");
    TOppsettDialog dialog;
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, [&finished] { ++finished; });
    // The answers are used in order: Yes by the first reject, No by the second.
    script.yes().no();
    dialog.reject();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(dialog.tabs()->currentIndex(), 2);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().texts.join(u' '), u"Arbeidstid er ikke innlagt, legge det inn nå ?"_s);
    dialog.reject();
    EXPECT_EQ(finished, 1);

    // Stored once: no question, and the first-start checks count it as entered.
    TOppsettDialog again;
    control(again, u"Arbeid_ArbeidstidStart"_s)->setText(u"7:00"_s);
    again.OkKnappClick();
    // Still the two questions of the first dialog; the second one, saved with a start time, added
    // none.
    EXPECT_EQ(script.asked().size(), 2);
    EXPECT_TRUE(again.saved());
}

// The text lists are read as Windows-1252 with CRLF line ends and saved as UTF-8 with plain
// newlines. A list that could not be read is locked, so that saving does not replace it with an
// empty one.
TEST_F(OppsettDialogTest, Windows1252ListsComeBackWithTheirLettersAndFailedListsStay)
{
    startWith("Arbeid_ArbeidstidStart=07:00\n");
    const QString folder = settings().settingsFolder();
    // The bytes e6, d8 and e5 are æ, Ø and å in Windows-1252. A hex escape runs on for as long as
    // hex digits follow, so a new word whose next letter is a to f needs its string literal split
    // there.
    writeFile(folder + u"FIRMA.TXB"_s, "B\xe6rum\r\n\xd8stfold\r\nGr\xe5kallen\r\n");
    ASSERT_TRUE(QDir().mkpath(folder + u"tavlorinken.TXT"_s)); // cannot be read as a file
    // The lists are loaded in the constructor, so the answer to the error must be queued before
    // the dialog is built.
    script.ok();
    TOppsettDialog dialog;
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().texts.first(), u"Feil under åpning av filen med standardtekster."_s);
    EXPECT_EQ(control<QPlainTextEdit>(dialog, u"FIRMA.TXB"_s)->toPlainText(), u"Bærum\nØstfold\nGråkallen"_s);
    EXPECT_TRUE(control<QPlainTextEdit>(dialog, u"tavlorinken.TXT"_s)->isReadOnly());
    control<QPlainTextEdit>(dialog, u"FIRMA.TXL"_s)->setPlainText(u"Hentes\nPosten"_s);
    ASSERT_TRUE(dialog.Skriv());
    EXPECT_EQ(readAll(folder + u"FIRMA.TXB"_s), u"Bærum\nØstfold\nGråkallen\n"_s.toUtf8());
    EXPECT_EQ(readAll(folder + u"FIRMA.TXL"_s), "Hentes\nPosten\n");
    EXPECT_TRUE(QFileInfo(folder + u"tavlorinken.TXT"_s).isDir());
    // A list that was never filled in may be missing or empty after saving, but must not have
    // gained any text.
    EXPECT_FALSE(QFileInfo::exists(folder + u"FIRMA.TXP"_s) && QFileInfo(folder + u"FIRMA.TXP"_s).size() > 0);
}

// A printer is stored as an index together with a name. The name decides whether the stored
// printer still exists, since an index alone may point to another printer once the list has
// changed.
TEST_F(OppsettDialogTest, PrintersAreKeptByNameAndAMissingOneFallsBackToTheDefault)
{
    PrinterList printers({u"Kontor"_s, u"Lager"_s});
    setPrintDestination(&printers);
    // Index 1 does exist, but it is Lager. The stored name Verksted is not in the list, so the
    // letter printer counts as missing.
    startWith("Arbeid_ArbeidstidStart=07:00\nSkriver_IndexBrev=1\nSkriver_NavnBrev=Verksted\n");
    {
        TOppsettDialog dialog;
        // No index stored: the first printer, not the default one.
        EXPECT_EQ(control<QComboBox>(dialog, u"Skriver_Index"_s)->currentText(), u"Kontor"_s);
        EXPECT_FALSE(control<QCheckBox>(dialog, u"Skriver_IndexStandard"_s)->isChecked());
        // The letter printer is gone: the default is ticked, and the dialog says why.
        EXPECT_TRUE(control<QCheckBox>(dialog, u"Skriver_IndexBrevStandard"_s)->isChecked());
        // The note beside the choice names the printer that was not found.
        EXPECT_TRUE(control<QLabel>(dialog, u"Skriver_IndexBrevMerknad"_s)->text().contains(u"Verksted"_s));
        control<QComboBox>(dialog, u"Skriver_Index"_s)->setCurrentIndex(1);
        ASSERT_TRUE(dialog.Skriv());
    }
    EXPECT_EQ(stored(u"Skriver_Index"_s), u"1"_s);
    EXPECT_EQ(settings().readString(u"Skriver_Navn"_s), u"Lager"_s);
    // The user did not touch the letter printer, so its stored index and name survive the save,
    // even though the dialog showed the default for it.
    EXPECT_EQ(settings().readString(u"Skriver_IndexBrev"_s), u"1"_s);
    EXPECT_EQ(settings().readString(u"Skriver_NavnBrev"_s), u"Verksted"_s);

    TOppsettDialog dialog;
    // Ticking the default clears the selection in the list, and the combo box's index of -1 is
    // what gets stored for the default printer.
    control<QCheckBox>(dialog, u"Skriver_IndexStandard"_s)->setChecked(true);
    EXPECT_EQ(control<QComboBox>(dialog, u"Skriver_Index"_s)->currentIndex(), -1);
    ASSERT_TRUE(dialog.Skriv());
    EXPECT_EQ(stored(u"Skriver_Index"_s), u"-1"_s);
    // The installed pointer refers to a local object of this test, so it must be cleared before
    // the test returns.
    setPrintDestination(nullptr);
}

// The fetcher of the tests: the settings file as this machine has it, with one line changed.
FileFetcher serverWith(const QString& key, const QString& value, int* calls)
{
    // The key and value are copied into the function, but the counter is reached through the
    // caller's pointer and must live as long as the fetcher can be called.
    return [key, value, calls](const FtpServer& server, const QString& localPath) {
        ++*calls;
        // The fixture holds cfg.example:2121 in one key, so these checks also prove that host and
        // port are split at the colon.
        EXPECT_EQ(server.host, u"cfg.example"_s);
        EXPECT_EQ(server.port, 2121);
        // The user's own file is reported as absent on the server. The fetch carries on with the
        // settings file alone.
        if (!localPath.endsWith(u"KVADRELO.INI"_s))
            return int(FtpRemoteFileMissing);
        QFile in(settings().settingsFilePath());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // The newline in front ties the match to the start of a line. Only a key whose present
        // value is /usr/bin/libreoffice is changed; with another key the file would come back as
        // it was.
        bytes.replace("\n" + key.toUtf8() + "=/usr/bin/libreoffice\n",
                      "\n" + key.toUtf8() + "=" + value.toUtf8() + "\n");
        QFile out(localPath);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return int(FtpOk);
    };
}

// A fetched program path is put before the user as old and new value. No leaves both the field and
// the settings alone, and Yes changes the field and the file on disk.
TEST_F(OppsettDialogTest, FetchedProgramPathIsShownAndAppliedOnlyOnYes)
{
    startWith(kFixture);
    int calls = 0;
    TOppsettDialog dialog;
    dialog.setTransfers(serverWith(u"Tekstbehandling"_s, u"/tmp/annet"_s, &calls), {});
    script.no();
    dialog.HentFraServerClick();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked().first().texts.join(u'\n').contains(
        u"Tekstbehandling: /usr/bin/libreoffice -> /tmp/annet"_s));
    EXPECT_EQ(control(dialog, u"Tekstbehandling"_s)->text(), u"/usr/bin/libreoffice"_s);
    EXPECT_EQ(settings().readString(u"Tekstbehandling"_s), u"/usr/bin/libreoffice"_s);

    script.yes();
    dialog.HentFraServerClick();
    EXPECT_EQ(calls, 4); // the settings file and the user's file, twice
    EXPECT_EQ(control(dialog, u"Tekstbehandling"_s)->text(), u"/tmp/annet"_s);
    EXPECT_EQ(stored(u"Tekstbehandling"_s), u"/tmp/annet"_s);
}

TEST_F(OppsettDialogTest, FailedFetchKeepsTheLocalFile)
{
    startWith(kFixture);
    TOppsettDialog dialog;
    // Saving can add keys that were absent, such as the default margin. Doing it first means the
    // comparison below shows only what the failed fetch does.
    ASSERT_TRUE(dialog.Skriv());
    const QByteArray before = readAll(iniPath());
    dialog.setTransfers([](const FtpServer&, const QString&) { return int(FtpFetchConnectFailed); }, {});
    script.ok();
    dialog.HentFraServerClick();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().kind, PromptKind::Error);
    EXPECT_EQ(readAll(iniPath()), before);
    EXPECT_EQ(control(dialog, u"Firma_Navn"_s)->text(), u"Elektro Øst AS"_s);
}

TEST_F(OppsettDialogTest, SendUploadsTheSettingsFileAndTheUsersFile)
{
    startWith(kFixture);
    // Gives the user a file of their own with one key in it, so that there is a second file to
    // send.
    settings().openUserFile();
    settings().writeString(u"Net_Bruker"_s, u"kari"_s);
    settings().closeUserFile();
    TOppsettDialog dialog;
    QStringList sent;
    dialog.setTransfers({}, [&sent](const FtpServer& server, const QString& path) {
        // The user name for the transfer comes from ConfigID in the fixture.
        EXPECT_EQ(server.user, u"oppsett"_s);
        EXPECT_EQ(server.password, u"anonymous"_s);
        sent << QFileInfo(path).fileName();
        return int(FtpOk);
    });
    script.ok();
    dialog.SendTilServerClick();
    // Comparing whole lists fixes the order too: the settings file goes first, then the user's
    // file.
    EXPECT_EQ(sent, (QStringList{u"KVADRELO.INI"_s, QFileInfo(settings().userFilePath()).fileName()}));
    EXPECT_TRUE(control<QCheckBox>(dialog, u"TaMedHosts"_s)->isVisible() ||
                !control<QCheckBox>(dialog, u"TaMedHosts"_s)->isEnabled());
}

// A key shown twice would be written twice on "O&k", the last control winning unseen.
TEST_F(OppsettDialogTest, EveryTableRowHasOneControlOfItsOwnKey)
{
    startWith(kFixture);
    TOppsettDialog dialog;
    for (const SettingRow& row : settingRows()) {
        // Searching for plain QWidget counts controls of every class, so a key shown once as a
        // field and once as a check box is caught as well.
        const QList<QWidget*> controls = dialog.findChildren<QWidget*>(row.key);
        EXPECT_EQ(controls.size(), 1) << row.key.toStdString();
        // The caption is compared only when a control was found, since first() may not be called
        // on an empty list.
        if (isCheckForm(row.form) && !controls.isEmpty()) {
            EXPECT_EQ(qobject_cast<QCheckBox*>(controls.first())->text(), row.caption)
                << row.key.toStdString();
        }
    }
}

// Every tab at the two screen sizes the firm's PCs have. TAV_SCREENSHOT_DIR keeps the pictures.
TEST_F(OppsettDialogTest, EveryTabFitsTheSmallScreens)
{
    startWith(kFixture);
    TOppsettDialog dialog;
    const QString folder = qEnvironmentVariable("TAV_SCREENSHOT_DIR");
    for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        dialog.resize(size.width(), size.height() - 40); // the panel of the desktop
        dialog.show();
        for (int i = 0; i < dialog.tabs()->count(); ++i) {
            dialog.tabs()->setCurrentIndex(i);
            // The tab must be made current first, so that the size asked for belongs to the dialog
            // with this tab open.
            const QSize needed = dialog.minimumSizeHint();
            // Both rounds are held to the smaller screen: 1024 wide, and 768 less the 40 of the
            // panel, 728 high.
            EXPECT_LE(needed.width(), 1024) << dialog.tabs()->tabText(i).toStdString();
            EXPECT_LE(needed.height(), 728) << dialog.tabs()->tabText(i).toStdString();
            if (!folder.isEmpty())
                dialog.grab().save(
                    u"%1/oppsett-%2-%3x%4.png"_s.arg(folder).arg(i).arg(size.width()).arg(size.height()));
        }
    }
}

} // namespace
} // namespace tav
