/*
 * Turns a table's current view into a semicolon-separated text file, row by row. writeView writes
 * the heading, then passes each value through cellOf, which picks numberCell or textCell by the
 * field's type, and joins the cells with line. Encoded rows gather in a buffer that goes to the
 * file in pieces, so the text held in memory stays small however long the view is. The target path
 * gets the new content only at the final commit; a table error before that drops what was written.
 */
#include "csvexport.h"

#include "core/progress.h"
#include "data/table/forwardreader.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::csvexport {

namespace {

bool isNumber(table::FieldType type)
{
    switch (type) {
    case table::FieldType::Float:
    case table::FieldType::Int16:
    case table::FieldType::Int32:
    case table::FieldType::Word:
    case table::FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// The places a number field shows: two for money, those of a "0.00" format, else as many as it has.
int decimalsOf(const table::FieldDef& def)
{
    if (def.money)
        return 2;
    // A format counts only when it starts with 0 and has a point: "0.00" has size 4 and its point
    // at 1, so 4 - 1 - 1 gives 2 places.
    const qsizetype point = def.displayFormat.indexOf(u'.');
    if (point >= 0 && def.displayFormat.startsWith(u'0'))
        return int(def.displayFormat.size() - point - 1);
    return -1;
}

QString cellOf(const table::Field& field, const QVariant& value)
{
    const table::FieldDef& def = field.definition();
    // A null gives an empty cell, except in a Boolean field, whose null still goes to
    // displayTextOf for its text.
    if (value.isNull() && def.type != table::FieldType::Boolean)
        return QString();
    if (isNumber(def.type))
        return numberCell(value.toDouble(), def.type == table::FieldType::Float ? decimalsOf(def) : 0);
    if (def.type == table::FieldType::Text || def.type == table::FieldType::Memo)
        return textCell(value.toString());
    return textCell(field.displayTextOf(value));
}

} // namespace

QString textCell(const QString& text)
{
    QString cell = text;
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A;B becomes
    // "'=A;B".
    if (!cell.isEmpty() && (cell[0] == u'=' || cell[0] == u'+' || cell[0] == u'-' || cell[0] == u'@'))
        cell.prepend(u'\'');
    if (cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
        cell = u'"' + cell.replace(u'"', u"\"\""_s) + u'"';
    return cell;
}

QString numberCell(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    // A value that rounds to nothing is written 0, never "-0,00".
    if (decimals >= 0 && std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    if (value == 0.0)
        value = 0.0; // drops the sign of a negative zero
    QString text = decimals >= 0 ? QString::number(value, 'f', decimals) : QString::number(value, 'g', 15);
    if (text.contains(u'e')) // 'g' keeps huge or tiny values in exponent form, which a sheet misreads
        text = QString::number(value, 'f', 6);
    return text.replace(u'.', u',');
}

QString line(const QStringList& cells)
{
    return cells.join(u';') + u"\r\n"_s;
}

bool writeView(table::Table& t, const QList<Column>& columns, const QString& path, Progress& progress,
               QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QStringList heading;
    QStringList fields;
    for (const Column& c : columns) {
        heading << textCell(c.label);
        fields << c.field;
    }
    // One encoder serves the whole file: it puts the byte order mark before the first text it
    // encodes, the heading, and not before the later rows.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::WriteBom);
    file.write(utf8.encode(line(heading)));
    progress.begin(u"Eksport til regneark"_s, t.tableName() + u".csv"_s);
    try {
        table::ForwardReader reader(t, fields);
        std::vector<const table::Field*> shown;
        for (const QString& name : std::as_const(fields))
            shown.push_back(&t.field(name));
        int shownShare = -1;
        QByteArray chunk;
        while (reader.next()) {
            QStringList cells;
            // values[i] is formatted by shown[i], so both must follow the order of fields.
            const std::vector<QVariant>& values = reader.values();
            for (size_t i = 0; i < values.size(); ++i)
                cells << cellOf(*shown[i], values[i]);
            chunk += utf8.encode(line(cells));
            if (chunk.size() > 1 << 16) {
                file.write(chunk);
                chunk.clear();
            }
            // Whole percents, so the display changes only when the number does: 50 of 2000 rows
            // give 2. A total of zero counts as 100, which avoids dividing by it.
            const int share = reader.total() > 0 ? int(reader.read() * 100 / reader.total()) : 100;
            if (share != shownShare) {
                progress.setValue(std::min(share, 100));
                shownShare = share;
            }
        }
        file.write(chunk);
    } catch (const table::TableError& e) {
        progress.end();
        *error = e.message();
        file.cancelWriting();
        return false;
    }
    progress.end();
    // commit also fails when an earlier write failed, so the write calls above need no check of
    // their own.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace tav::csvexport
