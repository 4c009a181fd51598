/*
 * Drives the account windows as a user would, by clicking their buttons and filling their edits,
 * then reads the results back from the widgets, the tables, the clipboard or a PDF. Answers to
 * prompts are queued in script before the click that raises them, because the prompt is answered
 * while the click is still running; search dialogs are answered by a function given to
 * setDialogRunner. The print destination, the dialog runner and two of the windows are shared
 * state that outlives a single call, so PdfPrinter and TearDown put them back.
 */
#include "bookkeepingfixture.h"

#include "bookkeeping/kontoform.h"
#include "bookkeeping/kontosaldoform.h"
#include "bookkeeping/posteringdataform.h"
#include "bookkeeping/posteringliste.h"
#include "bookkeeping/resultatdialog.h"
#include "print/pdfdestination.h"
#include "print/recordeddocument.h"
#include "widgets/dialogrunner.h"
#include "widgets/letform.h"
#include "widgets/tablegrid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;

namespace {

// Prints into a PDF file without asking, and keeps the text lines it was sent.
class PdfPrinter final : public PdfDestination
{
public:
    // Registers itself as the print destination for its own lifetime, so it must be created before
    // the print button is clicked. The destructor leaves no destination set.
    explicit PdfPrinter(const QString& path) : PdfDestination(path, 300) { setPrintDestination(this); }
    ~PdfPrinter() override { setPrintDestination(nullptr); }
    bool print(const RecordedDocument& document, const QString& title) override
    {
        // Starts afresh at each print, so texts holds the latest document and a second printing
        // can be checked by itself.
        texts.clear();
        for (int page = 0; page < document.pageCount(); ++page) {
            for (const PaintOp& op : document.page(page)) {
                if (op.kind == PaintOp::Kind::Text)
                    texts << op.text;
            }
        }
        return PdfDestination::print(document, title);
    }
    QStringList texts;
};

class AccountWindowsTest : public BookkeepingWindowTest
{
protected:
    // The balance and entry windows are reached through static functions and built on dm, so they
    // go before the base class tears its fixture down. Emptying the runner keeps one test's dialog
    // answers out of the next.
    void TearDown() override
    {
        setDialogRunner({});
        TKontoSaldoform::releaseShared();
        if (TPosteringDataForm* w = TPosteringDataForm::shown())
            delete w;
        BookkeepingWindowTest::TearDown();
    }
    // The sum and budget are stored as given, with no postings behind them; a test that wants
    // computed sums leaves them at 0 and presses SummerAlleKnapp.
    void account(double number, const QString& name, const QString& group = QString(), double sum = 0,
                 double budget = 0)
    {
        add(dm->KontoTable, [&](table::Table& t) {
            t.setValue(u"KONTONR"_s, number);
            t.setValue(u"KONTONAVN"_s, name);
            t.setValue(u"GRUPPE1"_s, group);
            t.setValue(u"KONTOSUM"_s, sum);
            t.setValue(u"KONTOBUDSJ"_s, budget);
        });
    }
    // Runs the pdftotext program and returns its standard output, which the final "-" selects.
    // -layout keeps the columns side by side, so a printed row can be matched as one line. If the
    // program cannot start, the text is empty.
    QString pdfText(const QString& path)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // W is a template parameter, so findChild needs the template keyword. The result is null when
    // the window has no button of that name.
    template <class W> static QPushButton* push(W& w, const char* name)
    {
        return w.template findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Grabs the window for two screen sizes and fails if it is larger than either. With fills the
    // window is resized to the screen first; otherwise its own size has to fit. The width alone
    // tells the two files apart, as both heights are 728.
    static void screenshot(QWidget& w, const QString& name, bool fills)
    {
        QDir().mkpath(QStringLiteral(TAV_SCREENSHOT_DIR));
        for (const QSize size : {QSize(1366, 728), QSize(1024, 728)}) {
            w.setWindowState(Qt::WindowNoState);
            if (fills)
                w.resize(size);
            EXPECT_LE(w.width(), size.width()) << name.toStdString();
            EXPECT_LE(w.height(), size.height()) << name.toStdString();
            EXPECT_TRUE(w.grab().save(QStringLiteral(TAV_SCREENSHOT_DIR "/") + name + u"-"_s +
                                      QString::number(size.width()) + u".png"_s));
        }
    }
};

TEST_P(AccountWindowsTest, ChartPrintoutWithAndWithoutSums)
{
    account(1920, u"Bankinnskudd"_s, u"19"_s, 1234.5, 2000);
    account(3010, u"Salgsinntekt, avgiftspliktig"_s, u"30"_s, -98765.25, 0);
    const QString path = home.file(u"kontoplan.pdf"_s);
    PdfPrinter printer(path);
    TKontoForm form(*dm);
    form.show();
    script.yes();
    form.findChild<QToolButton*>(u"UtskriftKnapp"_s)->click();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().last().texts.value(0), u"Vil du ha med sum og budsjett ?"_s);
    const QString heading = u"RF   nr.  tekst                                  sum    budsjett"_s;
    EXPECT_TRUE(printer.texts.contains(heading)) << printer.texts.join(u'|').toStdString();
    EXPECT_TRUE(
        printer.texts.contains(u"19   1920 Bankinnskudd                       1234.50     2000.00"_s));
    EXPECT_TRUE(
        printer.texts.contains(u"30   3010 Salgsinntekt, avgiftspliktig     -98765.25        0.00"_s));
    // The lines sent to the printer and the text read back from the file are checked apart: the
    // first pins the exact column widths, the second shows that the PDF carries the text.
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(u"Kontoplan"_s));
    EXPECT_TRUE(text.contains(QRegularExpression(u"RF +nr. +tekst +sum +budsjett"_s))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(u"19 +1920 Bankinnskudd +1234.50 +2000.00"_s)));

    script.no();
    form.findChild<QToolButton*>(u"UtskriftKnapp"_s)->click();
    EXPECT_TRUE(printer.texts.contains(u"RF   nr.  tekst                         "_s));
    EXPECT_TRUE(printer.texts.contains(u"19   1920 Bankinnskudd                  "_s))
        << "the line ends after the name";
    EXPECT_FALSE(pdfText(path).contains(u"budsjett"_s));
}

