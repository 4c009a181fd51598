#pragma once

#include <QString>
#include <QStringList>

namespace tav {

// One e-mail to hand over; every field but the address may be empty.
struct MailMessage
{
    QString to;
    QString subject;
    QString body;
    QString attachment; // a local file path
};

// How a mail is handed over: to the program's own composition window, or to an external program
// with an argument list (never through a shell), or not at all when a field cannot be passed safely.
struct MailCommand
{
    enum class Kind { OwnWindow, Program, Refused };
    Kind kind = Kind::OwnWindow;
    QString program;
    QStringList arguments;
    QString refusal; // the Norwegian reason when refused
};

// Chooses the branch by the "Smtp" settings "MailProgram" and "ExternalProgram".
//
// The compose argument of the Mozilla family is a comma-separated list of field=value in which a
// value in single quotes may hold commas and line breaks; a single quote would end it early. So
// every value is quoted (the subject too), a single quote inside subject or body becomes a
// typographic one (U+2019), line breaks in the subject become spaces, and an address or attachment
// path holding a single quote or a line break is refused rather than altered.
MailCommand mailCommand(const MailMessage& mail, const QString& mailProgram, bool externalProgram);

// "mailto:" + the address, percent-encoded so it can carry no further addresses or headers.
QString mailtoUrl(const QString& address);

} // namespace tav
