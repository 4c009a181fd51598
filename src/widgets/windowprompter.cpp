/*
 * Turns a prompt request into a window, waits for the user and packs the outcome into a
 * PromptAnswer. ask() chooses the window by the kind of request: the shared message form, a
 * short-lived dialog, a message box or a Qt file dialog. The details map carries the optional
 * settings, such as the choices, the default button and the file filter. In the boxes and pickers
 * built here, -1 as the first value of the answer means that no button or path was chosen.
 */
#include "windowprompter.h"

#include "dialogrunner.h"
#include "errorform.h"
#include "msgform.h"
#include "yesnodialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tav {

namespace {
QWidget* activeWindow()
{
    return QApplication::activeWindow();
}
} // namespace

WindowPrompter::WindowPrompter() = default;

WindowPrompter::~WindowPrompter() = default;

TMsgForm& WindowPrompter::msgForm()
{
    // The form is made at the first request that needs it, so a prompter that never shows a
    // message never builds one. Later calls reuse the same form.
    if (!m_msgForm)
        m_msgForm = std::make_unique<TMsgForm>();
    return *m_msgForm;
}

PromptAnswer WindowPrompter::ask(const PromptRequest& request)
{
    switch (request.kind) {
    case PromptKind::Question:
        // A question goes to the message form unless its details ask for the "yesno" dialog.
        if (request.details.value(QStringLiteral("dialog")).toString() == QLatin1String("yesno")) {
            YesNoDialog dialog(request.caption, request.texts.join(QLatin1Char('\n')), activeWindow());
            dialog.exec();
            // Yes answers 0 and everything else 1, so closing the dialog counts as no.
            return PromptAnswer{dialog.yesChosen() ? 0 : 1, {}, {}};
        }
        return msgForm().run(request);
    case PromptKind::Information:
    case PromptKind::Input:
    case PromptKind::Error:
    case PromptKind::Search:
        return msgForm().run(request);
    case PromptKind::FatalError: {
        // value() gives an empty string for an absent text or panel, so a request with one text
        // still opens the window.
        const ErrorWindowTexts texts{request.texts.value(0), request.texts.value(1),
                                     request.details.value(QStringLiteral("panel0")).toString(),
                                     request.details.value(QStringLiteral("panel1")).toString(),
                                     request.details.value(QStringLiteral("panel2")).toString()};
        TErrorForm form(texts, activeWindow());
        form.exec();
        return PromptAnswer{0, {}, {}};
    }
    case PromptKind::Confirm:
        return box(request);
    case PromptKind::ChooseFolder:
    case PromptKind::OpenFile:
    case PromptKind::SaveFile:
        return pick(request);
    }
    // Reached when the kind holds a value that no case above names; the answer is then the same -1
    // as for a cancelled picker.
    return PromptAnswer{-1, {}, {}};
}

namespace {

// A confirmation that offers a choice ("choices", the preset in "choice"): a group of radio buttons
// titled by the texts above the buttons; the answer carries the chosen index in "choice".
PromptAnswer choiceBox(const PromptRequest& request)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QGroupBox(request.texts.join(QLatin1Char('\n')), &dialog);
    auto* radios = new QVBoxLayout(group);
    auto* choices = new QButtonGroup(&dialog);
    const QStringList items = request.details.value(QStringLiteral("choices")).toStringList();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), group);
        // Without a "choice" the first button is set. A preset outside the list leaves all of them
        // unset, and checkedId() below then returns -1 until the user picks one.
        radio->setChecked(i == request.details.value(QStringLiteral("choice"), 0).toInt());
        // The id is the position in "choices", which lets checkedId() serve as the answer without
        // a lookup.
        choices->addButton(radio, int(i));
        radios->addWidget(radio);
    }
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(&dialog);
    const QStringList labels =
        request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
    // Stays -1 when the dialog is closed with Esc or its frame, since just the button handlers
    // below change it.
    int clicked = -1;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QPushButton* b = buttons->addButton(labels[i], i == 0 ? QDialogButtonBox::AcceptRole
                                                              : QDialogButtonBox::RejectRole);
        // The captured references stay valid because exec() below returns before these locals go
        // out of scope.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&clicked, &dialog, i] {
            clicked = int(i);
            dialog.done(i == 0 ? QDialog::Accepted : QDialog::Rejected);
        });
        if (i == 0)
            b->setDefault(true);
    }
    layout->addWidget(buttons);
    dialog.exec();
    return PromptAnswer{clicked, {}, {{QStringLiteral("choice"), choices->checkedId()}}};
}

} // namespace

PromptAnswer WindowPrompter::box(const PromptRequest& request)
{
    if (request.details.contains(QStringLiteral("choices")))
        return choiceBox(request);
    QMessageBox box(QMessageBox::Warning, request.caption, request.texts.join(QLatin1Char('\n')),
                    QMessageBox::NoButton, activeWindow());
    const QStringList labels =
        request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
    // Kept in label order, so that a button's position here is the number the caller gets back.
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < labels.size(); ++i)
        buttons.append(box.addButton(labels[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    // "defaultButton" names the button Enter presses and the focus starts on: a question whose yes
    // destroys data starts on its cancel button.
    const int preset = request.details.value(QStringLiteral("defaultButton"), 0).toInt();
    // An index outside the list falls back to the first button: with two labels, 1 selects the
    // second and 5 the first. The cast holds because addButton() with a text creates a
    // QPushButton.
    auto* focused = static_cast<QPushButton*>(buttons.value(preset, buttons.first()));
    box.setDefaultButton(focused);
    focused->setFocus();
    runDialog(box);
    // Qt lets Esc press a lone button or the sole one with the reject role, so Esc in a two-button
    // box answers 1. With no clicked button the search finds nothing and gives -1.
    return PromptAnswer{int(buttons.indexOf(box.clickedButton())), {}, {}};
}

PromptAnswer WindowPrompter::pick(const PromptRequest& request)
{
    const QString filter = request.details.value(QStringLiteral("filter")).toString();
    QString path;
    switch (request.kind) {
    case PromptKind::ChooseFolder: {
        QFileDialog dialog(activeWindow(),
                           request.caption.isEmpty() ? QStringLiteral("Velg mappe") : request.caption,
                           request.input);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (runDialog(dialog) == QDialog::Accepted)
            path = dialog.selectedFiles().value(0);
        // A chosen folder is returned with a closing slash, "/data/firma" as "/data/firma/". A
        // cancelled dialog must keep its empty path, because the answer below reads that as -1.
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        break;
    }
    case PromptKind::OpenFile:
        path = QFileDialog::getOpenFileName(activeWindow(), request.caption, request.input, filter);
        break;
    // ask() passes three kinds to this method, so what is left here is SaveFile.
    default:
        path = QFileDialog::getSaveFileName(activeWindow(), request.caption, request.input, filter);
        break;
    }
    return PromptAnswer{path.isEmpty() ? -1 : 0, path, {}};
}

} // namespace tav
