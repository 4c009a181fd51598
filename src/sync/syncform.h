#pragma once

#include "syncengine.h"
#include "syncrequest.h"

#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QStatusBar;
class QThread;

namespace tav::sync {

class TSynkOption;

// The synchroniser's progress window "Flyt32": the pair being worked on, the four counters, and
// "&Avbryt" while a run goes on. The walk runs on a worker thread; the window stays responsive,
// shows the counters live and writes the log lines the walk sends back.
class TSyncForm : public QWidget
{
    Q_OBJECT
public:
    enum class Mode {
        Suite,   // inside the program: a run on activation takes source and target from the settings
        Program, // the flyt32 program: the command line comes first, then the settings
        Folders, // synchronise two folders: no run on activation
    };

    explicit TSyncForm(Mode mode = Mode::Suite, const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TSyncForm() override;

    // The activation run: from the command line or the settings, when nothing is running.
    void FormActivate();
    // FormActivate once per showing (or per return from another of the program's windows).
    void activateOnce();
    // Closes the window after every run, whatever "-C" or "Vis status" say (a run without a display).
    void setCloseWhenDone(bool on) { m_closeWhenDone = on; }
    // Scan(a, b) then Scan(b, a) with the filter, test and log options of the settings. Returns when
    // the run is done; false when it was refused, cancelled or a file could not be copied.
    bool synchroniseFolders(const QString& a, const QString& b);

    bool running() const { return m_thread != nullptr; }
    void waitForRun(); // handles events until the running walk ends
    void setOptionWindow(TSynkOption* window) { m_optionWindow = window; }
    // 0 after a clean run, 2 when the source was missing, the folders were refused or a file failed.
    int exitCode() const { return m_exitCode; }
    SyncEngine& engine() { return m_engine; }

Q_SIGNALS:
    void runFinished();
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool startRun(const SyncRequest& request, std::function<void(SyncEngine&)> job);
    void runDone();
    void AvbrytKnappClick();
    void updateStatus();
    void refreshPair();
    void showRest();
    void writeLog(const QString& line);
    void progressLog(const QString& line);

    Mode m_mode;
    QStringList m_arguments;
    SyncEngine m_engine;
    QThread* m_thread = nullptr;
    QTimer m_refresh;
    QMutex m_pairMutex;
    QString m_pairA;
    QString m_pairB;
    PairState m_pairState = PairState::Walking;
    bool m_pairChanged = false;
    bool m_keepOpen = true;
    bool m_closeWhenDone = false;
    bool m_runCompleted = false;
    bool m_activateOnReturn = true;
    qint64 m_failedAtStart = 0;
    int m_exitCode = 0;
    QPointer<TSynkOption> m_optionWindow;
    TSynkOption* m_ownOptionWindow = nullptr;

    QLabel* m_label1;
    QLabel* m_label2;
    QPushButton* m_avbryt;
    QPushButton* m_ok;
    QStatusBar* m_status;
    QLabel* m_panels[5];
};

} // namespace tav::sync
