#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tav {

class Progress;

namespace table {
class Table;
}

// A table's view as a CSV file a Norwegian spreadsheet opens as it is: cells separated by ";", UTF-8
// with a byte order mark (so æøå come out right), text quoted where needed and never read as a
// formula, numbers with a decimal comma and no thousands separator.
namespace csvexport {

// A text cell: quoted when it holds ";", a quote or a line break (quotes doubled); one starting with
// "=", "+", "-" or "@" gets a leading apostrophe, so the spreadsheet shows it instead of running it.
QString textCell(const QString& text);
// A number cell: decimal comma, no thousands separator, `decimals` places (-1: as many as it has).
QString numberCell(double value, int decimals = -1);
// One line of cells, ending with CR LF.
QString line(const QStringList& cells);

struct Column
{
    QString field;
    QString label;
};

// Writes the view of the table (its filter, range and sort as they are) with these columns and their
// labels as the heading line; reads the view forward only, so its size does not matter. Progress
// shows the share written. False with the reason in `error` when the file cannot be written or the
// table read.
bool writeView(table::Table& t, const QList<Column>& columns, const QString& path, Progress& progress,
               QString* error);

} // namespace csvexport
} // namespace tav
