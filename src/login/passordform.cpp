/*
 * Asks for the admin password and, when it is right, switches the staff table from read-only to
 * writable; the dialog itself only collects the text, and toggleStaffTableWritable() does the
 * checking.
 */
#include "passordform.h"

#include "core/messages.h"
#include "data/adminpassword.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "widgets/dialogrunner.h"

#include <QFormLayout>
#include <QLineEdit>

namespace tav {

TPassordForm::TPassordForm(QWidget* parent) : QDialog(parent), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TPassordForm"));
    setWindowTitle(QStringLiteral("Verifiser Admin"));
    m_password->setObjectName(QStringLiteral("PassordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setText(AdminPassword::remembered());
    // With the remembered password selected, Enter accepts it and typing replaces it.
    m_password->selectAll();
    connect(m_password, &QLineEdit::returnPressed, this, &TPassordForm::OkKnappClick);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("passord:"), m_password);
}

void TPassordForm::OkKnappClick()
{
    accept();
}

// A cancelled dialog or a wrong password leaves the table's mode untouched. A table that is closed
// also goes through the password question.
bool TPassordForm::toggleStaffTableWritable(table::Table& staff, QWidget* parent)
{
    if (staff.isOpen() && !staff.isReadOnly()) {
        tableops::openTableInMode(staff, tableops::ReadOnlyMode);
        return false;
    }
    TPassordForm form(parent);
    if (runDialog(form) != QDialog::Accepted)
        return false;
    if (!AdminPassword::verify(form.passwordEdit()->text())) {
        message(QStringLiteral("Feil passord."), QStringLiteral("Tabellen er fortsatt skrivebeskyttet."));
        return false;
    }
    // A reopen that succeeds but still ends read-only counts as false.
    return tableops::openTableInMode(staff, tableops::ReadWriteMode) && !staff.isReadOnly();
}

} // namespace tav
