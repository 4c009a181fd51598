#pragma once

#include <QString>

#include <stdexcept>

namespace tav::sync {

// Raised by MoveFile when a read-only file can be neither renamed nor moved.
class EFCantMove : public std::runtime_error
{
public:
    explicit EFCantMove(const QString& source)
        : std::runtime_error(QStringLiteral("Kan ikke flytte filen  %1").arg(source).toStdString()),
          m_message(QStringLiteral("Kan ikke flytte filen  %1").arg(source))
    {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tav::sync
