#pragma once

#include "tabledef.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tav::table {

class Table;

// One field of an open table: reads and writes the current record's value and knows how it is shown.
// Fields live as long as their table's definition; windows may switch label, width and visibility.
class Field
{
public:
    Field(Table* table, int index, const FieldDef& def);

    QString name() const { return m_def.name; }
    int index() const { return m_index; } // position in display order
    FieldType type() const { return m_def.type; }
    int size() const; // characters of a text field (20 when none was given)
    const FieldDef& definition() const { return m_def; }
    bool isCalculated() const { return m_def.type == FieldType::Calculated; }
    bool isNumeric() const; // float and integer kinds
    Table& table() const { return *m_table; }

    // The current record's value (the edit buffer while editing or inserting); null when empty.
    QVariant value() const;
    bool isNull() const;
    // Sets the edit buffer; throws TableError(State) unless the table is editing or inserting, and
    // TableError(Value) when the value cannot be read as the field's type. Text is cut to the size.
    void setValue(const QVariant& value);
    void clear(); // sets null

    QString asString() const;     // text as typed; whole numbers without decimals; dates "dd.MM.yyyy"
    double asFloat() const;       // 0 when empty; a date-time gives its day number (days since 30.12.1899)
    int asInteger() const;        // rounded
    QDateTime asDateTime() const; // invalid when empty
    bool asBoolean() const;       // false when empty
    QByteArray asBytes() const;   // pictures

    // What grids and prints show: the "shown as" texts, the display format, money as Norwegian currency.
    QString displayText() const;
    QString displayTextOf(const QVariant& value) const; // the same for any value of this field

    QString displayLabel() const; // the label, or the field name when it has none
    void setDisplayLabel(const QString& label);
    int displayWidth() const; // characters
    void setDisplayWidth(int width);
    bool isVisible() const;
    void setVisible(bool visible);
    Alignment alignment() const; // Default resolves to Right for numbers, Left for the rest
    bool isRequired() const { return m_def.required; }

private:
    Table* m_table;
    int m_index;
    FieldDef m_def;
};

} // namespace tav::table
