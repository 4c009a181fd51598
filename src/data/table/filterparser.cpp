/*
 * Turns a filter text into a tree of FilterNode by recursive descent. parse starts at parseOr,
 * which goes through parseAnd and parseNot to parsePrimary, so NOT binds tighter than AND, and AND
 * tighter than OR. The grammar methods draw their tokens from lex through peek and take, which
 * share a buffer of one token and the read position. A fault leaves through fail, which throws, so
 * no half-built tree reaches the caller. Field names are taken as written; nothing here looks them
 * up in a table.
 */
#include "filterparser.h"

#include "tableerror.h"

#include <QRegularExpression>

namespace tav::table {

FilterParser::FilterParser(const QString& text) : m_text(text) {}

// A text that is empty or all blanks gives a null pointer rather than a node, so the caller must
// test for it.
std::unique_ptr<FilterNode> FilterParser::parse(const QString& text)
{
    FilterParser parser(text);
    if (parser.peek().kind == Token::End)
        return nullptr;
    std::unique_ptr<FilterNode> root = parser.parseOr();
    const Token& rest = parser.peek();
    // parseOr stops at the first token it has no use for, so anything but the end here is a fault.
    // "A = 1 B = 2" stops at B, offset 6, reported as character 7.
    if (rest.kind != Token::End)
        parser.fail(QStringLiteral("uventet «%1»").arg(rest.text), rest.position);
    return root;
}

QDateTime FilterParser::parseDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QDateTime();
    // The form lets through two or four year digits, not three. 1.2.49 gives 2049 and 1.2.50 gives
    // 1950.
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900; // two-digit years as the short date form of the desktop reads them
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    // Parts that were not written are captured as empty texts and count as 0, so a date without a
    // time means midnight.
    const QTime time(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).toInt(),
                     m.captured(6).toInt());
    // The form checks digits only. 31.2.2024 matches it and is turned down here, as no such day
    // exists.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

void FilterParser::fail(const QString& what, int position) const
{
    QString shown = m_text;
    shown.replace(QChar(0), QChar(QChar::ReplacementCharacter)); // a NUL would cut the message in the log
    throw TableError(
        ErrorKind::Filter,
        QStringLiteral("Feil i filteret «%1»: %2 (ved tegn %3)").arg(shown, what).arg(position + 1));
}

// Counts one level for each open parenthesis or NOT; the caller takes it off again when that part
// is read. The 201st level inside the others throws. The count is not restored after a throw,
// which does no harm because the parser lives only as long as the call to parse.
void FilterParser::enterLevel(int position)
{
    if (++m_depth > kMaxDepth)
        fail(QStringLiteral("filteret har mer enn %1 nivåer av parenteser og NOT inni hverandre")
                 .arg(kMaxDepth),
             position);
}

