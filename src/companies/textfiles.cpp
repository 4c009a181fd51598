/*
 * Turns lines into the bytes of a text file and bytes back into text, and fits single values into
 * line-based and CSV formats. encodeLines joins the lines and picks the character set; decodeText
 * tries UTF-8 and falls back to decodeAs. oneLine replaces characters a format cannot carry, while
 * csvField keeps them by quoting, which readCsv undoes.
 */
#include "textfiles.h"

#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace tav::companies {

namespace {

// Walks text and bytes side by side, i in UTF-16 units and j in bytes. That holds only for sets
// with one byte per character, as both sets used here are.
QByteArray encoded(const QString& text, const char* name)
{
    QStringEncoder encoder(name);
    QByteArray bytes = encoder(text);
    // The encoder marks a character the set lacks with its own substitute; readers expect "?".
    for (qsizetype i = 0, j = 0; i < text.size(); ++i) {
        const char32_t c = text.at(i).unicode();
        // A real control character such as 0x1a in the text is below 0x80 and stays as it is.
        if (c >= 0x80 && j < bytes.size() && (bytes.at(j) == 0x1a || bytes.at(j) == 0x7f))
            bytes[j] = '?';
        if (text.at(i).isHighSurrogate())
            ++i;
        ++j;
    }
    return bytes;
}

} // namespace

QByteArray encodeLines(const QStringList& lines, FileCharset charset, LineEnd end)
{
    const QString eol = end == LineEnd::CrLf ? u"\r\n"_s : u"\n"_s;
    QString text;
    for (const QString& line : lines)
        text += line + eol;
    switch (charset) {
    case FileCharset::Windows1252:
        return encoded(text, "windows-1252");
    case FileCharset::Cp865:
        return encoded(text, "IBM865");
    case FileCharset::Utf8:
        return text.toUtf8();
    case FileCharset::Utf8WithBom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    }
    return text.toUtf8();
}

QString decodeText(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    // Stateless makes a sequence cut off at the end an error too, so such bytes also go to the
    // Windows-1252 fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(b);
    if (!utf8.hasError())
        return text;
    return decodeAs(b, u"windows-1252"_s);
}

QString decodeAs(const QByteArray& bytes, const QString& charset)
{
    // An unknown name makes the decoder invalid; the bytes are then read as UTF-8.
    QStringDecoder decoder(charset.toLatin1().constData());
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder(bytes);
}

QString oneLine(const QString& value, QChar separator)
{
    QString out = value;
    for (QChar& c : out) {
        // Each character is replaced by one blank, so CRLF gives two. The null test leaves NUL
        // characters alone when no separator is passed.
        if (c == u'\r' || c == u'\n' || c == u'\t' || (!separator.isNull() && c == separator))
            c = u' ';
    }
    return out;
}

QString quotedField(const QString& value)
{
    QString out = value;
    out.replace(u'"', u"\"\""_s);
    return u'"' + out + u'"';
}

QString csvField(const QString& value, QChar separator)
{
    if (value.contains(separator) || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        return quotedField(value);
    return value;
}

QList<QStringList> readCsv(const QString& text, QChar separator)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Set once the row has begun. A blank line thus gives no row, while a line holding just ""
    // gives one empty field and a lone separator gives two.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted stretch anywhere in a field: with the separator ; the text
        // ab"c;d" reads as abc;d.
        if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == separator) {
            row << field;
            field.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            if (any || !field.isEmpty()) {
                row << field;
                rows << row;
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // A last line without a line end still gives its row.
    if (any || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

} // namespace tav::companies
