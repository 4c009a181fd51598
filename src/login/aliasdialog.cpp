/*
 * Lets the user pick one of the session's aliases and keeps the choice in the Net_Alias setting.
 * One button only stores the alias and accepts; the other also closes and reopens all tables.
 * Accepting and rejecting both end in done(), which records the last used database.
 */
#include "aliasdialog.h"

#include "core/settings.h"
#include "data/databaseconnection.h"
#include "data/datafiler.h"
#include "data/table/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

namespace {
QString netAlias()
{
    const QString alias = settings().readString(QStringLiteral("Net_Alias"));
    return alias.isEmpty() ? kProgramAlias : alias;
}
} // namespace

TAliasdialog::TAliasdialog(TDataFiler& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_list(new QComboBox(this))
{
    setObjectName(QStringLiteral("TAliasdialog"));
    setWindowTitle(QStringLiteral("Koble til database:"));
    m_list->setObjectName(QStringLiteral("Aliasnavn"));
    auto* text = new QLabel(
        QStringLiteral("Velg hvilken database du vil koble deg til. Velg å endre alle hvis du vil lukke "
                       "alle tabeller i gjeldende database og bruke tabeller fra den nye databasen."),
        this);
    text->setWordWrap(true);
    auto* one = new QPushButton(QStringLiteral("Endre valgt tabell"), this);
    one->setObjectName(QStringLiteral("EndreValgtKnapp"));
    one->setDefault(true);
    auto* all = new QPushButton(QStringLiteral("Endre alle tabeller"), this);
    all->setObjectName(QStringLiteral("EndreAlleKnapp"));
    auto* cancel = new QPushButton(QStringLiteral("&Avbryt"), this);
    cancel->setObjectName(QStringLiteral("AvbrytKnapp"));
    connect(one, &QPushButton::clicked, this, &TAliasdialog::EndreValgtKnappClick);
    connect(all, &QPushButton::clicked, this, &TAliasdialog::EndreAlleKnappClick);
    connect(cancel, &QPushButton::clicked, this, &TAliasdialog::AvbrytKnappClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(one);
    buttons->addWidget(all);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(text);
    layout->addLayout(buttons);
    fillList();
}

void TAliasdialog::fillList()
{
    m_list->clear();
    m_list->addItems(m_data.session().aliasNames());
    const QString alias = netAlias();
    // MatchFixedString ignores letter case, so a stored "firma" finds "FIRMA". Without a match the
    // combo box stays on its first entry, which it selects itself when filled.
    const int index = m_list->findText(alias, Qt::MatchFixedString);
    if (index >= 0)
        m_list->setCurrentIndex(index);
}

void TAliasdialog::EndreValgtKnappClick()
{
    // The text is empty when the session has no aliases; the dialog then stays open and nothing is
    // written.
    if (m_list->currentText().isEmpty())
        return;
    settings().writeString(QStringLiteral("Net_Alias"), m_list->currentText());
    accept();
}

void TAliasdialog::EndreAlleKnappClick()
{
    if (m_list->currentText().isEmpty())
        return;
    // Stored before the tables are closed and opened, so whatever reads the setting while they
    // reopen gets the new alias.
    settings().writeString(QStringLiteral("Net_Alias"), m_list->currentText());
    m_data.closeAllTables();
    m_data.openAllTables();
    accept();
}

void TAliasdialog::AvbrytKnappClick()
{
    reject();
}

void TAliasdialog::done(int result)
{
    // Refilling puts the selection back on the stored alias, and must come before the write below.
    // With "A" stored and "B" picked, cancelling therefore records "A" as last used.
    if (result != QDialog::Accepted)
        fillList();
    settings().writeString(QStringLiteral("Database_SistBrukt"), m_list->currentText());
    QDialog::done(result);
}

} // namespace tav
