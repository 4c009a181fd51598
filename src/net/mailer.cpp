/*
 * Hands a mail over along the branch mailCommand() picks from the "Smtp" settings: the installed
 * composer, a detached external program, or a refusal shown to the user. The composer is a
 * function set at run time, so this code needs no knowledge of the window class behind it.
 */
#include "mailer.h"

#include "core/prompter.h"
#include "core/settings.h"

#include <QProcess>

#include <utility>

namespace tav {

namespace {

// Built on first use, so setMailComposer() can be called at any point of start-up. Until then the
// function is empty, which sendMail() tests before calling it.
MailComposer& composer()
{
    static MailComposer c;
    return c;
}

void tellError(const QString& text)
{
    PromptRequest r;
    r.kind = PromptKind::Error;
    r.caption = QStringLiteral("E-post");
    r.texts = {text};
    r.buttons = {QStringLiteral("O&k")};
    prompter().ask(r);
}

} // namespace

void setMailComposer(MailComposer c)
{
    composer() = std::move(c);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool sendMail(const MailMessage& mail)
{
    Settings& s = settings();
    s.setSection(QStringLiteral("Smtp"));
    // The default applies only when the key is absent; a key that exists is passed on as read.
    const QString program = s.hasKey(QStringLiteral("MailProgram"))
                                ? s.readString(QStringLiteral("MailProgram"))
                                : QStringLiteral("Thunderbird");
    const bool external = s.readBool(QStringLiteral("ExternalProgram"));
    s.resetSection();

    const MailCommand command = mailCommand(mail, program, external);
    switch (command.kind) {
    case MailCommand::Kind::OwnWindow:
        if (!composer()) {
            tellError(QStringLiteral("Programmets eget e-postvindu er ikke tilgjengelig"));
            return false;
        }
        composer()(mail);
        return true;
    case MailCommand::Kind::Refused:
        tellError(command.refusal);
        return false;
    case MailCommand::Kind::Program:
        if (startProgram(command.program, command.arguments))
            return true;
        tellError(QStringLiteral("Kan ikke starte e-postprogrammet ") + command.program);
        return false;
    }
    return false;
}

} // namespace tav
