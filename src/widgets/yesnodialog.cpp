/*
 * Puts two buttons of its own in a Qt message box and remembers the yes button, so the answer can
 * be read after exec().
 */
#include "yesnodialog.h"

#include <QPushButton>

namespace tav {

YesNoDialog::YesNoDialog(const QString& caption, const QString& question, QWidget* parent)
    : QMessageBox(QMessageBox::Question, caption, question, QMessageBox::NoButton, parent)
{
    setObjectName(QStringLiteral("YesNoDialog"));
    QPushButton* yes = addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    yes->setObjectName(QStringLiteral("JaKnapp"));
    QPushButton* no = addButton(QStringLiteral("Nei"), QMessageBox::NoRole);
    no->setObjectName(QStringLiteral("NeiKnapp"));
    setDefaultButton(yes);
    // Esc and closing the window count as this button, so yesChosen() is then false.
    setEscapeButton(no);
    m_yes = yes;
}

bool YesNoDialog::yesChosen() const
{
    return clickedButton() == m_yes;
}

} // namespace tav
