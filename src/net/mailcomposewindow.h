#pragma once

#include "net/mailcommand.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace tav {

// The program's own mail window, used when no external mail program is set up: address, subject,
// body and attachment, handed on as a "mailto:" address to the desktop's mail handler.
class MailComposeWindow : public QDialog
{
    Q_OBJECT
public:
    explicit MailComposeWindow(QWidget* parent = nullptr);

    void setMessage(const MailMessage& mail);
    MailMessage message() const;

    // The "mailto:" address with subject and body, every part percent-encoded.
    static QString composeUrl(const MailMessage& mail);

    bool SendKnappClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QLineEdit* m_to;
    QLineEdit* m_subject;
    QPlainTextEdit* m_body;
    QLineEdit* m_attachment;
};

// Makes the own mail window the one sendMail() opens.
void installMailComposeWindow();

} // namespace tav
