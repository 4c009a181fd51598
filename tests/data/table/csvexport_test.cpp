/*
 * Checks the exported CSV text at two levels. The CsvCells tests call the cell and line functions
 * directly and need no database. CsvExportTest runs on each back end: it fills an hours table,
 * sorts and filters it, writes the view to a file and compares the whole content, then looks at
 * the progress that was reported.
 */
#include "backendfixture.h"

#include "data/csvexport.h"
#include "support/progressrecorder.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tav;
using namespace tav::table;
using tav::test::BackendTest;

namespace {

// A text and the cell it must become.
struct CellCase
{
    QString text;
    QString cell;
};

TEST(CsvCells, TextIsQuotedWhereNeededAndNeverAFormula)
{
    // A semicolon, a double quote or a line break puts the cell in quotes, with inner quotes
    // doubled. A text starting with =, +, - or @ gets an apostrophe first, so a spreadsheet reads
    // it as text. The apostrophe goes inside the quotes: ="a";b becomes '="a";b and then
    // "'=""a"";b".
    const CellCase cases[] = {
        {QStringLiteral("Montasje"), QStringLiteral("Montasje")},
        {QStringLiteral("Rom 1; Rom 2"), QStringLiteral("\"Rom 1; Rom 2\"")},
        {QStringLiteral("14\" skjerm"), QStringLiteral("\"14\"\" skjerm\"")},
        {QStringLiteral("linje 1\nlinje 2"), QStringLiteral("\"linje 1\nlinje 2\"")},
        {QStringLiteral("=SUM(A1:A9)"), QStringLiteral("'=SUM(A1:A9)")},
        {QStringLiteral("+47 900 00 000"), QStringLiteral("'+47 900 00 000")},
        {QStringLiteral("-150,00"), QStringLiteral("'-150,00")},
        {QStringLiteral("@kunde"), QStringLiteral("'@kunde")},
        {QStringLiteral("=\"a\";b"), QStringLiteral("\"'=\"\"a\"\";b\"")},
        {QStringLiteral("æøå ÆØÅ"), QStringLiteral("æøå ÆØÅ")},
        {QString(), QString()},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(csvexport::textCell(c.text), c.cell) << c.text.toStdString();
}

TEST(CsvCells, NumbersHaveADecimalCommaAndNoThousandsSeparator)
{
    // A negative number gets no apostrophe, unlike the text -150,00 in the test above.
    EXPECT_EQ(csvexport::numberCell(-150.0, 2), QStringLiteral("-150,00"));
    EXPECT_EQ(csvexport::numberCell(1234567.5, 2), QStringLiteral("1234567,50"));
    // Without a number of decimals, only those needed are written: 7,5 but 12.
    EXPECT_EQ(csvexport::numberCell(7.5), QStringLiteral("7,5"));
    EXPECT_EQ(csvexport::numberCell(12.0), QStringLiteral("12"));
    // Rounds to zero at two decimals, and the minus sign must go with it.
    EXPECT_EQ(csvexport::numberCell(-0.001, 2), QStringLiteral("0,00"));
    // A number this large is still written out in digits, never with an exponent.
    EXPECT_EQ(csvexport::numberCell(1e20), QStringLiteral("100000000000000000000,000000"));
    // An empty cell keeps its separators, so later cells stay in their columns.
    EXPECT_EQ(csvexport::line({QStringLiteral("a"), QString(), QStringLiteral("b")}),
              QStringLiteral("a;;b\r\n"));
}

class CsvExportTest : public BackendTest
{
};

TEST_P(CsvExportTest, TheViewAsShownWithLabelsInUtf8WithAByteOrderMark)
{
    TableDef def = tav::test::hoursDef();
    // The position must match the order of fields in hoursDef. TIMER is expected with two decimals
    // below, 7,50, where numberCell alone gives 7,5.
    def.fields[3].money = true; // TIMER
    auto t = makeTable(def);
    t->open();
    // Appended out of date order, so that the file shows whether the index was followed; the third
    // record is there for the filter to leave out.
    const struct
    {
        int day;
        const char* initials;
        const char* text;
        double hours;
    } records[] = {
        {3, "KL", "Kabling; 2. etasje", -150.0},
        {2, "PÅ", "=1+1", 7.5},
        {4, "KL", "utenfor", 1.0},
    };
    for (const auto& r : records) {
        t->append();
        t->setValue(QStringLiteral("DATO"), QDateTime(QDate(2011, 5, r.day), QTime(0, 0)));
        t->setValue(QStringLiteral("INITIALER"), QString::fromUtf8(r.initials));
        t->setValue(QStringLiteral("TEKST"), QString::fromUtf8(r.text));
        t->setValue(QStringLiteral("TIMER"), r.hours);
        t->setValue(QStringLiteral("AVLEST"), r.day == 2);
        t->post();
    }
    t->setIndexName(QStringLiteral("DATO"));
    t->setFilter(QStringLiteral("TEKST<>'utenfor'"));
    t->setFiltered(true);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("timer.csv"));
    test::ProgressRecorder progress;
    QString error;
    // Each pair is a field name and its heading. Five of the nine fields are exported, in the
    // order given here.
    ASSERT_TRUE(csvexport::writeView(*t,
                                     {{QStringLiteral("DATO"), QStringLiteral("dato")},
                                      {QStringLiteral("INITIALER"), QStringLiteral("initialer")},
                                      {QStringLiteral("TEKST"), QStringLiteral("tekst")},
                                      {QStringLiteral("TIMER"), QStringLiteral("timer")},
                                      {QStringLiteral("AVLEST"), QStringLiteral("avlest")}},
                                     path, progress, &error))
        << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.remove();
    // The byte order mark takes three bytes, which mid(3) drops before the text is compared.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    // The words for true and false come from the field itself, so the test does not depend on
    // their wording.
    const QString avlest = t->field(QStringLiteral("AVLEST")).displayTextOf(true);
    const QString ikkeAvlest = t->field(QStringLiteral("AVLEST")).displayTextOf(false);
    // The day 2 record comes first although it was appended second. Its text =1+1 gets an
    // apostrophe, while the hours -150,00 stay a plain number.
    EXPECT_EQ(text, QStringLiteral("dato;initialer;tekst;timer;avlest\r\n") +
                        QStringLiteral("02.05.2011;PÅ;'=1+1;7,50;") + avlest + QStringLiteral("\r\n") +
                        QStringLiteral("03.05.2011;KL;\"Kabling; 2. etasje\";-150,00;") + ikkeAvlest +
                        QStringLiteral("\r\n"));
    // The progress must reach 100, and its last recorded event must be the end.
    const QStringList shown = progress.window(QStringLiteral("Eksport til regneark"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("end"));
    EXPECT_TRUE(shown.contains(QStringLiteral("value 100")));
}

TAV_BACKEND_TESTS(CsvExportTest);

} // namespace
