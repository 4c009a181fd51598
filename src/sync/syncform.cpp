/*
 * Runs one synchronisation at a time and shows it live. Activation or a direct call with two
 * folders builds a SyncRequest, checks it and gives startRun a job for a worker thread. The worker
 * sends log lines back as queued calls and leaves the current pair in mutex-guarded fields that a
 * timer reads. runDone closes the run on the window's thread, and closeEvent writes the totals.
 * The engine's options must be set before progressLog is used, because it reads the log switch
 * from them.
 */
#include "syncform.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/settings.h"
#include "desktop/desktoptools.h"
#include "syncsettingsrequest.h"
#include "synkoption.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>

namespace tav::sync {

namespace {
const QString kWindowRecord = QStringLiteral("Flyt32");
// flyt32HelpText in syncrequest.cpp holds the same usage line; a new switch belongs in both.
const QString kUsage = QStringLiteral(
    "flyt32 FraFilEllerMappe TilFileEllerMappe [-R] [-O] [-E type,type,type ...] [-I type,type,type] [-D] "
    "[-log logfilnavn] [-fake] [-C]  [-M]");
const QString kUsageFilters =
    QStringLiteral("Ekskluder filer: -E type1,type2,type3 ....  Kun desse filer: -I type1,type2,type3 ...");
constexpr int kWidth = 735;
constexpr int kHeight = 160;
constexpr int kPanelWidth = 175;

void setColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}
} // namespace

TSyncForm::TSyncForm(Mode mode, const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_mode(mode), m_arguments(arguments)
{
    setObjectName(QStringLiteral("TSyncForm"));
    setWindowTitle(QStringLiteral("Flyt32 ") + QStringLiteral(TAV_VERSION));

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_avbryt = new QPushButton(QStringLiteral("&Avbryt"), this);
    m_avbryt->setObjectName(QStringLiteral("AvbrytKnapp"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OkKnapp"));
    m_avbryt->hide();
    m_ok->hide();
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(m_status);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setFixedWidth(kPanelWidth);
        m_panels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_status->addPermanentWidget(m_panels[i]);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_avbryt);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_label2);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    layout->setContentsMargins(6, 6, 6, 0);

    connect(m_avbryt, &QPushButton::clicked, this, &TSyncForm::AvbrytKnappClick);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        refreshPair();
        updateStatus();
    });

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const WindowRecord record =
        settings().restoreWindowRecord(kWindowRecord, QRect(0, 0, kWidth, kHeight), screenSize, 0);
    // Just the position comes from the stored record; the size is fixed, so a saved 900 x 300
    // window opens as 735 x 160.
    setGeometry(QRect(record.geometry.topLeft(), QSize(kWidth, kHeight)));

    showRest();
    updateStatus();
}

// The worker uses this object and m_engine, so it has to end before the members are destroyed.
TSyncForm::~TSyncForm()
{
    if (m_thread) {
        m_engine.cancel();
        m_thread->wait();
        delete m_thread;
    }
    delete m_ownOptionWindow;
}

void TSyncForm::showRest()
{
    m_label1->setText(kUsage);
    m_label2->setText(kUsageFilters);
    setColour(m_label1, Qt::black);
    setColour(m_label2, Qt::black);
}

void TSyncForm::showEvent(QShowEvent* event)
{
    m_activateOnReturn = true;
    QWidget::showEvent(event);
}

void TSyncForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || m_mode == Mode::Folders)
        return;
    if (isActiveWindow()) {
        // Runs when the window is shown, or when it comes back from another of the program's own
        // windows (the options window); not when the user only returns from another program.
        if (m_activateOnReturn)
            QMetaObject::invokeMethod(this, &TSyncForm::activateOnce, Qt::QueuedConnection);
    } else {
        m_activateOnReturn = QApplication::activeWindow() != nullptr;
    }
}

// Several activation changes can queue several calls. The first one clears the flag, so the rest
// return without starting a second run.
void TSyncForm::activateOnce()
{
    if (!m_activateOnReturn)
        return;
    m_activateOnReturn = false;
    FormActivate();
}

