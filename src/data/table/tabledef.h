#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace tav::table {

class Table;

enum class FieldType {
    Text,    // text of at most `size` characters (20 when no size is given)
    Float,   // 8-byte floating point, also for whole numbers that identify records
    Int16,   // signed 16-bit
    Int32,   // signed 32-bit
    Word,    // unsigned 16-bit
    AutoInc, // auto-increment integer
    Boolean,
    DateTime,  // a real timestamp
    Memo,      // text of unlimited length
    Picture,   // binary image data
    Calculated // not stored: computed by `calculate` for display
};

enum class Alignment { Default, Left, Right, Center };

// One field of a table definition, in display order.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;        // characters for Text; 0 means the default of 20
    QString label;       // column heading; empty shows the field name
    int width = 0;       // display width in characters; 0 derives one from the type and size
    bool hidden = false; // not shown by grids by default
    Alignment alignment = Alignment::Default;
    QString trueText; // "shown as" for booleans
    QString falseText;
    bool money = false;    // shown in the Norwegian currency format
    QString displayFormat; // e.g. "0.00" or "dd.mm.yyyy"
    bool required = false;
    QVariant defaultValue;                           // value of a new record before the new-record event
    std::function<QVariant(const Table&)> calculate; // Calculated fields only
};

enum IndexOption { IndexDescending = 1, IndexUnique = 2, IndexCaseInsensitive = 4 };

struct IndexDef
{
    QString name;
    QStringList fields;
    int options = 0; // IndexOption flags
};

// What a table is: its name, its fields in display order, the stored order where it differs, and
// the indexes created together with the table.
struct TableDef
{
    QString name;
    std::vector<FieldDef> fields;
    QStringList storedOrder; // empty when the stored order is the display order
    std::vector<IndexDef> indexes;
    QString defaultIndex; // the index current when the table opens; empty = record order
};

} // namespace tav::table
