#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tav {

// "Send Melding": an SMS handed to the gateway client through its drop file.
class TPsWinComForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPsWinComForm(QWidget* parent = nullptr);

    // Opens the window modally with both fields filled.
    static void sendSms(const QString& number, const QString& text);

    void setNumber(const QString& number);
    void setMessage(const QString& text);

    // "Send melding til PsWinCom": writes the drop file; on a file error shows the error window.
    bool SendKnappClick();
    // "Eget nr.": the firm's own mobile number.
    void EgetNrKnappClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QLineEdit* m_number;
    QPlainTextEdit* m_message;
};

} // namespace tav
