/*
 * Writes two kinds of XML export. tmMasterFile builds its lines by hand through element and
 * escaped, with a fixed indentation, and hands them to encodeLines. tableXml instead streams a
 * table's records through QXmlStreamWriter, which does its own escaping and indenting.
 */
#include "xmlexports.h"

#include "addressexports.h"
#include "data/table/table.h"
#include "textfiles.h"

#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

QString escaped(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&':
            out += u"&amp;"_s;
            break;
        case '<':
            out += u"&lt;"_s;
            break;
        case '>':
            out += u"&gt;"_s;
            break;
        case '"':
            out += u"&quot;"_s;
            break;
        // An XML reader turns a raw carriage return into a line feed; as a character reference it
        // survives.
        case '\r':
            out += u"&#13;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One element on one line: a TAB per nesting level plus one, start tag, value, end tag.
QString element(int level, const QString& name, const QString& value)
{
    // Only the value is escaped, so name must already be a valid element name. Level 2 gives three
    // tabs.
    return QString(level + 1, u'\t') + u'<' + name + u'>' + escaped(value) + u"</"_s + name + u'>';
}

} // namespace

QByteArray tmMasterFile(const CompanyAddresses& companies, const QDate& today)
{
    QStringList lines{u"\t<TmXML>"_s,
                      u"\t\t<Interchange Version=\"1\" InterchangeNo=\"23\" InterchangeType=\"CC\">"_s,
                      element(2, u"Sender"_s, u"OFF"_s),
                      element(2, u"Receiver"_s, u"ANY"_s),
                      element(2, u"User"_s, u"System"_s),
                      element(2, u"InterChangeDate"_s, today.toString(u"yyyyMMdd"_s)),
                      u"\t\t</Interchange>"_s};
    for (const CompanyAddress& c : companies) {
        lines << u"\t\t<Company>"_s;
        // An array keeps the elements in this order. Only the name and the e-mail address come
        // from the company; the other values are the same for each record.
        const std::pair<const char16_t*, QString> fields[] = {
            {u"CompanyID", u"0"_s},       {u"TmPrimaryKey", u"0"_s},  {u"CompanyName", c.navn},
            {u"Address", QString()},      {u"Country", QString()},    {u"Supplier", u"-1"_s},
            {u"Maker", u"0"_s},           {u"Owner", u"0"_s},         {u"ForwardAdr", u"0"_s},
            {u"Agent", u"0"_s},           {u"Currency", u"NOK"_s},    {u"E-mail", c.email},
            {u"QAExperience", QString()}, {u"QAApproved", QString()}, {u"QAGrade", QString()},
            {u"QAYear", u"0"_s},          {u"CompanyM", QString()}};
        for (const auto& [name, value] : fields)
            lines << element(2, QString::fromUtf16(name), value);
        lines << u"\t\t</Company>"_s;
    }
    lines << u"\t</TmXML>"_s;
    // The text carries no XML declaration, and UTF-8 is what a reader assumes without one.
    return encodeLines(lines, FileCharset::Utf8, LineEnd::CrLf);
}

QByteArray tableXml(table::Table& t, const QString& rootName, const QString& recordName)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(rootName);
    const int rows = t.recordCount();
    for (int row = 0; row < rows; ++row) {
        xml.writeStartElement(recordName);
        for (int f = 0; f < t.fieldCount(); ++f) {
            const table::Field& field = t.field(f);
            const QVariant v = t.valueAt(row, f);
            // Stays empty for binary values, so the field still gets its element and each record
            // has the same set of elements.
            QString text;
            if (v.typeId() == QMetaType::Bool)
                text = v.toBool() ? u"true"_s : u"false"_s;
            else if (v.typeId() == QMetaType::QDateTime)
                text = v.toDateTime().toString(Qt::ISODate);
            else if (v.typeId() != QMetaType::QByteArray)
                text = v.toString();
            // The writer escapes the text but not the field name, which must be a valid element
            // name, as must rootName and recordName.
            xml.writeTextElement(field.name(), text);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace tav::companies
