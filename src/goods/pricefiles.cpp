/*
 * Exports the products in view to an XML price file or to semicolon-separated CSV. Each writer
 * opens an ExportFile, writes the head, adds one block or line per product during the walk, and
 * commits only after a complete walk; a cancel or failed write discards the file. The two CSV
 * lists share writeCsv and differ in columns and in an optional closing line. The XML file also
 * needs the weights, which productWeights gathers beforehand into a hash keyed by product number.
 */
#include "pricefiles.h"

#include "data/rules/standalonetable.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "print/columntext.h"
#include "productwalk.h"

#include "core/log.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

using table::Table;

// The characters XML 1.0 permits: tab, line feed and carriage return are the only ones below 0x20,
// and surrogates, 0xFFFE and 0xFFFF are left out.
bool xmlAllowed(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The value goes in as it is, so text must have passed through xmlText first.
QByteArray element(const char* name, const QByteArray& value)
{
    return QByteArray("\t\t<") + name + '>' + value + "</" + name + ">\r\n";
}

// An empty field keeps its separator, so the columns stay in place: "a", "" and "b" give "a;;b".
QByteArray csvLine(const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ';';
        line += csvField(fields[i]);
    }
    return line + "\r\n";
}

// perProduct returns the fields of one product in the order of the heading. The optional last is
// called after the walk, when anything summed up by perProduct is complete.
template <class Line>
bool writeCsv(Table& products, const QString& path, const QStringList& heading,
              const ExportProgress& progress, Line perProduct, const std::function<QByteArray()>& last = {})
{
    if (!products.isOpen())
        return false;
    ExportFile file(path);
    if (!file.open())
        return false;
    // The byte order mark has to be the very first bytes of the file; spreadsheets use it to
    // recognise UTF-8.
    file.write("\xEF\xBB\xBF");
    file.write(csvLine(heading));
    const bool walked = walkProducts(products, progress, [&](const Table& t) {
        file.write(csvLine(perProduct(t)));
        return !file.failed();
    });
    if (!walked) {
        file.discard();
        return false;
    }
    if (last)
        file.write(last());
    return file.commit();
}

} // namespace

QString xmlNumberText(double value)
{
    if (std::isnan(value))
        return u"Nan"_s.rightJustified(23);
    if (std::isinf(value))
        return (value > 0 ? u"+Inf"_s : u"-Inf"_s).rightJustified(23);
    // Qt writes the exponent with a sign and at least two digits, and the form needs four, so the
    // text is taken apart at "E" and put together again. -0.025 comes as "-2.50000000000000E-02"
    // and leaves as "-2.50000000000000E-0002", which fills all 23 characters; a positive number
    // gets one leading space.
    const QString text = QString::number(value, 'E', 14); // "1.50000000000000E+02"
    const qsizetype e = text.indexOf(u'E');
    const QString mantissa = text.left(e);
    const QChar sign = text.at(e + 1);
    const int exponent = text.mid(e + 2).toInt();
    return (mantissa + u'E' + sign + QString::number(exponent).rightJustified(4, u'0')).rightJustified(23);
}

QByteArray xmlText(const QString& s)
{
    QString kept;
    kept.reserve(s.size());
    for (auto it = s.begin(); it != s.end(); ++it) {
        char32_t c = it->unicode();
        // A complete pair is copied as it stands, ahead of the test below, which looks at single
        // units and drops a lone surrogate.
        if (it->isHighSurrogate() && it + 1 != s.end() && (it + 1)->isLowSurrogate()) {
            kept += *it;
            kept += *(it + 1);
            ++it;
            continue;
        }
        if (it->isSurrogate() || !xmlAllowed(c))
            continue;
        // Quotes are left alone, which is fine between tags but would not do inside an attribute
        // value.
        switch (c) {
        case '&':
            kept += u"&amp;"_s;
            break;
        case '<':
            kept += u"&lt;"_s;
            break;
        case '>':
            kept += u"&gt;"_s;
            break;
        default:
            kept += *it;
        }
    }
    return kept.toUtf8();
}

