/*
 * Constructs table-layer errors, joining message and detail into the what() text.
 */
#include "tableerror.h"

namespace tav::table {

// With an empty detail, what() is the message alone, without parentheses; toStdString encodes it
// as UTF-8.
TableError::TableError(ErrorKind kind, const QString& message, const QString& detail)
    : std::runtime_error(
          (detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + u')').toStdString()),
      m_kind(kind), m_message(message), m_detail(detail)
{}

} // namespace tav::table