void TSyncForm::FormActivate()
{
    if (running() || m_mode == Mode::Folders)
        return;
    // The cancel mark outlives the run it stopped, since runDone still reads it after the thread
    // has ended. Left set, it would carry over into this run.
    m_engine.clearCancel();
    const bool fromArguments = m_mode == Mode::Program && m_arguments.size() >= 2;
    const SyncRequest request = fromArguments ? requestFromArguments(m_arguments) : requestFromSettings();
    if (!request.runnable())
        return;
    m_keepOpen = request.keepOpen && !m_closeWhenDone;
    if (request.minimise)
        showMinimized();

    // Reports a refused run; the caller still has to return. The message box appears just in Suite
    // mode with a window that stays open, and a window that need not stay is closed at once.
    const auto refuse = [this](const QString& line, const QString& shown) {
        writeLog(line);
        m_exitCode = 2;
        if (m_mode == Mode::Program)
            std::fprintf(stderr, "%s\n", qPrintable(shown));
        if (m_keepOpen && m_mode == Mode::Suite)
            message(shown, QString(), QString(), MessageKind::Error);
        if (!m_keepOpen)
            close();
    };
    if (!QFileInfo::exists(request.source)) {
        refuse(request.source + QStringLiteral(" finnes ikke"),
               request.source + QStringLiteral(" finnes ikke"));
        return;
    }
    if (request.options.recursive && SyncEngine::foldersOverlap(request.source, request.target)) {
        refuse(QStringLiteral("FEIL: ") + request.source + QStringLiteral(" og ") + request.target +
                   QStringLiteral(" ligger i hverandre, synkroniserer ikke"),
               QStringLiteral("Kan ikke synkronisere mapper som ligger i hverandre"));
        return;
    }

    // startRun sets the options again, but the progress lines below come before it and need this
    // run's log switch now.
    m_engine.setOptions(request.options);
    if (request.options.recursive && !QFileInfo::exists(request.target)) {
        progressLog(QStringLiteral("Oppretter ") + request.target);
        // mkdir creates one level, so for target D:/x/y the folder D:/x must exist already. A test
        // run logs the line above but creates nothing.
        if (!request.options.test && !QDir().mkdir(request.target))
            writeLog(QStringLiteral("FEIL: kan ikke opprette mappen ") + request.target);
    }
    progressLog(QStringLiteral("__STARTER SYNKRONISERING__"));
    if (request.options.test)
        progressLog(QStringLiteral("OBS! \"faking\""));

    // The job outlives this method, so it captures copies and not the local request.
    const QString source = request.source;
    const QString target = request.target;
    const SyncOptions o = request.options;
    startRun(request, [source, target, o](SyncEngine& engine) {
        if (o.recursive) {
            engine.Scan(source, target);
            // Collecting flattens one way only; walking the target back into itself would move its files.
            if (!o.oneWay && !o.collect)
                engine.Scan(target, source);
        } else {
            engine.Synkroniser(source, target);
            if (!o.oneWay)
                engine.Synkroniser(target, source);
        }
    });
}

// Takes just the test, log and filter options from the settings. oneWay and collect keep their
// false defaults, so both directions are walked even when the settings say one way.
bool TSyncForm::synchroniseFolders(const QString& a, const QString& b)
{
    if (running())
        return false;
    m_engine.clearCancel();
    const SyncRequest settingsRequest = requestFromSettings();
    SyncRequest request;
    request.source = a;
    request.target = b;
    request.options.recursive = true;
    request.options.test = settingsRequest.options.test;
    request.options.log = settingsRequest.options.log;
    request.options.include = settingsRequest.options.include;
    request.options.exclude = settingsRequest.options.exclude;
    // Cuts a trailing separator before the checks, so "C:/a/" is tested and walked as "C:/a".
    finishRequest(request);
    m_engine.setOptions(request.options);

    if (!QFileInfo(request.source).isDir()) {
        writeLog(request.source + QStringLiteral(" finnes ikke"));
        return false;
    }
    if (SyncEngine::foldersOverlap(request.source, request.target)) {
        writeLog(QStringLiteral("FEIL: ") + request.source + QStringLiteral(" og ") + request.target +
                 QStringLiteral(" ligger i hverandre, synkroniserer ikke"));
        message(QStringLiteral("Kan ikke synkronisere mapper som ligger i hverandre"), request.source,
                request.target, MessageKind::Error);
        return false;
    }
    if (!QFileInfo::exists(request.target)) {
        progressLog(QStringLiteral("Oppretter ") + request.target);
        if (!request.options.test)
            QDir().mkdir(request.target);
    }
    progressLog(QStringLiteral("__STARTER SYNKRONISERING__"));
    const QString first = request.source;
    const QString second = request.target;
    if (!startRun(request, [first, second](SyncEngine& engine) {
            engine.Scan(first, second);
            engine.Scan(second, first);
        }))
        return false;
    waitForRun();
    return m_runCompleted && runCounters().failed == m_failedAtStart;
}

// Starts the worker and returns without waiting for it. Until runDone, the non-null m_thread keeps
// running() true, even if the walk itself has already ended.
bool TSyncForm::startRun(const SyncRequest& request, std::function<void(SyncEngine&)> job)
{
    if (running())
        return false;
    m_engine.setOptions(request.options);
    m_engine.setLogSink([this](const QString& line) {
        // The log is written by this thread only: hand each line back in order.
        QMetaObject::invokeMethod(
            this, [this, line] { writeLog(line); }, Qt::QueuedConnection);
    });
    // Runs on the worker. A new pair overwrites the last one, so the walk does not wait for
    // painting, and pairs that pass between two timer ticks are not shown.
    m_engine.setPairSink([this](const QString& a, const QString& b, PairState state) {
        QMutexLocker lock(&m_pairMutex);
        m_pairA = a;
        m_pairB = b;
        m_pairState = state;
        m_pairChanged = true;
    });
    // The counters may hold failures from an earlier run. With 3 at the start, 3 at the end means
    // a clean run and 4 means a failed file.
    m_failedAtStart = m_engine.counters().failed;
    m_runCompleted = false;
    m_ok->hide();
    m_avbryt->show();
    m_thread = QThread::create([this, job] { job(m_engine); });
    // Connected before start(), or a very short walk could finish unnoticed. The signal comes from
    // the worker and is queued to this thread, behind the log lines already posted there.
    connect(m_thread, &QThread::finished, this, &TSyncForm::runDone);
    m_refresh.start(100);
    m_thread->start();
    return true;
}

