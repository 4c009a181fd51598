#pragma once

#include <QDialog>

class QLineEdit;

namespace tav {

// The working-year dialog "Bøkføringsår": the first four characters typed become the working year.
class TAarForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAarForm(QWidget* parent = nullptr);

    QLineEdit* yearEdit() const { return m_year; }

    // "O&k": sets the working year; a text that does not start with a four-digit year is refused
    // with a message and the dialog stays open.
    void OkKnappClick();

    // Shows the dialog prefilled with the working year; true when the year was set.
    static bool chooseWorkingYear(QWidget* parent = nullptr);

private:
    QLineEdit* m_year;
};

} // namespace tav