// Reads one token and leaves m_pos just behind it. Only peek calls it, since a direct call would
// skip past a token still held in the buffer.
FilterParser::Token FilterParser::lex()
{
    const int n = m_text.size();
    while (m_pos < n && m_text.at(m_pos).isSpace())
        ++m_pos;
    Token t;
    t.position = m_pos;
    // The token is still of kind End, with the text's length as its position. Reading again at the
    // end gives End again.
    if (m_pos >= n)
        return t;
    const QChar c = m_text.at(m_pos);
    auto digitAt = [&](int i) { return i < n && m_text.at(i).isDigit(); };

    if (c == u'(' || c == u')') {
        t.kind = c == u'(' ? Token::LParen : Token::RParen;
        t.text = c;
        ++m_pos;
        return t;
    }
    if (c == u'=' || c == u'<' || c == u'>') {
        t.kind = Token::Op;
        t.text = c;
        ++m_pos;
        // Takes <>, <= and >= as one token. "=<" becomes two tokens, and the second is then
        // refused where an operand is due.
        if (m_pos < n && ((c == u'<' && (m_text.at(m_pos) == u'>' || m_text.at(m_pos) == u'=')) ||
                          (c == u'>' && m_text.at(m_pos) == u'='))) {
            t.text += m_text.at(m_pos);
            ++m_pos;
        }
        return t;
    }
    if (c == u'\'') {
        ++m_pos;
        while (true) {
            if (m_pos >= n)
                fail(QStringLiteral("teksten mangler avsluttende '"), t.position);
            if (m_text.at(m_pos) == u'\'') {
                // The doubled quote has to be tested before the closing one. 'it''s' gives it's,
                // and '' alone is an empty text.
                if (m_pos + 1 < n && m_text.at(m_pos + 1) == u'\'') {
                    t.text += u'\'';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            if (m_text.at(m_pos).isNull())
                fail(QStringLiteral("en tekst kan ikke inneholde tegnet NUL"), m_pos);
            t.text += m_text.at(m_pos++);
        }
        t.kind = Token::Text;
        return t;
    }
    if (c == u'"' || c == u'[') {
        // A field name that holds characters a plain name cannot, such as "E-mail" or [E-mail].
        const QChar close = c == u'"' ? u'"' : u']';
        // The name runs to the first closing character and there is no way to double it, so a name
        // holding ] must be written in double quotes, and one holding a double quote in brackets.
        const int end = m_text.indexOf(close, m_pos + 1);
        if (end < 0)
            fail(QStringLiteral("feltnavnet mangler avsluttende %1").arg(close), t.position);
        t.kind = Token::Identifier;
        t.text = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        if (t.text.trimmed().isEmpty())
            fail(QStringLiteral("tomt feltnavn"), t.position);
        return t;
    }
    // A sign belongs to the number only when a digit follows at once: "-5" is a number, while "-
    // 5" fails at the sign. There is no arithmetic in a filter, so the sign cannot be meant as an
    // operator.
    if (c.isDigit() || ((c == u'-' || c == u'+') && digitAt(m_pos + 1))) {
        int i = m_pos + 1;
        while (digitAt(i))
            ++i;
        // day.month.year written without quotes
        if (c.isDigit() && i < n && m_text.at(i) == u'.' && digitAt(i + 1)) {
            // Looks ahead without moving m_pos, because "12.5" may still turn out to be a number.
            // In "12.5.2024" i stops at 2, j at 4 and k at 9, which makes a Date. In "12.5" no
            // second point follows, and the number branch goes on from i. An unquoted date carries
            // no time, since the token ends with its last digit.
            int j = i + 1;
            while (digitAt(j))
                ++j;
            if (j < n && m_text.at(j) == u'.' && digitAt(j + 1)) {
                int k = j + 1;
                while (digitAt(k))
                    ++k;
                t.kind = Token::Date;
                t.text = m_text.mid(m_pos, k - m_pos);
                m_pos = k;
                return t;
            }
        }
        // Point and comma both mark decimals, and no thousands separator exists: "1,000" is the
        // number 1.
        if (i < n && (m_text.at(i) == u'.' || m_text.at(i) == u',') && digitAt(i + 1)) {
            ++i;
            while (digitAt(i))
                ++i;
        }
        t.kind = Token::Number;
        t.text = m_text.mid(m_pos, i - m_pos);
        m_pos = i;
        return t;
    }
    if (c.isLetter() || c == u'_') {
        int i = m_pos;
        // Letters are those of Unicode, so a name such as Beløp needs no quotes. Keywords also
        // come out as Identifier; isKeyword tells them apart later.
        while (i < n && (m_text.at(i).isLetterOrNumber() || m_text.at(i) == u'_'))
            ++i;
        t.kind = Token::Identifier;
        t.text = m_text.mid(m_pos, i - m_pos);
        m_pos = i;
        return t;
    }
    if (c.category() == QChar::Other_Control)
        fail(QStringLiteral("ugyldig tegn U+%1")
                 .arg(QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper()),
             m_pos);
    fail(QStringLiteral("ugyldig tegn «%1»").arg(c), m_pos);
}

// The reference points at m_next, which the next token read overwrites. Copy the token, or use
// take, when it is needed after reading on.
const FilterParser::Token& FilterParser::peek()
{
    if (!m_hasNext) {
        m_next = lex();
        m_hasNext = true;
    }
    return m_next;
}

FilterParser::Token FilterParser::take()
{
    // Fills the buffer if it is empty. Clearing the flag afterwards makes the following peek read
    // a new token.
    peek();
    m_hasNext = false;
    return m_next;
}

// A quoted text such as 'and' has kind Text and so is not mistaken for a keyword.
bool FilterParser::isKeyword(const Token& token, const char* word) const
{
    return token.kind == Token::Identifier &&
           token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<FilterNode> FilterParser::parseOr()
{
    // A lone operand is handed back without an Or node around it. "a=1 OR b=2 OR c=3" gives one Or
    // node with three children, so a long chain adds no depth to the tree.
    std::unique_ptr<FilterNode> left = parseAnd();
    if (!isKeyword(peek(), "OR"))
        return left;
    auto node = std::make_unique<FilterNode>();
    node->kind = FilterNode::Or;
    node->children.push_back(std::move(left));
    while (isKeyword(peek(), "OR")) {
        take();
        node->children.push_back(parseAnd());
    }
    return node;
}

std::unique_ptr<FilterNode> FilterParser::parseAnd()
{
    // Each operand of OR is read here first, so "a=1 OR b=2 AND c=3" becomes Or(a=1, And(b=2,
    // c=3)).
    std::unique_ptr<FilterNode> left = parseNot();
    if (!isKeyword(peek(), "AND"))
        return left;
    auto node = std::make_unique<FilterNode>();
    node->kind = FilterNode::And;
    node->children.push_back(std::move(left));
    while (isKeyword(peek(), "AND")) {
        take();
        node->children.push_back(parseNot());
    }
    return node;
}

std::unique_ptr<FilterNode> FilterParser::parseNot()
{
    if (isKeyword(peek(), "NOT")) {
        enterLevel(take().position);
        auto node = std::make_unique<FilterNode>();
        node->kind = FilterNode::Not;
        // Calls itself to allow NOT NOT, and goes no higher than one comparison or parenthesis:
        // "NOT a=1 AND b=2" becomes And(Not(a=1), b=2).
        node->children.push_back(parseNot());
        --m_depth;
        return node;
    }
    return parsePrimary();
}

std::unique_ptr<FilterNode> FilterParser::parsePrimary()
{
    if (peek().kind == Token::LParen) {
        // Kept as a copy, because the message about a missing parenthesis needs its position after
        // many more tokens have been read.
        const Token open = take();
        enterLevel(open.position);
        std::unique_ptr<FilterNode> inner = parseOr();
        if (peek().kind != Token::RParen)
            fail(QStringLiteral("mangler ) til ( ved tegn %1").arg(open.position + 1), peek().position);
        take();
        --m_depth;
        return inner;
    }
    auto node = std::make_unique<FilterNode>();
    node->kind = FilterNode::Compare;
    // Either side may be a field or a literal, so "5 < A" is accepted as well.
    node->left = parseOperand();
    if (isKeyword(peek(), "IS")) {
        take();
        const bool negated = isKeyword(peek(), "NOT");
        if (negated)
            take();
        const Token empty = take();
        if (!isKeyword(empty, "EMPTY"))
            fail(QStringLiteral("venter EMPTY etter IS"), empty.position);
        if (node->left.kind != FilterOperand::Field)
            fail(QStringLiteral("IS EMPTY venter et felt"), node->left.position);
        node->op = CompareOp::IsEmpty;
        if (!negated)
            return node;
        // IS NOT EMPTY has no operator of its own; it is a Not node over IsEmpty. This node does
        // not pass through enterLevel, so the tree can be one level deeper than the count.
        auto inverse = std::make_unique<FilterNode>();
        inverse->kind = FilterNode::Not;
        inverse->children.push_back(std::move(node));
        return inverse;
    }
    node->op = parseOperator();
    node->right = parseOperand();
    return node;
}

CompareOp FilterParser::parseOperator()
{
    const Token op = take();
    if (isKeyword(op, "CONTAINS"))
        return CompareOp::Contains;
    if (isKeyword(op, "STARTS")) {
        const Token with = take();
        if (!isKeyword(with, "WITH"))
            fail(QStringLiteral("venter WITH etter STARTS"), with.position);
        return CompareOp::StartsWith;
    }
    if (op.kind != Token::Op)
        fail(op.kind == Token::End
                 ? QStringLiteral(
                       "mangler sammenligning (=, <>, <, >, <=, >=, CONTAINS, STARTS WITH, IS EMPTY) på "
                       "slutten")
                 : QStringLiteral(
                       "venter sammenligning (=, <>, <, >, <=, >=, CONTAINS, STARTS WITH, IS EMPTY), fant "
                       "«%1»")
                       .arg(op.text),
             op.position);
    if (op.text == u"=")
        return CompareOp::Equal;
    if (op.text == u"<>")
        return CompareOp::NotEqual;
    if (op.text == u"<")
        return CompareOp::Less;
    if (op.text == u"<=")
        return CompareOp::LessEqual;
    if (op.text == u">")
        return CompareOp::Greater;
    // Only >= is left, as lex makes no other Op tokens. An operator added there must get its own
    // test above, or it would be read as >=.
    return CompareOp::GreaterEqual;
}

FilterOperand FilterParser::parseOperand()
{
    const Token t = take();
    FilterOperand o;
    o.position = t.position;
    o.text = t.text;
    switch (t.kind) {
    case Token::Identifier:
        if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
            o.kind = FilterOperand::Boolean;
            o.boolean = isKeyword(t, "TRUE");
        } else if (isKeyword(t, "AND") || isKeyword(t, "OR") || isKeyword(t, "NOT")) {
            // A joining word in an operand's place means that the operand is missing, as in "a =
            // AND b = 1".
            fail(QStringLiteral("mangler felt eller verdi før «%1»").arg(t.text), t.position);
        } else {
            o.kind = FilterOperand::Field;
        }
        return o;
    case Token::Number: {
        o.kind = FilterOperand::Number;
        QString plain = t.text;
        plain.replace(u',', u'.');
        bool ok = false;
        o.number = plain.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("«%1» er ikke et tall").arg(t.text), t.position);
        return o;
    }
    case Token::Text:
        // A quoted date stays a Text, since the type of the field it is compared with is not known
        // here.
        o.kind = FilterOperand::Text;
        return o;
    case Token::Date:
        o.kind = FilterOperand::Date;
        // lex asks only for three groups of digits, so 99.99.2024 and 1.2.345 get this far and are
        // refused here.
        o.date = parseDate(t.text);
        if (!o.date.isValid())
            fail(QStringLiteral("«%1» er ingen gyldig dato").arg(t.text), t.position);
        return o;
    case Token::End:
        fail(QStringLiteral("mangler felt eller verdi på slutten"), t.position);
    default:
        fail(QStringLiteral("venter felt eller verdi, fant «%1»").arg(t.text), t.position);
    }
}

} // namespace tav::table
