#pragma once

#include <QDateTime>
#include <QString>

namespace tav {

// The log file: one "dd.MM.yyyy HH:mm:ss message" line per call, the file opened and closed per line.
class Log
{
public:
    static Log& instance();

    void configure(bool enabled, const QString& filePath); // fixed once at start
    bool enabled() const;
    QString filePath() const;

    int log(const QString& message); // -1 when logging is off, else the I/O result (0 = written)
    void clear();
    void loginLine();

    int errorCount() const;
    int warningCount() const;
    void resetCounts();
    void reset(); // logging off, no file, counts 0 (tests start each case from here)

    static QString timeStamp(const QDateTime& when); // "dd.MM.yyyy HH:mm:ss"

private:
    Log() = default;
    bool m_enabled = false;
    QString m_path;
    int m_errors = 0;
    int m_warnings = 0;
};

inline int log(const QString& message)
{
    return Log::instance().log(message);
}

} // namespace tav
