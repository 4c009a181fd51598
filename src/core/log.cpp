/*
 * Appends time-stamped lines to one text file and counts the errors and warnings among them. The
 * single instance starts switched off, so configure must run before log writes or counts anything.
 * The path is handed to the file helper on each write, and no file stays open between calls.
 */
#include "log.h"

#include "settings.h"
#include "textfile.h"

namespace tav {

Log& Log::instance()
{
    static Log log;
    return log;
}

void Log::configure(bool enabled, const QString& filePath)
{
    m_enabled = enabled;
    m_path = filePath;
}

bool Log::enabled() const
{
    return m_enabled;
}

QString Log::filePath() const
{
    return m_path;
}

QString Log::timeStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

int Log::log(const QString& message)
{
    if (!m_enabled)
        return -1;
    // The prefix must stand at the very start, in capitals and with its colon: "FEIL: disk" counts
    // as an error, "FEIL NR.5: disk" does not. Counting comes before the write, so a failed write
    // is counted too.
    if (message.startsWith(QLatin1String("ERROR:")) || message.startsWith(QLatin1String("FEIL:")))
        ++m_errors;
    else if (message.startsWith(QLatin1String("WARNING:")) || message.startsWith(QLatin1String("ADVARSEL:")))
        ++m_warnings;
    return TextFile::appendLine(m_path, timeStamp(QDateTime::currentDateTime()) + QLatin1Char(' ') + message);
}

void Log::clear()
{
    m_errors = 0;
    if (!m_enabled)
        return;
    TextFile file;
    if (file.create(m_path) != 0)
        return;
    file.writeLine(timeStamp(QDateTime::currentDateTime()) +
                   QStringLiteral(" LOGGFIL TØMT (TextFile.ClearLog)."));
    file.close();
}

void Log::loginLine()
{
    Settings& s = settings();
    log(QStringLiteral("LOGIN: ") + s.userName() + QStringLiteral("  node: ") + s.computerName() +
        QLatin1Char('.') + s.domain() + QStringLiteral(" IP:") + s.ipAddress());
}

int Log::errorCount() const
{
    return m_errors;
}

int Log::warningCount() const
{
    return m_warnings;
}

void Log::resetCounts()
{
    m_errors = 0;
    m_warnings = 0;
}

void Log::reset()
{
    configure(false, QString());
    resetCounts();
}

} // namespace tav
