#pragma once

#include <QMainWindow>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tav::sync {

class TSyncForm;

// The options window "Innstillinger for synkronisering": source, target, switches, name filters and
// named profiles, kept in section "FLYT32_OPTION" and in "FLYT32_OPTION_" + profile name.
class TSynkOption : public QMainWindow
{
    Q_OBJECT
public:
    // standalone: the window belongs to the flyt32 program, whose "&Avbryt" ends it with code 1.
    explicit TSynkOption(bool standalone = false, QWidget* parent = nullptr);

    void setSyncForm(TSyncForm* form) { m_syncForm = form; }

    void LoadOpt(const QString& section);
    void LoadProfiles();
    void SaveOpt(const QString& section);

    void BrukProfilClick();
    void NyKnappClick();
    void ProfilListeChange();
    void StartKnappClick();
    void AvbrytKnappClick();
    void AvsluttClick();

Q_SIGNALS:
    // Only in the flyt32 program: the user ended it ("&Avbryt" 1, "&Avslutt" 0).
    void leaveProgram(int exitCode);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseFolder(QLineEdit* edit);
    void updateProfileControls();
    void openCommandLineHelp();
    QString profileText() const;

    bool m_standalone;
    bool m_leaving = false; // "&Avbryt": close without storing
    QPointer<TSyncForm> m_syncForm;

    QLineEdit* m_kilde;
    QLineEdit* m_maal;
    QCheckBox* m_rekursiv;
    QCheckBox* m_begge;
    QCheckBox* m_samling;
    QCheckBox* m_test;
    QCheckBox* m_stoppPc;
    QCheckBox* m_autoStart;
    QCheckBox* m_logg;
    QCheckBox* m_visStatus;
    QCheckBox* m_exclude;
    QLineEdit* m_excludeText;
    QCheckBox* m_include;
    QLineEdit* m_includeText;
    QCheckBox* m_brukProfil;
    QComboBox* m_profiler;
    QPushButton* m_ny;
};

} // namespace tav::sync
