/*
 * Shows a mail form and passes its content to the desktop's mail handler as a "mailto:" address
 * through xdg-open. installMailComposeWindow() registers a function that fills a new window from a
 * MailMessage and runs it modally. The send button goes through SendKnappClick(), which reads the
 * fields back with message() and builds the address with composeUrl(). Showing the window restores
 * its place and closing stores it, both under the name "EPOST".
 */
#include "mailcomposewindow.h"

#include "core/prompter.h"
#include "net/mailer.h"
#include "widgets/windowgeometry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace tav {

MailComposeWindow::MailComposeWindow(QWidget* parent)
    : QDialog(parent), m_to(new QLineEdit(this)), m_subject(new QLineEdit(this)),
      m_body(new QPlainTextEdit(this)), m_attachment(new QLineEdit(this))
{
    setObjectName(QStringLiteral("MailComposeWindow"));
    setWindowTitle(QStringLiteral("Ny e-post"));
    m_to->setObjectName(QStringLiteral("Til"));
    m_subject->setObjectName(QStringLiteral("Emne"));
    m_body->setObjectName(QStringLiteral("Tekst"));
    m_attachment->setObjectName(QStringLiteral("Vedlegg"));
    auto* send = new QPushButton(QStringLiteral("&Send"), this);
    send->setObjectName(QStringLiteral("SendKnapp"));
    auto* cancel = new QPushButton(QStringLiteral("&Avbryt"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Til:"), m_to);
    form->addRow(QStringLiteral("Emne:"), m_subject);
    form->addRow(QStringLiteral("Vedlegg:"), m_attachment);
    form->addRow(QStringLiteral("Tekst:"), m_body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(520, 400);

    // The window closes only on true, so a missing address or a program that did not start leaves
    // the typed text in place for another try.
    connect(send, &QPushButton::clicked, this, [this] {
        if (SendKnappClick())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void MailComposeWindow::setMessage(const MailMessage& mail)
{
    m_to->setText(mail.to);
    m_subject->setText(mail.subject);
    m_body->setPlainText(mail.body);
    m_attachment->setText(mail.attachment);
}

MailMessage MailComposeWindow::message() const
{
    return {m_to->text(), m_subject->text(), m_body->toPlainText(), m_attachment->text()};
}

// Empty fields are left out and the rest joined: subject "A&B" and body "x" give
// "?subject=A%26B&body=x" after the address. The encoding keeps an "&" in the text from starting a
// new field. The attachment is not part of the result.
QString MailComposeWindow::composeUrl(const MailMessage& mail)
{
    QString url = mailtoUrl(mail.to);
    QStringList query;
    if (!mail.subject.isEmpty())
        query << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(mail.subject));
    if (!mail.body.isEmpty())
        query << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(mail.body));
    if (!query.isEmpty())
        url += u'?' + query.join(u'&');
    return url;
}

bool MailComposeWindow::SendKnappClick()
{
    const MailMessage mail = message();
    // The trim serves the test only: a field of blanks counts as empty, but composeUrl() gets the
    // address as typed.
    if (mail.to.trimmed().isEmpty()) {
        PromptRequest r;
        r.kind = PromptKind::Information;
        r.caption = windowTitle();
        r.texts = {QStringLiteral("Skriv inn en e-postadresse")};
        r.buttons = {QStringLiteral("O&k")};
        prompter().ask(r);
        return false;
    }
    if (!mail.attachment.isEmpty()) {
        // A "mailto:" address cannot carry a file; say so rather than drop it silently.
        PromptRequest r;
        r.kind = PromptKind::Information;
        r.caption = windowTitle();
        r.texts = {QStringLiteral("Legg ved filen i e-postprogrammet:"), mail.attachment};
        r.buttons = {QStringLiteral("O&k")};
        prompter().ask(r);
    }
    // True means that xdg-open was started, not that a mail was sent; what happens after that is
    // not seen here.
    if (startProgram(QStringLiteral("xdg-open"), {composeUrl(mail)}))
        return true;
    PromptRequest r;
    r.kind = PromptKind::Error;
    r.caption = windowTitle();
    r.texts = {QStringLiteral("Kan ikke starte e-postprogrammet")};
    r.buttons = {QStringLiteral("O&k")};
    prompter().ask(r);
    return false;
}

void installMailComposeWindow()
{
    setMailComposer([](const MailMessage& mail) {
        MailComposeWindow window;
        window.setMessage(mail);
        window.exec();
    });
}

// The window keeps its place in the per-user file.
void MailComposeWindow::showEvent(QShowEvent* event)
{
    restoreWindow(this, QStringLiteral("EPOST"));
    QDialog::showEvent(event);
}

// accept() and reject() both end in done(), so the place is stored whether the mail was handed on
// or cancelled.
void MailComposeWindow::done(int result)
{
    storeWindow(this, QStringLiteral("EPOST"));
    QDialog::done(result);
}

} // namespace tav
