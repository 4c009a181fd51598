#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tav {

// The search dialog "Let etter .....", shared by the list windows: an upper-case search text that is
// kept for the whole run, and the choice of searching from the first record or from the next one.
class TLetForm : public QDialog
{
    Q_OBJECT

public:
    enum Result { Avbryt = 0, Neste = 1, FinnForste = 2 };

    explicit TLetForm(QWidget* parent = nullptr);

    // Shows the dialog with the last search text; afterwards the edit's text is the last search text.
    static Result ask(QWidget* parent = nullptr);

    QLineEdit* letEdit() const { return m_edit; }
    QCheckBox* hurtigsok() const { return m_quick; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_edit;
    QCheckBox* m_quick;
};

} // namespace tav
