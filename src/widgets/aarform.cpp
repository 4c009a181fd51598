/*
 * Lets the user change the working year in a small dialog, which closes with acceptance only when
 * workingperiod::setWorkingYear() has taken the text.
 */
#include "aarform.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "core/workingperiod.h"
#include "dialogrunner.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

TAarForm::TAarForm(QWidget* parent) : QDialog(parent), m_year(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TAarForm"));
    setWindowTitle(QStringLiteral("Bøkføringsår"));
    m_year->setObjectName(QStringLiteral("DetteAarEdit"));
    m_year->setText(appState().workingYear);
    // The limit also cuts the text set above, should it be longer than ten characters.
    m_year->setMaxLength(10);

    auto* ok = new QPushButton(QStringLiteral("O&k"), this);
    ok->setObjectName(QStringLiteral("OkKnapp"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Avbryt"), this);
    cancel->setObjectName(QStringLiteral("AvbrytKnapp"));
    connect(ok, &QPushButton::clicked, this, &TAarForm::OkKnappClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("År:"), m_year);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TAarForm::OkKnappClick()
{
    // Surrounding blanks are removed before the year is tried, but the message quotes the text as
    // typed. Returning without accept() keeps the dialog open, with the cursor back in the field.
    if (!workingperiod::setWorkingYear(m_year->text().trimmed())) {
        message(QStringLiteral("Ugyldig årstall: ") + m_year->text(),
                QStringLiteral("Skriv året med fire siffer, for eksempel 2011."));
        m_year->setFocus();
        return;
    }
    accept();
}

bool TAarForm::chooseWorkingYear(QWidget* parent)
{
    TAarForm form(parent);
    // Closing the dialog with the cancel button gives false, and OkKnappClick() is then not run,
    // so the year is left alone.
    return runDialog(form) == QDialog::Accepted;
}

} // namespace tav
