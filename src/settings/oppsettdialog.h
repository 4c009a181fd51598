#pragma once

#include <QDialog>

#include <vector>

class QLineEdit;
class QSpinBox;

namespace tav {

// The settings dialog "Oppsett": the firm's details and the working day (pauses and the end of the
// working day) that the time rules read.
class TOppsettDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TOppsettDialog(QWidget* parent = nullptr);

    // Installs the opener the other subsystems' windows use.
    static void install();

    // The firm keys and the working-time keys this dialog edits.
    static QStringList firmKeys();
    static QStringList clockKeys();  // Arbeid_PauseTid1..4, Arbeid_ArbeidsTidSlutt
    static QStringList minuteKeys(); // Arbeid_PauseLengd1..4

    // "O&k": checks the clock times (hh:mm or empty) and stores everything; a bad time is shown
    // and nothing is stored.
    void OkKnappClick();
    void load();

    static bool isClockText(const QString& text);

private:
    std::vector<QLineEdit*> m_texts;  // firm keys, then clock keys
    std::vector<QSpinBox*> m_minutes; // minute keys
};

} // namespace tav
