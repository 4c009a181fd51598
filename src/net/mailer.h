#pragma once

#include "net/mailcommand.h"

#include <functional>

namespace tav {

// Sends mail through the branch the settings choose: the program's own composition window, or the
// configured mail program started with an argument list. False when nothing was handed over; the
// user has then been told why.
bool sendMail(const MailMessage& mail);

// The own composition window; the window library installs it. Without one, that branch reports
// that no mail window is available.
using MailComposer = std::function<void(const MailMessage&)>;
void setMailComposer(MailComposer composer);

// Starts an external program detached, without a shell; false when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments);

} // namespace tav
