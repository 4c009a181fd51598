/*
 * Decides how a mail is to be opened and returns that as a MailCommand; nothing is started here.
 * The choice is the program's own window, a refusal with its reason, or an external program with
 * its arguments. Thunderbird, Mozilla and SeaMonkey get a compose argument of comma-separated
 * fields in single quotes, other programs a mailto URL with the address alone. An apostrophe would
 * end a quoted field early, so it is replaced in subject and body, encoded in a file URL, and
 * refused in an address or plain path.
 */
#include "mailcommand.h"

#include <QUrl>

namespace tav {

namespace {

bool hasLineBreakOrControl(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

// Uses the typographic apostrophe, which reads the same but does not close the quoted field.
QString softenQuotes(QString text)
{
    return text.replace(u'\'', QChar(0x2019));
}

QString flattenLines(QString text)
{
    // Replaced as a pair first, so "a\r\nb" becomes "a b" with one space instead of two. Tabs are
    // control characters and turn into spaces as well.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

QString quoted(const QString& value)
{
    return u'\'' + value + u'\'';
}

MailCommand refused(const QString& why)
{
    MailCommand c;
    c.kind = MailCommand::Kind::Refused;
    c.refusal = why;
    return c;
}

MailCommand program(const QString& name, const QStringList& arguments)
{
    MailCommand c;
    c.kind = MailCommand::Kind::Program;
    c.program = name;
    c.arguments = arguments;
    return c;
}

// The SeaMonkey form wants a file URL; a percent-encoded one can hold any path safely.
QString fileUrl(const QString& path)
{
    QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    url.replace(u'\'', QStringLiteral("%27"));
    url.replace(u',', QStringLiteral("%2C"));
    return url;
}

} // namespace

// Keeps "@" readable and encodes the rest, so a "?" or "&" in the address cannot start further
// mailto fields.
QString mailtoUrl(const QString& address)
{
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed(), "@"));
}

MailCommand mailCommand(const MailMessage& mail, const QString& mailProgram, bool externalProgram)
{
    if (!externalProgram) {
        MailCommand c;
        c.kind = MailCommand::Kind::OwnWindow;
        return c;
    }
    const QString name = mailProgram.trimmed();
    if (name.compare(QStringLiteral("Lotus Notes"), Qt::CaseInsensitive) == 0)
        return program(QStringLiteral("notes"), {mailtoUrl(mail.to)});

    const bool seaMonkey = name.compare(QStringLiteral("SeaMonkey"), Qt::CaseInsensitive) == 0;
    const bool mozilla = name.compare(QStringLiteral("Mozilla"), Qt::CaseInsensitive) == 0;
    const bool thunderbird = name.compare(QStringLiteral("Thunderbird"), Qt::CaseInsensitive) == 0;
    // An unknown or empty program name goes to the desktop's default mail handler.
    if (!seaMonkey && !mozilla && !thunderbird)
        return program(QStringLiteral("xdg-open"), {mailtoUrl(mail.to)});

    // Changing the address or a file name would point to something else, so these are refused
    // where subject and body are adjusted.
    if (mail.to.contains(u'\'') || hasLineBreakOrControl(mail.to))
        return refused(QStringLiteral("E-postadressen kan ikke inneholde apostrof eller linjeskift: ") +
                       flattenLines(mail.to));
    QString fields = QStringLiteral("to=") + quoted(mail.to.trimmed());
    if (!mail.subject.isEmpty())
        fields += QStringLiteral(",subject=") + quoted(softenQuotes(flattenLines(mail.subject)));
    // Line breaks are kept in the body, unlike in the subject.
    if (!mail.body.isEmpty())
        fields += QStringLiteral(",body=") + quoted(softenQuotes(mail.body));
    if (!mail.attachment.isEmpty()) {
        if (seaMonkey) {
            fields += QStringLiteral(",attachment=") + quoted(fileUrl(mail.attachment));
        } else {
            if (mail.attachment.contains(u'\'') || hasLineBreakOrControl(mail.attachment))
                return refused(
                    QStringLiteral("Vedlegget kan ikke sendes når filnavnet inneholder apostrof eller "
                                   "linjeskift: ") +
                    flattenLines(mail.attachment));
            fields += QStringLiteral(",attachment=") + quoted(mail.attachment);
        }
    }
    const QString executable = seaMonkey
                                   ? QStringLiteral("seamonkey")
                                   : (mozilla ? QStringLiteral("mozilla") : QStringLiteral("thunderbird"));
    // The whole field list is a single argument, spaces and line breaks included.
    return program(executable, {QStringLiteral("-compose"), fields});
}

} // namespace tav
