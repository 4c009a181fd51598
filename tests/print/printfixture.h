#pragma once

#include "core/settings.h"
#include "print/pdfdestination.h"
#include "print/previewhost.h"
#include "print/printdestination.h"
#include "print/recordeddocument.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument type, so it must stand in QString's own namespace, the global
// one. It makes failed comparisons show the text in readable form.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tav::test {

// A printer of A4 sheets at 300 dpi that keeps what it was sent and answers the print dialog as told;
// documents are also written to a PDF file when a path is set.
class RecordingDestination final : public PdfDestination
{
public:
    // With an empty path nothing is written to disk and documents are only kept in memory.
    explicit RecordingDestination(const QString& pdfPath = QString(), int dpi = 300)
        : PdfDestination(pdfPath, dpi)
    {}

    // Shows no dialog. It counts the call, notes whether a preview was offered and returns the
    // answer set by the test.
    PrintChoice askUser(bool offerPreview) override
    {
        ++asked;
        previewOffered = offerPreview;
        return answer;
    }
    bool print(const RecordedDocument& document, const QString& title) override
    {
        // Recorded before the PDF is written, so a test can inspect the document even if writing
        // fails. Without a path the call succeeds at once and the base class is not used.
        printed.append(document);
        titles.append(title);
        return path().isEmpty() || PdfDestination::print(document, title);
    }
    QStringList printerNames() const override { return printers; }
    void selectPrinter(const QString& name) override { selected = name; }
    QString selectedPrinter() const override { return selected; }

    PrintChoice answer = PrintChoice::Print;
    int asked = 0;
    bool previewOffered = false;
    QList<RecordedDocument> printed;
    QStringList titles;
    QStringList printers;
    // A starting value that is not empty lets a test tell "nothing was selected" from "an empty
    // name was selected".
    QString selected = QStringLiteral("(none)");
};

// Counts drawings and keeps a copy of each document shown. Documents and titles are appended
// together, so equal indexes belong to the same call.
class RecordingPreview final : public PreviewHost
{
public:
    void showDrawing() override { ++drawings; }
    void showDocument(const RecordedDocument& document, const QString& title) override
    {
        documents.append(document);
        titles.append(title);
    }
    int drawings = 0;
    QList<RecordedDocument> documents;
    QStringList titles;
};

// A clean settings store with the firm's details and millimetre margins, a destination that records,
// and a scripted prompter; golden files under tests/print/golden (TAV_UPDATE_GOLDEN=1 rewrites them).
class PrintTest : public ::testing::Test
{
protected:
    PrintTest()
    {
        settings().reset();
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Firma_Navn", "Elektro Test AS"},
                 {"Firma_PostNr", "7010"},
                 {"Firma_PostSted", "Trondheim"},
                 {"Firma_Epost", "post@elektrotest.no"},
                 {"Firma_Telefon", "73 00 00 00"},
                 {"Firma_Telefax", ""},
                 {"Firma_Mobil", "900 00 000"},
                 {"Firma_OrgNr", "999 888 777"},
                 {"Firma_KontoNr", "1234.56.78901"},
                 {"Skriver_VenstreMarg", "15"},
                 {"Skriver_HoyreMarg", "10"},
                 {"Skriver_ToppMarg", "10"},
                 {"Skriver_BunnMarg", "20"},
                 {"Skriver_Sidenummer", "1"},
                 {"Skriver_VisDialog", "1"},
                 {"Skriver_Index", "-1"},
             })
            settings().writeString(QString::fromLatin1(key), QString::fromUtf8(value));
        // Hands out pointers to members of this fixture. They are fully built by now, since
        // members are constructed before the constructor body runs.
        setPrintDestination(&destination);
        setPreviewHost(&preview);
    }
    ~PrintTest() override
    {
        // Both pointers are cleared while the members still exist, as members are destroyed only
        // after this body has run. Otherwise the global hooks would point at dead objects.
        setPreviewHost(nullptr);
        setPrintDestination(nullptr);
        settings().reset();
    }

    static void set(const char* key, const QString& value)
    {
        settings().writeString(QString::fromLatin1(key), value);
    }
    static void set(const char* key, int value) { settings().writeInt(QString::fromLatin1(key), value); }

    // Compares a text with its golden file. A failed ASSERT here ends only this function, so the
    // calling test carries on after it.
    static void expectGolden(const QString& name, const QString& actual)
    {
        const QString path = QStringLiteral(TAV_PRINT_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
        QFile file(path);
        // It is enough that the variable is set, even to an empty value. The file is then
        // rewritten and nothing is compared, so such a run says nothing about whether the output
        // was right.
        if (qEnvironmentVariableIsSet("TAV_UPDATE_GOLDEN")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(actual.toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
        EXPECT_EQ(actual, QString::fromUtf8(file.readAll())) << "golden file " << path.toStdString();
    }

    // Gives the text of a PDF as pdftotext lays it out, with a form feed after each page. The
    // result is empty if the program cannot be started.
    static QString pdfText(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Declared first and so destroyed last, which keeps the folder in place while the destination,
    // which may hold a path in it, is taken down.
    TestHome home;
    ScriptedPrompter script;
    RecordingDestination destination;
    RecordingPreview preview;
};

} // namespace tav::test
