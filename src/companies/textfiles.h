#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tav::companies {

// How an address file is written: its character set and its line ends.
enum class FileCharset { Windows1252, Cp865, Utf8, Utf8WithBom };
enum class LineEnd { CrLf, Lf };

// The lines, each ended, in the character set (characters it lacks become "?").
QByteArray encodeLines(const QStringList& lines, FileCharset charset, LineEnd end);
// Bytes of a file read in: UTF-8 (with or without a byte order mark) when they are valid UTF-8,
// otherwise Windows-1252; or as the named character set.
QString decodeText(const QByteArray& bytes);
QString decodeAs(const QByteArray& bytes, const QString& charset);

// A value for a line-based format that cannot carry a line break or this separator: both become blanks.
QString oneLine(const QString& value, QChar separator = QChar());

// A CSV field: in double quotes with quotes doubled, always or only when it holds the separator, a quote
// or a line break.
QString quotedField(const QString& value);
QString csvField(const QString& value, QChar separator);

// A real CSV reader: fields in double quotes may hold separators, doubled quotes and line breaks.
QList<QStringList> readCsv(const QString& text, QChar separator);

} // namespace tav::companies
