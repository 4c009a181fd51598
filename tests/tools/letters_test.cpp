#include "support/appfixture.h"
#include "tools/letterfiles.h"
#include "tools/letterhead.h"
#include "tools/letterprint.h"
#include "tools/systemfacts.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace tav::test {
namespace {

class LetterTest : public AppTest
{
protected:
    LetterTest()
    {
        startWith("Firma_Navn=Kraft og Lys AS\nFirma_GateAdresse=Storgata 5\nFirma_PostNr=7013\n"
                  "Firma_PostSted=Trondheim\nFirma_Telefon=73 00 00 00\nFirma_OrgNr=912 345 678\n"
                  "Skriver_VenstreMarg=25\nSkriver_HoyreMarg=15\nSkriver_ToppMarg=20\nSkriver_BunnMarg=20\n");
    }
    // The company register hands over name, postal address, street address, post code and place, contact.
    static tools::LetterRecipient fixtureCompany()
    {
        return tools::LetterRecipient::fromLines({u"Bygg & Rør Ærlig AS"_s, u"Postboks 12"_s,
                                                  u"Øvre Ålgate 3 <bak>"_s, u"5003 Bergen"_s, u"Åse Øyen"_s});
    }
    static QStringList textLines(const QTextDocument& d) { return d.toPlainText().split(u'\n'); }
};

TEST_F(LetterTest, LetterHeadCarriesTheCompanyAndTheFirmAsTyped)
{
    QTextDocument letter;
    letter.setHtml(letterHeadHtml(fixtureCompany(), tools::FirmDetails::fromSettings(), QDate(2026, 3, 5)));
    const QStringList lines = textLines(letter);
    for (const QString& expected :
         {u"Kraft og Lys AS"_s, u"Storgata 5"_s, u"7013 Trondheim"_s, u"Telefon: 73 00 00 00"_s,
          u"Org.nr: 912 345 678"_s, u"Bygg & Rør Ærlig AS"_s, u"Att.: Åse Øyen"_s, u"Postboks 12"_s,
          u"Øvre Ålgate 3 <bak>"_s, u"5003 Bergen"_s, u"Trondheim, 5. mars 2026"_s})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n"
                                              << letter.toPlainText().toStdString();
    // The recipient stands in its order under the head; nothing empty is left between its lines.
    const qsizetype name = lines.indexOf(u"Bygg & Rør Ærlig AS"_s);
    EXPECT_EQ(lines.mid(name, 5),
              (QStringList{u"Bygg & Rør Ærlig AS"_s, u"Att.: Åse Øyen"_s, u"Postboks 12"_s,
                           u"Øvre Ålgate 3 <bak>"_s, u"5003 Bergen"_s}));
    EXPECT_FALSE(lines.contains(u"E-post: "_s)); // an empty setting leaves out its label too
    EXPECT_EQ(tools::letterDate(QDate(2026, 12, 22)), u"22. desember 2026"_s);
}

TEST_F(LetterTest, LetterSavedAndReopenedKeepsTextAndLooks)
{
    QTextDocument letter;
    letter.setHtml(letterHeadHtml(fixtureCompany(), tools::FirmDetails::fromSettings(), QDate(2026, 3, 5)));
    QTextCursor cursor(&letter);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"Tilbud på elektroarbeid – æøå ÆØÅ"_s, bold);

    const QString folder = tools::letterFolder();
    EXPECT_TRUE(folder.startsWith(settings().appDataRoot())) << folder.toStdString();
    const QString name =
        tools::suggestedLetterName(u"Bygg & Rør / Øst: \"AS\""_s, QDate(2026, 3, 5), u".html"_s);
    EXPECT_EQ(name, u"Brev til Bygg & Rør _ Øst_ _AS_ 2026-03-05.html"_s); // no folder separator stays
    const QString path = folder + name;
    QString error;
    ASSERT_TRUE(tools::saveLetterHtml(letter, path, &error)) << error.toStdString();
    // Written through a temporary file that is renamed: nothing else is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{name});

