#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tav {

// The period dialog "Velg tidsrom:": a list of ready-made periods, two date edits and the working
// year. Whenever it closes, the two dates become the period of the run.
class TTidsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTidsForm(QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with "O&k".
    bool choosePeriod();

    // The program's one period dialog, created on first use and kept until released at the end.
    static bool choose();
    static void releaseShared();

    QLineEdit* fromEdit() const { return m_from; }
    QLineEdit* toEdit() const { return m_to; }
    QListWidget* choiceList() const { return m_list; }
    QPushButton* yearButton() const { return m_year; }

    void TidListeClick();
    void TidListeDblClick();
    void TilbakeKnappClick(); // "<<"
    void FremKnappClick();    // ">>"
    void AarKnappClick();
    void OkKnappClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillFromPeriod();
    void shiftBy(int steps);

    QLineEdit* m_from;
    QLineEdit* m_to;
    QListWidget* m_list;
    QPushButton* m_year;
};

} // namespace tav