TEST_P(AccountWindowsTest, ChartSumsSearchAndAccountKind)
{
    account(1210, u"Kundefordringer"_s);
    account(1920, u"Bankinnskudd"_s);
    account(3010, u"Salg"_s);
    addPosting({QDate(2011, 2, 1), 0, QString(), 3010, 1210, 1000, u"salg"_s});
    addPosting({QDate(2011, 3, 1), 0, QString(), 1210, 1920, 400, u"betalt"_s});
    addPosting({QDate(2010, 3, 1), 0, QString(), 1210, 1920, 999, u"i fjor"_s});
    TKontoForm form(*dm);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"Kontoer"_s);
    form.findChild<QToolButton*>(u"SummerAlleKnapp"_s)->click();
    table::Table& k = dm->KontoTable;
    // 1210 takes in 1000 and gives out 400, so 600; 1920 takes in 400; 3010 gives out 1000, so
    // -1000. The 999 is dated 2010, outside the working year, and must not count.
    const struct
    {
        double account, sum;
    } sums[] = {{1210, 600}, {1920, 400}, {3010, -1000}};
    for (const auto& s : sums) {
        ASSERT_TRUE(k.locate({u"KONTONR"_s}, {s.account}));
        EXPECT_EQ(k.field(u"KONTOSUM"_s).asFloat(), s.sum) << s.account;
    }
    EXPECT_EQ(k.currentRow(), 2);
    k.first();
    EXPECT_EQ(form.findChild<QLineEdit*>(u"KONTOSUM"_s)->text(), u"600"_s);

    // The runner stands in for the user: it fills in the search text and returns the code of the
    // button pressed. "bank" must find Bankinnskudd despite the small letter, and "301" further
    // down must match the start of 3010.
    setDialogRunner([](QDialog& d) {
        static_cast<TLetForm&>(d).letEdit()->setText(u"bank"_s);
        return int(TLetForm::FinnForste);
    });
    QTest::keyClick(form.grid(), Qt::Key_F7);
    EXPECT_EQ(k.field(u"KONTONR"_s).asFloat(), 1920);
    setDialogRunner([](QDialog& d) {
        static_cast<TLetForm&>(d).letEdit()->setText(u"301"_s);
        return int(TLetForm::Neste);
    });
    form.findChild<QToolButton*>(u"LetKnapp"_s)->click();
    EXPECT_EQ(k.field(u"KONTONR"_s).asFloat(), 3010);

    // "&Kontotype" opens for a current account only, on a click and on a move to another account.
    QGroupBox* kind = form.accountKind();
    EXPECT_EQ(kind->height(), 57);
    form.findChild<QCheckBox*>(u"KONTOLIKVI"_s)->click();
    EXPECT_EQ(kind->height(), 185);
    // The tick is saved before moving to 1210, which is no current account, so the group must
    // shrink back to 57.
    ASSERT_TRUE(tableops::saveRecord(k));
    k.first();
    EXPECT_EQ(kind->height(), 57);
}

