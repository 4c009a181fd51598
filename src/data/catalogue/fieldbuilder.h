/*
 * Lets a column be written as a chain of calls that ends as a table::FieldDef. A free function
 * such as text or number starts a builder with the name and type, the setters fill in the same
 * m_def, and the conversion operator copies it out where a field definition is expected. No
 * closing call is needed, and the setters may come in any order.
 */
#pragma once

#include "data/table/tabledef.h"

namespace tav::catalogue {

// Builds one field definition in a line, so each table reads like its column list:
//   text("TEKST", 40).label("tekst").width(40)
class FieldBuilder
{
public:
    // The size stays 0 for types that need no length; of the functions below only text and
    // calculated pass one.
    FieldBuilder(const QString& name, table::FieldType type, int size = 0)
    {
        m_def.name = name;
        m_def.type = type;
        m_def.size = size;
    }

    // The setters return the builder itself, so a chain works on one object. In a table's list
    // that object is a temporary, so the reference must not be kept beyond the expression.
    FieldBuilder& label(const QString& text)
    {
        m_def.label = text;
        return *this;
    }
    FieldBuilder& width(int characters)
    {
        m_def.width = characters;
        return *this;
    }
    // There is no setter that clears the mark again; the same goes for money and required.
    FieldBuilder& hidden()
    {
        m_def.hidden = true;
        return *this;
    }
    FieldBuilder& alignLeft()
    {
        m_def.alignment = table::Alignment::Left;
        return *this;
    }
    // The order matters: the text for true comes first, as in shownAs(ja, nei).
    FieldBuilder& shownAs(const QString& trueText, const QString& falseText)
    {
        m_def.trueText = trueText;
        m_def.falseText = falseText;
        return *this;
    }
    FieldBuilder& money()
    {
        m_def.money = true;
        return *this;
    }
    FieldBuilder& format(const QString& displayFormat)
    {
        m_def.displayFormat = displayFormat;
        return *this;
    }
    FieldBuilder& required()
    {
        m_def.required = true;
        return *this;
    }
    FieldBuilder& defaultValue(const QVariant& value)
    {
        m_def.defaultValue = value;
        return *this;
    }

    // Left implicit on purpose of use: a builder can stand directly in a braced list of fields.
    // The result is a copy, so later setters do not change it.
    operator table::FieldDef() const { return m_def; }

private:
    table::FieldDef m_def;
};

inline FieldBuilder text(const QString& name, int size)
{
    return {name, table::FieldType::Text, size};
}
// Gives a Float even for values that are whole by nature, such as KONTONR; int16, int32 and word
// give the integer types.
inline FieldBuilder number(const QString& name)
{
    return {name, table::FieldType::Float};
}
inline FieldBuilder int16(const QString& name)
{
    return {name, table::FieldType::Int16};
}
inline FieldBuilder int32(const QString& name)
{
    return {name, table::FieldType::Int32};
}
inline FieldBuilder word(const QString& name)
{
    return {name, table::FieldType::Word};
}
inline FieldBuilder autoInc(const QString& name)
{
    return {name, table::FieldType::AutoInc};
}
inline FieldBuilder boolean(const QString& name)
{
    return {name, table::FieldType::Boolean};
}
inline FieldBuilder dateTime(const QString& name)
{
    return {name, table::FieldType::DateTime};
}
inline FieldBuilder memo(const QString& name)
{
    return {name, table::FieldType::Memo};
}
inline FieldBuilder picture(const QString& name)
{
    return {name, table::FieldType::Picture};
}
inline FieldBuilder calculated(const QString& name, int size)
{
    return {name, table::FieldType::Calculated, size};
}

} // namespace tav::catalogue
