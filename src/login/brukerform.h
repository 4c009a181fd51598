#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTcpSocket;
class QTimer;

namespace tav {

struct LoginSettings;

// The login dialog "Pålogging": user name and password, and behind "Alternativer >>" the database,
// protocol and server the user connects to. Its settings are kept per user.
class TBrukerform : public QDialog
{
    Q_OBJECT

public:
    explicit TBrukerform(QWidget* parent = nullptr);
    ~TBrukerform() override;

    // Shows the dialog; true when the user logged in ("&Logg på" with a user name).
    static bool login();
    bool loggedIn() const { return m_loggedIn; }

    // "Bruk oppsett på server": fetches the configuration (server, user, password); true when
    // something changed. The default is the file-transfer window's fetch.
    using ConfigFetcher = std::function<bool(const QString&, const QString&, const QString&)>;
    void setConfigFetcher(ConfigFetcher fetcher) { m_fetch = std::move(fetcher); }

    static constexpr int kSmallHeight = 280;
    static constexpr int kLargeHeight = 520;
    static constexpr int kPingTimeoutMs = 1000;

    // Event handlers (public so tests drive the dialog as a user would).
    void LoggPaaKnappClick();
    void AvbrytKnappClick();
    void AlternativerKnappClick();
    void Edit1Exit(); // the user name field was left
    void ProtocolOrServerChange();
    void PingKnappClick();
    void IPKnappClick();
    void eServerDblClick();
    void reject() override; // closing the window counts as "&Avbryt"

    // The lamp's colour: "grey" while waiting, "lime" on an answer, "red" otherwise; empty before.
    QString lampStatus() const { return m_lampStatus; }

Q_SIGNALS:
    void pingFinished(bool answered);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSettings(const LoginSettings& s);
    LoginSettings typedSettings() const;
    void save();
    void setLamp(const QString& status);
    void pingDone(bool answered);

    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_remember;
    QPushButton* m_options;
    QGroupBox* m_optionsBox;
    QLineEdit* m_alias;
    QCheckBox* m_iniAlias;
    QComboBox* m_protocol;
    QLineEdit* m_server;
    QPushButton* m_ping;
    QLabel* m_lamp;
    QPushButton* m_ip;
    QCheckBox* m_useConfigServer;
    QLineEdit* m_configServer;
    QTcpSocket* m_pingSocket = nullptr;
    QTimer* m_pingTimer;
    QString m_lampStatus;
    ConfigFetcher m_fetch;
    bool m_loggedIn = false;
};

} // namespace tav