TEST_P(AccountWindowsTest, BalanceOfTheChosenAccountWhateverTheListsFilter)
{
    account(1920, u"Bank"_s);
    addPosting({QDate(2011, 2, 1), 5, QString(), 3010, 1920, 500, u"inn"_s});
    addPosting({QDate(2011, 12, 31), 6, QString(), 1920, 2010, 200, u"ut"_s});
    addPosting({QDate(2010, 12, 31), 5, QString(), 3010, 1920, 300, u"fjor"_s});
    ASSERT_TRUE(tableops::filterTable(dm->PosteringTable, u"NR=5"_s));
    // The window starts with the first day of the working period and today's date; the end is then
    // set by hand so that the sums do not depend on the day the test runs.
    TKontoSaldoform& w = TKontoSaldoform::shared(*dm);
    EXPECT_EQ(w.edit(u"FraDato"_s)->text(), u"01.01.2011"_s);
    EXPECT_EQ(w.edit(u"TilDato"_s)->text(), QDate::currentDate().toString(u"dd.MM.yyyy"_s));
    w.show();
    w.edit(u"TilDato"_s)->setText(u"31.12.2011"_s);
    w.edit(u"Startsaldo"_s)->setText(u"100"_s);
    push(w, "SummerKnapp")->click();
    EXPECT_EQ(w.edit(u"Inn"_s)->text(), u"    500.00"_s);
    EXPECT_EQ(w.edit(u"Ut"_s)->text(), u"    200.00"_s);
    EXPECT_EQ(w.edit(u"SALDO"_s)->text(), u"    400.00"_s);
    EXPECT_EQ(dm->PosteringTable.filter(), u"NR=5"_s);

    // The decimal comma is read as a point: 100.50 + 500 - 200 = 400.50.
    w.edit(u"Startsaldo"_s)->setText(u"100,50"_s);
    push(w, "SummerKnapp")->click();
    EXPECT_EQ(w.edit(u"SALDO"_s)->text(), u"    400.50"_s);
    // A start balance or a date that is no number or date is refused with a message; the results stay.
    for (const auto& [field, text] :
         {std::pair{u"Startsaldo"_s, u"hundre"_s}, {u"FraDato"_s, u"1.13.2011"_s}}) {
        const QString kept = w.edit(field)->text();
        w.edit(field)->setText(text);
        script.ok();
        push(w, "SummerKnapp")->click();
        EXPECT_EQ(script.asked().last().kind, PromptKind::Error) << field.toStdString();
        EXPECT_EQ(w.edit(u"SALDO"_s)->text(), u"    400.50"_s);
        // Puts the good value back, so the next round has just one wrong field.
        w.edit(field)->setText(kept);
    }
    EXPECT_EQ(script.pending(), 0);
}