void TSyncForm::runDone()
{
    if (!m_thread)
        return;
    // finished is emitted shortly before the thread really ends, and a running QThread must not be
    // deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_refresh.stop();
    refreshPair();
    updateStatus();
    m_runCompleted = !m_engine.cancelled();
    if (m_engine.counters().failed > m_failedAtStart)
        m_exitCode = 2;
    if (m_mode != Mode::Folders) {
        if (m_keepOpen) {
            m_avbryt->hide();
            m_ok->show();
        } else if (isVisible()) {
            // A minimised window still counts as visible, so a run started with -M and -C is
            // closed too.
            close();
        }
    }
    // Emitted last: waitForRun's callers then find running() false and the result fields set.
    Q_EMIT runFinished();
}

// Uses a nested event loop because runDone arrives as an event on this same thread; a plain
// m_thread->wait() would leave it undelivered. Without a run no runFinished would come to end the
// loop, hence the guard.
void TSyncForm::waitForRun()
{
    if (!running())
        return;
    QEventLoop loop;
    connect(this, &TSyncForm::runFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

// Stops the walk and opens the options, where START leads back to FormActivate. cancel() does not
// wait; the run ends later in runDone.
void TSyncForm::AvbrytKnappClick()
{
    m_engine.cancel();
    if (!m_optionWindow) {
        m_ownOptionWindow = new TSynkOption(m_mode == Mode::Program);
        m_optionWindow = m_ownOptionWindow;
    }
    m_optionWindow->setSyncForm(this);
    m_optionWindow->show();
    m_optionWindow->raise();
    m_optionWindow->activateWindow();
}

// A close during a run cancels it and waits, so the totals below are final and runDone has already
// marked the run as not completed.
void TSyncForm::closeEvent(QCloseEvent* event)
{
    if (running()) {
        m_engine.cancel();
        waitForRun();
    }
    const SyncCounters& c = m_engine.counters();
    progressLog(QString::number(c.folders) + QStringLiteral(" mapper synkronisert"));
    progressLog(QString::number(c.files) + QStringLiteral(" filer synkronisert"));
    progressLog(QString::number(c.copied) + QStringLiteral(" filer kopiert"));
    if (c.failed > 0)
        progressLog(QString::number(c.failed) + QStringLiteral(" filer feilet"));
    progressLog(QString::number(c.bytes / 1024) + QStringLiteral(" KB kopiert"));
    progressLog(QStringLiteral("__SYNKRONISERING FERDIG__"));
    settings().storeWindowRecord(kWindowRecord, geometry(), QString());
    settings().setSection(kOptionSection);
    // Only a run that went to its end powers the machine off, never a window merely closed.
    const bool stop = settings().readBool(QStringLiteral("SynkStoppPC")) && m_runCompleted;
    settings().resetSection();
    // Cleared after use, so closing the same window again later does not power off once more.
    m_runCompleted = false;
    if (stop)
        powerOff();
    event->accept();
    Q_EMIT closed();
}

// The lock covers just the copying of the fields. The labels are set after it is released, so the
// worker is not held up by the window.
void TSyncForm::refreshPair()
{
    QString a;
    QString b;
    PairState state;
    {
        QMutexLocker lock(&m_pairMutex);
        if (!m_pairChanged)
            return;
        m_pairChanged = false;
        a = m_pairA;
        b = m_pairB;
        state = m_pairState;
    }
    m_label1->setText(a);
    m_label2->setText(b);
    const bool copying = state == PairState::Copying;
    setColour(m_label1, copying ? QColor(Qt::darkGreen) : QColor(Qt::black));
    setColour(m_label2, copying ? QColor(0, 0, 128) : QColor(Qt::black));
}

void TSyncForm::updateStatus()
{
    const SyncCounters& c = m_engine.counters();
    m_panels[0]->setText(foldersText(c.folders));
    m_panels[1]->setText(filesText(c.files));
    m_panels[2]->setText(copiedText(c.copied));
    m_panels[3]->setText(bytesText(c.bytes));
    m_panels[4]->setText(failedText(c.failed));
    m_panels[4]->setVisible(c.failed > 0);
}

// The prefix decides what this sends to the console: "FEIL: kan ikke opprette mappen X" goes
// there, while "X finnes ikke" does not and is printed by refuse itself.
void TSyncForm::writeLog(const QString& line)
{
    log(line);
    if (m_mode == Mode::Program && line.startsWith(QStringLiteral("FEIL:")))
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

// For lines that may be left out; refusals and errors use writeLog directly and are logged
// whatever the log option says.
void TSyncForm::progressLog(const QString& line)
{
    if (m_engine.options().log)
        writeLog(line);
}

} // namespace tav::sync
