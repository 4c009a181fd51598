// Opening the time registration window on every hours record of the generated firm.
//   tav_bench_timewindow [folder] [rounds]
// builds the firm once (TAV_BENCH_RECORDS hours records, 1,000,000 by default) in the folder (SQLite;
// TAV_BENCH_DIR or /tmp/tav-bench-timewindow when none is given) or on the PostgreSQL server of
// TAV_BENCH_PG, and reuses it while it holds that many records. Each round prepares the table as the
// general opener does, constructs and shows the window offscreen and waits until the grid has painted
// its rows; it prints the time to that paint and the peak memory (VmHWM) before and after. With
// TAV_BENCH_CHANGED set, a record is written after the table opened, as another program would.
#include "firmdatabase.h"
#include "support/benchtiming.h"

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "time/timevindu.h"
#include "widgets/dialogrunner.h"
#include "widgets/tablegrid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace tav;

namespace {

long peakKb()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Sees the first paint of the grid's rows.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

struct Firm
{
    std::unique_ptr<table::Session> session;
    std::unique_ptr<TDataFiler> module;

    void open(const bench::BenchTarget& target)
    {
        session = target.openSession();
        module = std::make_unique<TDataFiler>(*session);
        if (!tableops::openTable(module->TidTable))
            qFatal("cannot open TIMER");
    }
    void close()
    {
        module.reset();
        session.reset();
    }
    // A write committed after the table was opened, as another program's post would be.
    void touchOneRecord()
    {
        table::Table& t = module->TidTable;
        const QString hours = t.connection().qualified(u"TIMER"_s);
        t.connection().run(u"UPDATE "_s + hours +
                           u" SET \"TEKST\" = \"TEKST\" WHERE \"tav_id\" = (SELECT "_s +
                           u"MIN(\"tav_id\") FROM "_s + hours + u")"_s);
    }
    long long records() const
    {
        table::Table& t = module->TidTable;
        return t.connection()
            .scalar(u"SELECT COUNT(*) FROM "_s + t.connection().qualified(u"TIMER"_s))
            .toLongLong();
    }
};

// One opening: milliseconds to the first painted row.
double openWindow(TDataFiler& module, int& rows)
{
    QElapsedTimer timer;
    timer.start();
    const QString caption = TTimeVindu::prepareOpening(module, TTimeVindu::Opening::General);
    TTimeVindu window(module);
    window.setWindowTitle(caption);
    PaintWatch watch;
    window.grid()->viewport()->installEventFilter(&watch);
    window.resize(1366, 768);
    window.show();
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    rows = window.grid()->tableModel()->tableRowCount();
    if (rows <= 0 || module.TidTable.isEmpty())
        qFatal("the window shows no hours");
    window.close();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + u"/share"_s).toUtf8());
    QApplication app(argc, argv);
    settings().reset();
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    settings().writeString(u"Arbeid_PauseTid1"_s, u"11:30"_s);
    // Nothing may wait for a user: a dialog the opening asks for is refused and named.
    setDialogRunner([](QDialog& d) {
        std::fprintf(stderr, "refused dialog %s\n", qPrintable(d.objectName()));
        return int(QDialog::Rejected);
    });

    bench::BenchTarget target;
    target.postgres = !qEnvironmentVariableIsEmpty("TAV_BENCH_PG");
    target.conninfo = qEnvironmentVariable("TAV_BENCH_PG");
    target.folder =
        QFileInfo(argc > 1 ? QString::fromLocal8Bit(argv[1])
                           : qEnvironmentVariable("TAV_BENCH_DIR", u"/tmp/tav-bench-timewindow"_s))
            .absoluteFilePath();
    // The window stores its place in the user's settings file, which the store keeps in the working
    // folder until a program start names one: keep it in the throwaway home, not where the run began.
    QDir::setCurrent(home.path());
    const int records = qEnvironmentVariableIntValue("TAV_BENCH_RECORDS") > 0
                            ? qEnvironmentVariableIntValue("TAV_BENCH_RECORDS")
                            : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    Firm firm;
    firm.open(target);
    if (firm.records() != records) {
        firm.close();
        QElapsedTimer timer;
        timer.start();
        bench::generateFirmDatabase(target, records);
        std::printf("built the firm: %d hours records in %.1f s\n", records,
                    double(timer.elapsed()) / 1000.0);
        firm.open(target);
    }
    std::printf("back end: %s, %lld hours records, index %s\n", target.postgres ? "PostgreSQL" : "SQLite",
                firm.records(), qPrintable(firm.module->TidTable.indexName()));

    // On a server the first count of the view is begun on a second connection as the table opens, and
    // used when nothing was committed since; TAV_BENCH_CHANGED makes the first opening count on its own.
    if (!qEnvironmentVariableIsEmpty("TAV_BENCH_CHANGED"))
        firm.touchOneRecord();
    const long before = peakKb();
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < rounds; ++i) {
        times.push_back(openWindow(*firm.module, rows));
        if (i == 0)
            std::printf("first opening: %.1f ms, peak %.1f MB (%.1f MB before)\n", times[0],
                        double(peakKb()) / 1024.0, double(before) / 1024.0);
    }
    std::printf("open the time registration window, %d rows: median %.1f ms of %d, peak %.1f MB\n", rows,
                bench::median(times), rounds, double(peakKb()) / 1024.0);
    setDialogRunner({});
    firm.close();
    return 0;
}
