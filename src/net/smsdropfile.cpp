/*
 * Builds the small text file that hands an SMS to a gateway client, and works out where that file
 * lies. smsDropFileText sets the flattened message and number into fixed lines, and
 * writeSmsDropFile stores them as UTF-8. The writer takes the number as given, without passing it
 * through smsNumber.
 */
#include "smsdropfile.h"

#include "core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tav {

namespace {

QString flattened(QString text)
{
    // The pair is replaced first so that CR LF gives one space, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

QString smsNumber(const QString& typed)
{
    QString number = typed.left(30);
    // The length is tested after the cut and with spaces counted: "900 12 345" becomes "90012345",
    // while a 16-character entry keeps its spaces.
    if (number.size() < 16)
        number.remove(u' ');
    return number;
}

QByteArray smsDropFileText(const QString& number, const QString& message)
{
    // CR LF as the gateway client has always read it.
    return (QStringLiteral("[SENDING]\r\nMelding=") + flattened(message) + QStringLiteral("\r\nMottakerNr=") +
            flattened(number) + QStringLiteral("\r\n"))
        .toUtf8();
}

bool writeSmsDropFile(const QString& path, const QString& number, const QString& message)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The client may only be allowed to write the file itself, not to create files beside it.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = smsDropFileText(number, message);
    // commit is reached only after a full write; an uncommitted temporary file is discarded
    // instead of replacing the target.
    return file.write(text) == text.size() && file.commit();
}

QString smsDropFilePath()
{
    const QString configured = settings().readString(QStringLiteral("PsWinCom_Alarm"));
    if (!configured.isEmpty())
        return configured;
    return settings().appDataRoot() + QStringLiteral("PsWinCom/alarm.txt");
}

} // namespace tav
