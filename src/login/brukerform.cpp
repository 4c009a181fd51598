/*
 * Builds and runs the login dialog. showSettings() fills the widgets from a LoginSettings and
 * typedSettings() reads them back; settings are loaded on construction, on showing and when the
 * user name field is left. The login button either saves what was typed and closes, or, with the
 * server configuration ticked, fetches a configuration and keeps the dialog open. A ping runs
 * beside this without blocking: a socket and a timer race, and both end in pingDone().
 */
#include "brukerform.h"

#include "clientconfiguration.h"
#include "core/applicationidentity.h"
#include "core/appstate.h"
#include "core/settings.h"
#include "data/databaseconnection.h"
#include "loginsettings.h"
#include "net/ftpform.h"
#include "widgets/dialogrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

namespace tav {

namespace {
// These two are compared with the text of the protocol box, so they must match its entries
// exactly, letter case included.
const QString kTcpIp = QStringLiteral("TCP/IP");
const QString kSingleUser = QStringLiteral("Single User");

// Hands the same pointer back, so a widget can be created and named within one member initializer.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

TBrukerform::TBrukerform(QWidget* parent)
    : QDialog(parent), m_user(named(new QLineEdit(this), "Edit1")),
      m_password(named(new QLineEdit(this), "ePassord")),
      m_remember(named(new QCheckBox(QStringLiteral("Husk innlogging"), this), "Husk")),
      m_options(named(new QPushButton(QStringLiteral("Alternativer >>"), this), "AlternativerKnapp")),
      m_optionsBox(new QGroupBox(this)), m_alias(named(new QLineEdit(this), "eAlias")),
      m_iniAlias(named(new QCheckBox(QStringLiteral("Oppsett etter database"), this), "InifilAlias")),
      m_protocol(named(new QComboBox(this), "eProtocol")), m_server(named(new QLineEdit(this), "eServer")),
      m_ping(named(new QPushButton(QStringLiteral("Ping"), this), "PingKnapp")),
      m_lamp(named(new QLabel(this), "PingLampe")),
      m_ip(named(new QPushButton(QStringLiteral("IP"), this), "IPKnapp")),
      m_useConfigServer(
          named(new QCheckBox(QStringLiteral("Bruk oppsett på server"), this), "UseConfigServer")),
      m_configServer(named(new QLineEdit(this), "ConfigServer")), m_pingTimer(new QTimer(this)),
      m_fetch([](const QString& server, const QString& user, const QString& password) {
          return fetchServerConfiguration(server, user, password);
      })
{
    setObjectName(QStringLiteral("TBrukerform"));
    setWindowTitle(QStringLiteral("Pålogging"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    m_protocol->addItems(DatabaseConnection::protocolNames());
    m_lamp->setFixedSize(14, 14);
    m_ip->setVisible(false);
    m_pingTimer->setSingleShot(true);
    m_pingTimer->setInterval(kPingTimeoutMs);

    auto* heading = new QLabel(QStringLiteral("Logg på programmet:"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* version = named(new QLabel(versionLine(), this), "VersjonLabel");
    auto* loginButton = named(new QPushButton(QStringLiteral("&Logg på"), this), "LoggPaaKnapp");
    loginButton->setDefault(true);
    auto* cancelButton = named(new QPushButton(QStringLiteral("&Avbryt"), this), "AvbrytKnapp");
    // Push buttons in a QDialog are auto-default from the start and take over Enter while focused.
    // Switching that off for these three keeps Enter on the login button.
    m_options->setAutoDefault(false);
    m_ping->setAutoDefault(false);
    m_ip->setAutoDefault(false);

    auto* login = new QFormLayout;
    login->addRow(QStringLiteral("&Brukernavn:"), m_user);
    login->addRow(QStringLiteral("&Passord:"), m_password);
    login->addRow(QString(), m_remember);

    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(m_server, 1);
    serverRow->addWidget(m_ping);
    serverRow->addWidget(m_lamp);
    serverRow->addWidget(m_ip);
    auto* options = new QFormLayout(m_optionsBox);
    options->addRow(QStringLiteral("Database (alias): "), m_alias);
    options->addRow(QString(), m_iniAlias);
    options->addRow(QStringLiteral("Protokoll:"), m_protocol);
    options->addRow(QStringLiteral("Database-server:"), serverRow);
    options->addRow(QString(), m_useConfigServer);
    options->addRow(QStringLiteral("Servernavn:"), m_configServer);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_options);
    buttons->addStretch();
    buttons->addWidget(loginButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(login);
    layout->addWidget(version);
    layout->addLayout(buttons);
    layout->addWidget(m_optionsBox);
    layout->addStretch();

    connect(loginButton, &QPushButton::clicked, this, &TBrukerform::LoggPaaKnappClick);
    connect(cancelButton, &QPushButton::clicked, this, &TBrukerform::AvbrytKnappClick);
    connect(m_options, &QPushButton::clicked, this, &TBrukerform::AlternativerKnappClick);
    connect(m_user, &QLineEdit::editingFinished, this, &TBrukerform::Edit1Exit);
    connect(m_protocol, &QComboBox::currentTextChanged, this, &TBrukerform::ProtocolOrServerChange);
    // textEdited fires for the user's typing only, not for setText(). ProtocolOrServerChange() can
    // therefore rewrite the field without calling itself, but code that sets the server text has
    // to call it by hand.
    connect(m_server, &QLineEdit::textEdited, this, &TBrukerform::ProtocolOrServerChange);
    connect(m_ping, &QPushButton::clicked, this, &TBrukerform::PingKnappClick);
    connect(m_ip, &QPushButton::clicked, this, &TBrukerform::IPKnappClick);
    connect(m_useConfigServer, &QCheckBox::toggled, m_configServer, &QWidget::setEnabled);
    connect(m_pingTimer, &QTimer::timeout, this, [this] { pingDone(false); });
    // QLineEdit has no signal for a double click, so the event filter catches it.
    m_server->installEventFilter(this);

    // The user name: the system's, the remembered one, or the one the command line gives.
    Settings& ini = settings();
    QString user = ini.userName();
    m_remember->setChecked(ini.readBool(QStringLiteral("Login_Remember")));
    // Later sources win: with the box ticked, a stored name replaces the system's, and a name from
    // the command line replaces both.
    if (m_remember->isChecked() && !ini.storedUserName().isEmpty())
        user = ini.storedUserName();
    if (!appState().commandLine.loginUser.isEmpty())
        user = appState().commandLine.loginUser;
    // Must precede fromSettingsFile() below, which reads the password for the user name set here.
    ini.setUserName(user);
    m_user->setText(user);
    // The client's protocol is only a starting value; showSettings() replaces it when the login
    // settings hold one.
    m_protocol->setCurrentText(ClientConfiguration::protocol());
    showSettings(LoginSettings::fromSettingsFile());

    m_optionsBox->setVisible(false);
    setFixedHeight(kSmallHeight);
}

TBrukerform::~TBrukerform() = default;

bool TBrukerform::login()
{
    // The answer is the dialog's own flag and not its result code, because an empty user name also
    // closes with accept().
    TBrukerform form;
    runDialog(form);
    return form.loggedIn();
}

void TBrukerform::showEvent(QShowEvent* event)
{
    // Replaces the constructor's values from the settings file with those of the user's own file,
    // before the window appears.
    showSettings(LoginSettings::fromUserFile(m_user->text().trimmed()));
    QDialog::showEvent(event);
    m_password->setFocus();
    m_password->selectAll();
}

bool TBrukerform::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the double click, so the field does not also select a word.
    if (watched == m_server && event->type() == QEvent::MouseButtonDblClick) {
        eServerDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TBrukerform::showSettings(const LoginSettings& s)
{
    // An empty protocol leaves the current selection alone, whereas the other fields are
    // overwritten even with empty values.
    if (!s.protocol.isEmpty()) {
        if (m_protocol->findText(s.protocol) < 0)
            m_protocol->addItem(s.protocol); // shown as stored; connecting with it fails clearly
        m_protocol->setCurrentText(s.protocol);
    }
    m_server->setText(s.server);
    m_alias->setText(s.alias);
    m_password->setText(s.password);
    m_iniAlias->setChecked(s.iniAlias);
    m_useConfigServer->setChecked(s.useConfigServer);
    m_configServer->setText(s.configServer);
    // The toggled signal comes only when the tick changes, so the field's enabled state is also
    // set directly.
    m_configServer->setEnabled(s.useConfigServer);
    ProtocolOrServerChange();
}

LoginSettings TBrukerform::typedSettings() const
{
    LoginSettings s;
    s.protocol = m_protocol->currentText();
    s.server = m_server->text().trimmed();
    s.alias = m_alias->text().trimmed();
    // The password is the one text not trimmed, since blanks may belong to it.
    s.password = m_password->text();
    s.iniAlias = m_iniAlias->isChecked();
    s.useConfigServer = m_useConfigServer->isChecked();
    s.configServer = m_configServer->text().trimmed();
    return s;
}

void TBrukerform::save()
{
    typedSettings().save(m_user->text().trimmed(), m_remember->isChecked());
}

void TBrukerform::LoggPaaKnappClick()
{
    const QString user = m_user->text().trimmed();
    // This branch never logs in or saves. A new click gets past it only once the box is unticked,
    // by the user or by the settings just loaded.
    if (m_useConfigServer->isChecked()) {
        // The configuration comes from the server; what it brings is shown for a new try.
        if (m_fetch && m_fetch(m_configServer->text().trimmed(), user, m_password->text()))
            showSettings(LoginSettings::fromUserFile(user));
        return;
    }
    save();
    m_loggedIn = !user.isEmpty();
    // Keeps the password in memory, where loginPassword() looks before it reads the user's file.
    if (m_loggedIn)
        setTypedLoginPassword(m_password->text());
    accept();
}

void TBrukerform::AvbrytKnappClick()
{
    reject();
}

// Cancelling still saves the typed settings, unless they are to come from the configuration
// server. The cancel button, Escape and closing the window all lead here.
void TBrukerform::reject()
{
    appState().closing = true;
    if (!m_useConfigServer->isChecked())
        save();
    m_loggedIn = false;
    QDialog::reject();
}

void TBrukerform::AlternativerKnappClick()
{
    // isHidden() reports the box's own state; isVisible() would also be false whenever the dialog
    // itself is not shown.
    const bool open = m_optionsBox->isHidden();
    m_optionsBox->setVisible(open);
    m_options->setText(open ? QStringLiteral("<< Alternativer") : QStringLiteral("Alternativer >>"));
    setFixedHeight(open ? kLargeHeight : kSmallHeight);
}

void TBrukerform::Edit1Exit()
{
    // Loading replaces everything shown, including a password already typed. An empty name loads
    // nothing and keeps the fields as they are.
    const QString user = m_user->text().trimmed();
    if (!user.isEmpty())
        showSettings(LoginSettings::fromUserFile(user));
}

void TBrukerform::ProtocolOrServerChange()
{
    const QString protocol = m_protocol->currentText();
    // Single User takes no address, so "SERVER@host" is cut to "SERVER".
    if (protocol == kSingleUser && m_server->text().contains(u'@'))
        m_server->setText(m_server->text().section(u'@', 0, 0));
    const bool pingable = protocol == kTcpIp && !m_server->text().trimmed().isEmpty();
    m_ping->setVisible(pingable);
    m_lamp->setVisible(pingable);
}

void TBrukerform::setLamp(const QString& status)
{
    // The status doubles as the colour name in the style sheet, so it has to be one that Qt style
    // sheets know.
    m_lampStatus = status;
    m_lamp->setStyleSheet(QStringLiteral("background-color: ") + status +
                          QStringLiteral("; border: 1px solid black; border-radius: 7px;"));
}

void TBrukerform::PingKnappClick()
{
    // The database port itself is asked: an answer there is what the login needs.
    const ServerAddress address = parseServerName(m_server->text());
    // Deleting an unfinished socket removes its connections too, so a late answer to the previous
    // ping cannot end this one. Starting the timer below likewise restarts its full 1000 ms.
    delete m_pingSocket;
    m_pingSocket = new QTcpSocket(this);
    setLamp(QStringLiteral("grey"));
    connect(m_pingSocket, &QTcpSocket::connected, this, [this] { pingDone(true); });
    connect(m_pingSocket, &QTcpSocket::errorOccurred, this, [this] { pingDone(false); });
    m_pingTimer->start();
    m_pingSocket->connectToHost(address.host, quint16(address.port));
}

void TBrukerform::pingDone(bool answered)
{
    // Connection, error and timeout all arrive here, and the first one decides; a null socket
    // means the ping is already settled.
    if (!m_pingSocket)
        return;
    m_pingTimer->stop();
    // Disconnected before abort(), so that closing the socket cannot report back here.
    // deleteLater() is needed because this may be running inside one of the socket's own signals.
    m_pingSocket->disconnect(this);
    m_pingSocket->abort();
    m_pingSocket->deleteLater();
    m_pingSocket = nullptr;
    setLamp(answered ? QStringLiteral("lime") : QStringLiteral("red"));
    // Emitted last, with the socket pointer already cleared, so a receiver may start a new ping at
    // once.
    Q_EMIT pingFinished(answered);
}

void TBrukerform::IPKnappClick()
{
    const QString address =
        ClientConfiguration::hostsAddress(ClientConfiguration::readHostsFile(), kDefaultServerName);
    if (!address.isEmpty()) {
        // Writes the name@address form; without a matching hosts entry the field keeps its text.
        m_server->setText(kDefaultServerName + u'@' + address);
        ProtocolOrServerChange();
    }
}

void TBrukerform::eServerDblClick()
{
    // Falls back to the server in the client configuration; if none is configured the field
    // becomes empty and the ping controls disappear.
    m_server->setText(ClientConfiguration::serverName());
    ProtocolOrServerChange();
}

} // namespace tav