TEST_P(AccountWindowsTest, ResultShowsItsPostingsPaintsFromItsSumsAndCopies)
{
    addPosting({QDate(2011, 2, 1), 1, QString(), 1210, 3010, 1000, u"salg"_s});
    table::Table& p = dm->PosteringTable;
    p.edit();
    p.setValue(u"FORDELING1"_s, 600.0);
    p.setValue(u"FORDELING2"_s, 400.0);
    ASSERT_TRUE(p.post());
    addPosting({QDate(2011, 2, 2), 2, QString(), 1210, 3010, 5000, u"annet firma"_s});
    ASSERT_TRUE(tableops::filterTable(p, u"NR=1"_s));
    settings().writeString(u"Avdeling1"_s, u"Elektro"_s);

    TResultatDialog dialog(*dm, u"PosteringListe for 1 "_s);
    dialog.show();
    EXPECT_TRUE(dialog.shownLabel()->text().contains(u"PosteringListe for 1"_s));
    dialog.KopierClick();
    // Copying before any summing gives nine zero lines rather than an empty clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringList(9, u"0,00"_s).join(u'\n'));
    const QImage before = dialog.grab().toImage();
    push(dialog, "SummerKnapp")->click();
    const QImage after = dialog.grab().toImage();
    EXPECT_NE(before, after) << "the sums are drawn";
    dialog.resize(dialog.size()); // painted anew from the stored sums
    EXPECT_EQ(dialog.grab().toImage(), after);
    EXPECT_EQ(dialog.result().sums[8], 1000) << "only the postings of the list's filter";
    push(dialog, "KopierKnapp")->click();
    QStringList lines{u"600,00"_s, u"400,00"_s};
    for (int i = 0; i < 6; ++i)
        lines << u"0,00"_s;
    lines << u"1000,00"_s;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join(u'\n'));
}

TEST_P(AccountWindowsTest, TodayIsFoundInTheDateOrderWhateverTheSort)
{
    const QDate today = QDate::currentDate();
    // By name the order is Aaa, Bbb, Ccc, which puts the posting three days ahead before today's;
    // by date today lies between the other two. A search that trusted the name order could stop at
    // the wrong record.
    addPosting({today.addDays(-2), 0, u"Aaa"_s, 1920, 1210, 1, u"før"_s});
    addPosting({today, 0, u"Ccc"_s, 1920, 1210, 1, u"i dag"_s});
    addPosting({today.addDays(3), 0, u"Bbb"_s, 1920, 1210, 1, u"etter"_s});
    TPosteringListe list(*dm);
    list.show();
    // Emitted directly, as a click on the NAVN heading would do, to make the list sort by name.
    Q_EMIT list.grid()->horizontalHeader()->sectionClicked(list.grid()->tableModel()->columnOf(u"NAVN"_s));
    ASSERT_EQ(dm->PosteringTable.indexName(), u"NAVN"_s);
    dm->PosteringTable.first();
    list.findChild<QToolButton*>(u"SpeedButton6"_s)->click();
    EXPECT_EQ(dm->PosteringTable.field(u"POSTTEKST"_s).asString(), u"i dag"_s);
}

TEST_P(AccountWindowsTest, Screenshots)
{
    if (GetParam() != Backend::Sqlite)
        GTEST_SKIP() << "once is enough";
    for (int i = 1; i <= 8; ++i)
        settings().writeString(u"Avdeling"_s + QString::number(i), u"Avdeling %1"_s.arg(i));
    account(1210, u"Kundefordringer"_s, u"12"_s, 600);
    account(1920, u"Bankinnskudd"_s, u"19"_s, 400);
    account(3010, u"Salgsinntekt, avgiftspliktig"_s, u"30"_s, -1000);
    for (int i = 0; i < 30; ++i)
        addPosting({QDate(2011, 1, 1).addDays(i * 3), 12, u"Kunde %1 AS"_s.arg(i), 3010, 1210, 100.0 * i,
                    u"Faktura %1"_s.arg(i)});
    {
        // The entry window gets the list as its parent, so both are finished with before this
        // block ends and the chart opens.
        TPosteringListe list(*dm);
        list.show();
        screenshot(list, u"posteringliste"_s, true);
        TPosteringDataForm& entry = *TPosteringDataForm::open(*dm, &list);
        screenshot(entry, u"posteringdata"_s, false);
        entry.close();
    }
    TKontoForm chart(*dm);
    chart.show();
    screenshot(chart, u"kontoer"_s, false);
    chart.pages()->setCurrentIndex(1);
    screenshot(chart, u"kontoer-regnskap"_s, false);
    TKontoSaldoform& balance = TKontoSaldoform::shared(*dm);
    balance.show();
    push(balance, "SummerKnapp")->click();
    screenshot(balance, u"saldo"_s, false);
    TResultatDialog result(*dm, u"Posteringliste for 2011"_s);
    result.show();
    push(result, "SummerKnapp")->click();
    screenshot(result, u"resultat"_s, false);
}

TAV_BOOKKEEPING_STORES(AccountWindowsTest);

} // namespace
