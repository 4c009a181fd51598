/*
 * Gives typed and formatted access to one column of a table's current record. A field holds its
 * definition and column index but no value: reads go through value(), which asks the table or runs
 * the field's calculation, and writes go to the table's buffer. The as... methods convert for
 * code, while displayText() formats for people. Changes to label, width or visibility are
 * announced through the table's fieldsChanged signal.
 */
#include "field.h"

#include "table.h"
#include "tableerror.h"
#include "valueformat.h"

#include <cmath>

namespace tav::table {

Field::Field(Table* table, int index, const FieldDef& def) : m_table(table), m_index(index), m_def(def) {}

// A text field without a positive size counts as 20 characters; other types give their defined
// size unchanged, even 0.
int Field::size() const
{
    return m_def.type == FieldType::Text ? (m_def.size > 0 ? m_def.size : 20) : m_def.size;
}

bool Field::isNumeric() const
{
    switch (m_def.type) {
    case FieldType::Float:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Word:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// A calculated field is worked out anew on each call, and is null when it has no function. The
// converters below therefore fetch the value once and keep it.
QVariant Field::value() const
{
    if (m_def.type == FieldType::Calculated)
        return m_def.calculate ? m_def.calculate(*m_table) : QVariant();
    return m_table->currentValue(m_index);
}

bool Field::isNull() const
{
    return value().isNull();
}

void Field::setValue(const QVariant& value)
{
    m_table->setBufferValue(m_index, value);
}

void Field::clear()
{
    m_table->setBufferValue(m_index, QVariant());
}

// Ignores the field's display format and its own true and false texts, unlike displayText(): a
// boolean is True or False here whatever the definition says.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (m_def.type) {
    case FieldType::Float:
        return generalNumber(v.toDouble());
    case FieldType::DateTime:
        return formatDateTime(QString(), v.toDateTime());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// Null gives 0, so a caller that must tell the two apart asks isNull() first. The value's own type
// is checked beside the field's because a calculation may return a date.
double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (m_def.type == FieldType::DateTime || v.typeId() == QMetaType::QDateTime)
        return toDayNumber(v.toDateTime());
    // A decimal comma is accepted: " 2,5 " is trimmed, becomes "2.5" and gives 2.5. Text that is
    // not a number gives 0.
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.replace(u',', u'.');
        return t.toDouble();
    }
    return v.toDouble();
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Text
// and dates take the same path through asFloat().
int Field::asInteger() const
{
    return int(std::lround(asFloat()));
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A plain number is read as a day number, the reverse of what asFloat() does with a date.
    if (v.typeId() == QMetaType::Double)
        return fromDayNumber(v.toDouble());
    return v.toDateTime();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    return !v.isNull() && v.toBool();
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

QString Field::displayText() const
{
    return displayTextOf(value());
}

// Takes the value as an argument, so a value other than the current record's can be shown by the
// same rules.
QString Field::displayTextOf(const QVariant& v) const
{
    if (v.isNull())
        return QString();
    // A calculated field has no stored type, so the result's type picks the format: a double is
    // shown like a Float field, a bool like a Boolean one, and anything else, integers included,
    // as plain text.
    FieldType type = m_def.type;
    if (type == FieldType::Calculated) {
        if (v.typeId() == QMetaType::Double)
            type = FieldType::Float;
        else if (v.typeId() == QMetaType::Bool)
            type = FieldType::Boolean;
        else
            return v.toString();
    }
    switch (type) {
    case FieldType::Float:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Word:
    case FieldType::AutoInc:
        // A display format wins over the money flag, which wins over the plain number.
        if (!m_def.displayFormat.isEmpty())
            return formatNumber(m_def.displayFormat, v.toDouble());
        if (m_def.money)
            return moneyText(v.toDouble());
        return type == FieldType::Float ? generalNumber(v.toDouble()) : QString::number(v.toInt());
    case FieldType::Boolean:
        // Setting one of the two texts replaces both defaults; the one left empty then shows as
        // nothing.
        if (!m_def.trueText.isEmpty() || !m_def.falseText.isEmpty())
            return v.toBool() ? m_def.trueText : m_def.falseText;
        return v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nei");
    case FieldType::DateTime:
        return formatDateTime(m_def.displayFormat, v.toDateTime());
    case FieldType::Picture:
        return QStringLiteral("(Bilde)");
    default:
        return v.toString();
    }
}

QString Field::displayLabel() const
{
    return m_def.label.isEmpty() ? m_def.name : m_def.label;
}

void Field::setDisplayLabel(const QString& label)
{
    m_def.label = label;
    Q_EMIT m_table->fieldsChanged();
}

// A width of 0 or less means none was set, and the type decides. A text field without a size thus
// gets 20 from size().
int Field::displayWidth() const
{
    if (m_def.width > 0)
        return m_def.width;
    switch (m_def.type) {
    case FieldType::Text:
        return size();
    case FieldType::Int16:
    case FieldType::Word:
        return 6;
    case FieldType::Int32:
    case FieldType::AutoInc:
        return 11;
    case FieldType::Boolean:
        return 5;
    case FieldType::DateTime:
        return 18;
    case FieldType::Calculated:
        return m_def.size > 0 ? m_def.size : 10;
    default:
        return 10;
    }
}

void Field::setDisplayWidth(int width)
{
    m_def.width = width;
    Q_EMIT m_table->fieldsChanged();
}

bool Field::isVisible() const
{
    return !m_def.hidden;
}

void Field::setVisible(bool visible)
{
    // Setting the state it already has emits nothing, unlike the label and width setters, which
    // always emit.
    if (m_def.hidden == !visible)
        return;
    m_def.hidden = !visible;
    Q_EMIT m_table->fieldsChanged();
}

// Calculated fields are not numeric to isNumeric(), so they stand left unless the definition sets
// an alignment, even when they yield numbers.
Alignment Field::alignment() const
{
    if (m_def.alignment != Alignment::Default)
        return m_def.alignment;
    return isNumeric() ? Alignment::Right : Alignment::Left;
}

} // namespace tav::table
