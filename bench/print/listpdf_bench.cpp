// A long list through the list printer into a PDF file at 1200 dpi, the way a report of a year's hours
// is printed: fixed-width lines, headings on a yellow band on every page, page numbers.
#include "core/settings.h"
#include "print/columntext.h"
#include "print/pdfdestination.h"
#include "print/prnproc.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void listToPdf(benchmark::State& state)
{
    using namespace tav;
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first, before the temporary folder is removed.
    PdfDestination pdf(dir.filePath(QStringLiteral("liste.pdf")), 1200);
    setPrintDestination(&pdf);
    settings().reset();
    settings().writeInt(QStringLiteral("Skriver_VisDialog"), 1);
    settings().writeInt(QStringLiteral("Skriver_Sidenummer"), 1);
    settings().writeInt(QStringLiteral("Skriver_VenstreMarg"), 15);
    settings().writeInt(QStringLiteral("Skriver_ToppMarg"), 10);
    const int lines = int(state.range(0));
    // The columns take 11 + 30 + 9 = 50 characters. The list lines below use the same widths, so a
    // change here must be made there too.
    const QString heading = PadRight(QStringLiteral("Dato"), 11) + PadRight(QStringLiteral("Prosjekt"), 30) +
                            PadLeft(QStringLiteral("Timer"), 9);
    for (auto _ : state) {
        Prnproc& p = prnproc();
        p.SetupPrinter();
        p.BeginList(QStringLiteral("Elektro AS"), QStringLiteral("Timeliste"));
        p.PrintPageHeader();
        p.PrintHeadingLine(heading);
        for (int i = 0; i < lines; ++i) {
            // The day runs from 01 to 28 and starts over: i = 27 gives 28, i = 28 gives 01. The
            // project number changes every 40 lines.
            const QString line =
                PadRight(QStringLiteral("%1.01.2026").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), 11) +
                PadRight(QStringLiteral("Prosjekt %1, del %2").arg(i / 40).arg(i % 7), 30) +
                FormatNumber(9, 2, (i % 17) * 0.5);
            // A false result makes the loop start a new page and repeat the heading before the
            // next line.
            if (!p.PrintLine(line)) {
                p.NewListPage();
                p.PrintHeadingLine(heading);
            }
        }
        p.EndList();
    }
    // Counts list lines without headings, so the reported rate is lines per second.
    state.SetItemsProcessed(state.iterations() * lines);
    // Clears the global pointer before pdf goes out of scope.
    setPrintDestination(nullptr);
}
BENCHMARK(listToPdf)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this while the application object is constructed, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
