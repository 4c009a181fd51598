#include "windowprompter.h"

#include "errorform.h"
#include "msgform.h"
#include "yesnodialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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
    if (!m_msgForm)
        m_msgForm = std::make_unique<TMsgForm>();
    return *m_msgForm;
}

PromptAnswer WindowPrompter::ask(const PromptRequest& request)
{
    switch (request.kind) {
    case PromptKind::Question:
        if (request.details.value(QStringLiteral("dialog")).toString() == QLatin1String("yesno")) {
            YesNoDialog dialog(request.caption, request.texts.join(QLatin1Char('\n')), activeWindow());
            dialog.exec();
            return PromptAnswer{dialog.yesChosen() ? 0 : 1, {}, {}};
        }
        return msgForm().run(request);
    case PromptKind::Information:
    case PromptKind::Input:
    case PromptKind::Error:
    case PromptKind::Search:
        return msgForm().run(request);
    case PromptKind::FatalError: {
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
    return PromptAnswer{-1, {}, {}};
}

PromptAnswer WindowPrompter::box(const PromptRequest& request)
{
    QMessageBox box(QMessageBox::Warning, request.caption, request.texts.join(QLatin1Char('\n')),
                    QMessageBox::NoButton, activeWindow());
    const QStringList labels =
        request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < labels.size(); ++i)
        buttons.append(box.addButton(labels[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    box.setDefaultButton(static_cast<QPushButton*>(buttons.first()));
    box.exec();
    return PromptAnswer{int(buttons.indexOf(box.clickedButton())), {}, {}};
}

PromptAnswer WindowPrompter::pick(const PromptRequest& request)
{
    const QString filter = request.details.value(QStringLiteral("filter")).toString();
    QString path;
    switch (request.kind) {
    case PromptKind::ChooseFolder:
        path = QFileDialog::getExistingDirectory(
            activeWindow(), request.caption.isEmpty() ? QStringLiteral("Velg mappe") : request.caption,
            request.input);
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        break;
    case PromptKind::OpenFile:
        path = QFileDialog::getOpenFileName(activeWindow(), request.caption, request.input, filter);
        break;
    default:
        path = QFileDialog::getSaveFileName(activeWindow(), request.caption, request.input, filter);
        break;
    }
    return PromptAnswer{path.isEmpty() ? -1 : 0, path, {}};
}

} // namespace tav
