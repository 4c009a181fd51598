#pragma once

#include <QByteArray>
#include <QString>

namespace tav {

// The SMS gateway's drop file: three lines "[SENDING]", "Melding=" + text, "MottakerNr=" + number,
// which the gateway client picks up and sends.

// The number as sent: at most 30 characters, and without spaces when shorter than 16.
QString smsNumber(const QString& typed);

// The file's text. Line breaks in the message (and number) become spaces, so a message can never
// add a line of its own such as a second "MottakerNr=".
QByteArray smsDropFileText(const QString& number, const QString& message);

// Replaces the drop file's content; false on any file error.
bool writeSmsDropFile(const QString& path, const QString& number, const QString& message);

// The drop file: the setting "PsWinCom_Alarm", by default "PsWinCom/alarm.txt" under the program's
// data folder.
QString smsDropFilePath();

} // namespace tav