    QTextDocument reopened;
    ASSERT_TRUE(tools::openLetterHtml(reopened, path, &error)) << error.toStdString();
    EXPECT_EQ(reopened.toPlainText(), letter.toPlainText());
    const QTextBlock last = reopened.lastBlock();
    ASSERT_TRUE(last.begin() != last.end());
    EXPECT_EQ(last.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // A letter that cannot be written reports why and leaves the saved one as it was.
    const QByteArray before = readAll(path);
    EXPECT_FALSE(tools::saveLetterHtml(reopened, folder + u"mangler/brev.html"_s, &error));
    EXPECT_TRUE(error.startsWith(u"Kan ikke opprette filen"_s)) << error.toStdString();
    EXPECT_FALSE(tools::openLetterHtml(reopened, folder + u"finnes-ikke.html"_s, &error));
    EXPECT_EQ(reopened.toPlainText(), letter.toPlainText());
    EXPECT_EQ(readAll(path), before);
}

TEST_F(LetterTest, OdfExportIsAnOpenDocumentText)
{
    QTextDocument letter;
    letter.setHtml(letterHeadHtml(fixtureCompany(), tools::FirmDetails::fromSettings(), QDate(2026, 3, 5)));
    const QString path = home.file(u"brev.odt"_s);
    QString error;
    ASSERT_TRUE(tools::exportLetterOdf(letter, path, &error)) << error.toStdString();
    const QByteArray bytes = readAll(path);
    // An ODF package: a zip whose first member names the document type uncompressed.
    EXPECT_TRUE(bytes.startsWith("PK"));
    EXPECT_TRUE(bytes.contains("application/vnd.oasis.opendocument.text"));
}

// The letter's sheet is the print engine's: A4 with its margins, so the editor can break lines at the
// printed column's width.
TEST_F(LetterTest, PageFollowsThePrintSettingsAndThePdfHasItsSheets)
{
    const QPageLayout layout = tools::letterPageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(25, 20, 15, 20));
    EXPECT_NEAR(tools::letterTextWidth(254), 1700, 5); // 170 mm at 10 pixels a millimetre
    settings().writeString(u"Skriver_OrienteringBrev"_s, u"1"_s);
    EXPECT_EQ(tools::letterPageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(tools::letterTextWidth(254), 2570, 5);
    settings().writeString(u"Skriver_OrienteringBrev"_s, u"0"_s);

    QTextDocument letter;
    letter.setHtml(letterHeadHtml(fixtureCompany(), tools::FirmDetails::fromSettings(), QDate(2026, 3, 5)));
    QTextCursor cursor(&letter);
    cursor.movePosition(QTextCursor::End);
    for (int i = 0; i < 80; ++i)
        cursor.insertText(u"Linje "_s + QString::number(i) + u" med æøå\n"_s);
    const QString path = home.file(u"brev.pdf"_s);
    QString error;
    ASSERT_TRUE(tools::writeLetterPdf(letter, path, u"Brev"_s, &error)) << error.toStdString();
    const QByteArray pdf = readAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // Every sheet is A4 (595 x 842 points), and 80 lines under the head need more than one.
    const QString text = QString::fromLatin1(pdf);
    const auto boxes =
        QRegularExpression(u"/MediaBox \\[0 0 595(\\.\\d+)? 84[12](\\.\\d+)?\\]"_s).globalMatch(text);
    int sheets = 0;
    for (auto it = boxes; it.hasNext(); it.next())
        ++sheets;
    EXPECT_GE(sheets, 2);
    EXPECT_EQ(text.count(QRegularExpression(u"/Type /Page\\b(?!s)"_s)), sheets);
}

TEST(SystemFacts, ServerIsShownWithoutItsPassword)
{
    EXPECT_EQ(tools::shownServer(u"host='db.firma.no' port=5432 user='ola' dbname='tavlorinken' "
                                 u"password='hemmelig \\'ord'"_s),
              u"db.firma.no:5432, database tavlorinken, bruker ola"_s);
    EXPECT_EQ(tools::shownServer(u"host=127.0.0.1 port=56432 user=tav dbname=x"_s),
              u"127.0.0.1:56432, database x, bruker tav"_s);
    EXPECT_EQ(tools::byteText(412), u"412 byte"_s);
    EXPECT_EQ(tools::byteText(-1), QString());
}

} // namespace
} // namespace tav::test