QHash<QString, double> productWeights(Table& varer2)
{
    QHash<QString, double> weights;
    // Without a session no second table can be opened, and the hash stays empty.
    if (!varer2.session())
        return weights;
    try {
        const std::unique_ptr<Table> all = rules::openStandaloneCopy(varer2, true);
        all->disableControls();
        for (all->first(); !all->eof(); all->next())
            weights.insert(all->field(u"Varenr"_s).asString(), all->field(u"Vekt"_s).asFloat());
    } catch (const table::TableError& e) {
        // A read error is logged and not thrown on, so the caller gets the weights read before it.
        log(u"Varer2: vekten kan ikke leses: "_s + e.message() + u" "_s + e.detail());
    }
    return weights;
}

bool writeXmlPriceFile(Table& products, const QHash<QString, double>& weights, const QString& path,
                       const ExportProgress& progress)
{
    if (!products.isOpen())
        return false;
    ExportFile file(path);
    if (!file.open())
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<varer>\r\n");
    const bool walked = walkProducts(products, progress, [&](const Table& t) {
        const QString number = t.field(u"Varenr"_s).asString();
        QByteArray product = "\t<vare>\r\n";
        product += element("varenr", xmlText(number));
        product += element("tekst", xmlText(t.field(u"Tekst"_s).asString()));
        product += element("tekst2", xmlText(t.field(u"Interntekst"_s).asString()));
        product += element("utpris", xmlNumberText(t.field(u"Utpris"_s).asFloat()).toLatin1());
        // A product missing from the hash gets the weight 0, since value() returns a default.
        product += element("vekt", xmlNumberText(weights.value(number)).toLatin1());
        product += "\t</vare>\r\n";
        file.write(product);
        return !file.failed();
    });
    if (!walked) {
        file.discard();
        return false;
    }
    file.write("</varer>\r\n");
    return file.commit();
}

QByteArray csvField(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text.toUtf8();
    // Quotes inside the field are doubled before the outer ones are added: 3" pipe becomes "3""
    // pipe".
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return '"' + quoted.toUtf8() + '"';
}

bool writePriceListCsv(Table& products, const QString& path, const ExportProgress& progress)
{
    return writeCsv(products, path, {u"Varenummer"_s, u"Tekst"_s, u"Utpris"_s, u"Pålager"_s, u"Enhet"_s},
                    progress, [](const Table& t) {
                        return QStringList{t.field(u"Varenr"_s).asString(), t.field(u"Tekst"_s).asString(),
                                           t.field(u"Utpris"_s).asString(), t.field(u"PaaLager"_s).asString(),
                                           t.field(u"Enhet"_s).asString()};
                    });
}

bool writeStockListCsv(Table& products, const QString& path, const ExportProgress& progress)
{
    double total = 0;
    // Both functions hold total by reference, which works because writeCsv calls them before it
    // returns. The stock is not rounded here as it is in the printed stock list: 2.4 at 10.00 adds
    // 24.00. The closing line holds the sum alone, with no separators.
    return writeCsv(
        products, path, {u"Varenummer"_s, u"Tekst"_s, u"Kostpris"_s, u"Pålager"_s, u"Enhet"_s}, progress,
        [&total](const Table& t) {
            total += t.field(u"PaaLager"_s).asFloat() * t.field(u"Kostpris"_s).asFloat();
            return QStringList{t.field(u"Varenr"_s).asString(), t.field(u"Tekst"_s).asString(),
                               t.field(u"Kostpris"_s).asString(), t.field(u"PaaLager"_s).asString(),
                               t.field(u"Enhet"_s).asString()};
        },
        [&total] { return FormatNumber(100, 2, total).toUtf8() + "\r\n"; });
}

} // namespace tav::goods
