/*
 * Shows a modal form for a number and a text and writes them to a drop file when the send button
 * is pressed. sendSms() builds the form, fills both fields and runs it; SendKnappClick() then does
 * the writing, and the form closes only if that succeeds. The window's place is restored on
 * showing and stored on closing, both under "PSWINCOM".
 */
#include "pswincomform.h"

#include "core/messages.h"
#include "core/settings.h"
#include "net/smsdropfile.h"
#include "widgets/windowgeometry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tav {

TPsWinComForm::TPsWinComForm(QWidget* parent)
    : QDialog(parent), m_number(new QLineEdit(this)), m_message(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TPsWinComForm"));
    setWindowTitle(QStringLiteral("Send Melding"));
    m_number->setObjectName(QStringLiteral("GsmNummer"));
    // The limit holds for text set by code too, so a longer number given to setNumber() is cut to
    // 30 characters.
    m_number->setMaxLength(30);
    m_message->setObjectName(QStringLiteral("Melding"));

    auto* send = new QPushButton(QStringLiteral("Send melding til PsWinCom"), this);
    send->setObjectName(QStringLiteral("SendKnapp"));
    // Enter in the number field presses this button; in the message field it makes a new line.
    send->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Avbryt"), this);
    cancel->setObjectName(QStringLiteral("AvbrytKnapp"));
    auto* own = new QPushButton(QStringLiteral("Eget nr."), this);
    own->setObjectName(QStringLiteral("EgetNrKnapp"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("GSM nummer:"), m_number);
    form->addRow(QStringLiteral("Melding"), m_message);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(own);
    buttons->addStretch();
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(send, &QPushButton::clicked, this, [this] {
        if (SendKnappClick())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(own, &QPushButton::clicked, this, &TPsWinComForm::EgetNrKnappClick);
}

void TPsWinComForm::sendSms(const QString& number, const QString& text)
{
    TPsWinComForm form;
    form.setNumber(number);
    form.setMessage(text);
    form.exec();
}

void TPsWinComForm::setNumber(const QString& number)
{
    m_number->setText(number);
}

void TPsWinComForm::setMessage(const QString& text)
{
    m_message->setPlainText(text);
}

// The number goes through smsNumber() before it is written, while the message is passed as typed.
// On false the window stays open with both fields unchanged, so the user can try again.
bool TPsWinComForm::SendKnappClick()
{
    const QString path = smsDropFilePath();
    if (writeSmsDropFile(path, smsNumber(m_number->text()), m_message->toPlainText()))
        return true;
    showError(0, QStringLiteral("Kan ikke sende melding til tekstfil"), path);
    return false;
}

// Replaces whatever number is in the field; nothing is written until the send button is pressed.
void TPsWinComForm::EgetNrKnappClick()
{
    m_number->setText(settings().readString(QStringLiteral("Firma_Mobil")));
}

// The window keeps its place in the per-user file.
void TPsWinComForm::showEvent(QShowEvent* event)
{
    restoreWindow(this, QStringLiteral("PSWINCOM"));
    QDialog::showEvent(event);
}

// Both buttons end here through accept() or reject(), so the place is stored after a cancel as
// well.
void TPsWinComForm::done(int result)
{
    storeWindow(this, QStringLiteral("PSWINCOM"));
    QDialog::done(result);
}

} // namespace tav
