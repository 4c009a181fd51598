#pragma once

#include <QDialog>

class QLineEdit;

namespace tav::table {
class Table;
}

namespace tav {

// The admin password dialog "Verifiser Admin": one masked field, Enter confirms.
class TPassordForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPassordForm(QWidget* parent = nullptr);

    QLineEdit* passwordEdit() const { return m_password; }
    void OkKnappClick(); // Enter

    // The staff table's lock: opened read-only it asks for the admin password and reopens it
    // writable when the password is right; opened writable it goes back to read-only. True when
    // the table is writable afterwards.
    static bool toggleStaffTableWritable(table::Table& staff, QWidget* parent = nullptr);

private:
    QLineEdit* m_password;
};

} // namespace tav
