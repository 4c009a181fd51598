/*
 * Gives the pay tests employees, hours and trips to work on and a printer whose output can be read
 * back. Records are written through the tables, and SetUp() makes the TestPrinter member the print
 * destination, so code that prints writes a PDF to pdfPath. A test can then read its text with
 * pdfText() or look at the drawing operations kept in printer.last. Subclasses call this SetUp()
 * first and stop if the test was skipped.
 */
#pragma once

#include "data/rules/ownview.h"
#include "data/rules/paybasis.h"
#include "print/pdfdestination.h"
#include "print/recordeddocument.h"

#include "../data/rules/rulesfixture.h"

#include <QProcess>

namespace tav::test {

// The rules fixture with employees, helpers that log hours and trips through the tables' own rules, and
// a printer that writes A4 PDF files at 300 dpi without asking (or cancels, when told to).
class PayDataTest : public RulesTest
{
protected:
    class TestPrinter final : public PdfDestination
    {
    public:
        explicit TestPrinter(const QString& path, int dpi = 300) : PdfDestination(path, dpi) {}
        PrintChoice askUser(bool) override
        {
            // Counted before the answer, so a cancelled choice shows up in asked but not in
            // printed.
            ++asked;
            return cancel ? PrintChoice::Cancelled : PrintChoice::Print;
        }
        bool print(const RecordedDocument& document, const QString& title) override
        {
            ++printed;
            last = document;
            return PdfDestination::print(document, title);
        }
        bool cancel = false;
        int asked = 0;
        int printed = 0;
        RecordedDocument last;
    };

    void SetUp() override
    {
        RulesTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(tableops::openTable(dm->PersonTable));
        for (const auto& [key, value] :
             {std::pair{u"Firma_Navn"_s, u"Elektro Test AS"_s}, std::pair{u"Skriver_VenstreMarg"_s, u"15"_s},
              std::pair{u"Skriver_HoyreMarg"_s, u"10"_s}, std::pair{u"Skriver_ToppMarg"_s, u"10"_s},
              std::pair{u"Skriver_BunnMarg"_s, u"20"_s}, std::pair{u"Skriver_Sidenummer"_s, u"1"_s},
              std::pair{u"Skriver_VisDialog"_s, u"1"_s}, std::pair{u"Skriver_Index"_s, u"-1"_s}})
            settings().writeString(key, value);
        setPrintDestination(&printer);
    }
    void TearDown() override
    {
        // The destination is a plain pointer to the member printer, so it is cleared before the
        // fixture is destroyed. GoogleTest calls TearDown() after a skipped SetUp() too.
        setPrintDestination(nullptr);
        RulesTest::TearDown();
    }

    void employee(const QString& initials, const QString& name, const QString& number, double wage,
                  bool salaried = false, double salary = 0, const QString& car = QString())
    {
        auto staff = rules::openOwnView(dm->PersonTable, QString(), {}, true);
        // ASSERT_TRUE needs a function returning void, and on failure it ends only this helper,
        // not the test that called it.
        ASSERT_TRUE(staff->append());
        staff->setValue(u"INITIALER"_s, initials);
        staff->setValue(u"NAVN"_s, name);
        staff->setValue(u"NR"_s, number);
        staff->setValue(u"TIMELONN"_s, wage);
        staff->setValue(u"FASTLONN"_s, salary);
        staff->setValue(u"FASTLONNET"_s, salaried);
        staff->setValue(u"LINJE"_s, car);
        ASSERT_TRUE(staff->post());
    }
    rules::Employee employeeOf(const QString& initials)
    {
        for (const rules::Employee& e : rules::allEmployees(dm->PersonTable))
            if (e.initials == initials)
                return e;
        ADD_FAILURE() << "no employee " << initials.toStdString();
        return rules::Employee();
    }

    // Callers use designated initialisers, which must follow the order of declaration, so moving a
    // field breaks them. Fields not named keep their defaults, which is why a record without
    // initials is Ola's.
    struct Hours
    {
        int department = 0;
        double normal = 0, half = 0, full = 0;
        bool away = false;
        int type = 0;
        QString initials = u"OLA"_s;
        QString from = {};
        QString to = {};
    };
    void hours(const QDateTime& date, const Hours& h)
    {
        add(dm->TidTable, [&](table::Table& t) {
            t.setValue(u"DATO"_s, date);
            t.setValue(u"INITIALER"_s, h.initials);
            t.setValue(u"TIMETYPE2"_s, h.department);
            t.setValue(u"TYPE"_s, h.type);
            t.setValue(u"TIMER"_s, h.normal);
            t.setValue(u"OVERTID_50"_s, h.half);
            // The field name ends in 10, but these are the hours paid double: 1 hour at a wage of
            // 200 gives 400 in the pay basis test.
            t.setValue(u"OVERTID_10"_s, h.full);
            t.setValue(u"EKSTERN"_s, h.away);
            t.setValue(u"FRA"_s, h.from);
            t.setValue(u"TIL"_s, h.to);
        });
    }

    struct Trip
    {
        int department = 0;
        double total = 0;
        bool trailer = false, equipment = false, forest = false;
        int passengers = 0;
        double start = 0, end = 0;
        QString initials = u"OLA"_s;
        QString from = u"Base"_s, to = u"Kunde"_s, customer = {};
    };
    void trip(const QDateTime& date, const Trip& k)
    {
        add(dm->KmTable, [&](table::Table& t) {
            t.setValue(u"DATO"_s, date);
            t.setValue(u"INITIALER"_s, k.initials);
            t.setValue(u"TIMETYPE2"_s, k.department);
            t.setValue(u"KMTOTAL"_s, k.total);
            t.setValue(u"HENGER"_s, k.trailer);
            t.setValue(u"UTSTYRFRAK"_s, k.equipment);
            t.setValue(u"SKOGSVEI"_s, k.forest);
            t.setValue(u"PASSASJERE"_s, k.passengers);
            t.setValue(u"REISEFRA"_s, k.from);
            t.setValue(u"REISETIL"_s, k.to);
            t.setValue(u"NAVN"_s, k.customer);
            // Readings are written after the total and only when given. With 12345 and 12400 the
            // table's rules make the total 55; without readings a typed 40 stays 40.
            if (k.start != 0) {
                t.setValue(u"KMSTART"_s, k.start);
                t.setValue(u"KMSLUTT"_s, k.end);
            }
        });
    }

    // The text of the PDF with its page layout; pages are separated by form feeds.
    QString pdfText() const
    {
        QProcess p;
        // The last argument sends the text to standard output. If the tool is missing or needs
        // more than 30 seconds, the result is empty or partial and the text checks fail.
        p.start(u"pdftotext"_s, {u"-layout"_s, pdfPath, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // pdftotext ends each page with a form feed, the last one too, so the count is the number of
    // pages.
    static int pages(const QString& text) { return int(text.count(u'\f')); }

    // Declared before printer because members are initialised in order and printer takes the path
    // in its constructor.
    QString pdfPath = home.file(u"utskrift.pdf"_s);
    TestPrinter printer{pdfPath};
};

} // namespace tav::test
