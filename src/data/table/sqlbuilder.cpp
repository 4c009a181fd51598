/*
 * Builds the SQL of the table layer for SQLite and PostgreSQL: conditions, orderings, sums and
 * record changes, as text with '?' marks beside the values to bind. Values go through coerce() to
 * the type of their field and through toSql() to the form that is bound; fromSql() brings stored
 * values back. A filter text is parsed into a tree, which filter() compiles into one condition,
 * while programFilter() keeps text searches apart from the SQL tests. Parameters must stand in the
 * order of their marks, so code that joins SQL joins the parameter lists the same way. Comparisons
 * with a value treat an empty number, text or boolean as 0, '' or false, and orderings put empty
 * values first.
 */
#include "sqlbuilder.h"

#include "filterparser.h"
#include "programfilter.h"
#include "storeddatetime.h"
#include "tableerror.h"
#include "textfold.h"
#include "valueformat.h"

#include <algorithm>
#include <cmath>

namespace tav::table {

namespace {

bool isNumber(FieldType t)
{
    return t == FieldType::Float || t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Word ||
           t == FieldType::AutoInc;
}
// Float is the one number type that keeps decimals; the others are rounded by coerce() and bounded
// by integerRange().
bool isInteger(FieldType t)
{
    return isNumber(t) && t != FieldType::Float;
}
bool isText(FieldType t)
{
    return t == FieldType::Text || t == FieldType::Memo;
}

// compileCompare() gives Contains, StartsWith and IsEmpty SQL of their own before an operator is
// asked for.
QString opSql(CompareOp op)
{
    switch (op) {
    case CompareOp::Equal:
        return QStringLiteral("=");
    case CompareOp::NotEqual:
        return QStringLiteral("<>");
    case CompareOp::Less:
        return QStringLiteral("<");
    case CompareOp::LessEqual:
        return QStringLiteral("<=");
    case CompareOp::Greater:
        return QStringLiteral(">");
    case CompareOp::GreaterEqual:
        return QStringLiteral(">=");
    case CompareOp::Contains:
    case CompareOp::StartsWith:
    case CompareOp::IsEmpty:
        break; // not an operator of SQL: see textSearch() and compileCompare()
    }
    return QStringLiteral("=");
}

// Used when the field stands to the right of the literal: 5 < Antall is compiled as Antall > 5.
// Equal and NotEqual read the same both ways.
CompareOp flipped(CompareOp op)
{
    switch (op) {
    case CompareOp::Less:
        return CompareOp::Greater;
    case CompareOp::LessEqual:
        return CompareOp::GreaterEqual;
    case CompareOp::Greater:
        return CompareOp::Less;
    case CompareOp::GreaterEqual:
        return CompareOp::LessEqual;
    default:
        return op;
    }
}

// c is the sign of a comparison, below zero when the left side is the smaller. With c = -1, Less,
// LessEqual and NotEqual hold.
bool holds(int c, CompareOp op)
{
    switch (op) {
    case CompareOp::Equal:
        return c == 0;
    case CompareOp::NotEqual:
        return c != 0;
    case CompareOp::Less:
        return c < 0;
    case CompareOp::LessEqual:
        return c <= 0;
    case CompareOp::Greater:
        return c > 0;
    case CompareOp::GreaterEqual:
        return c >= 0;
    case CompareOp::Contains:
    case CompareOp::StartsWith:
    case CompareOp::IsEmpty:
        break;
    }
    return false;
}

// The values a whole-number field can hold.
std::pair<double, double> integerRange(FieldType t)
{
    // Every bound is exact in a double, so a rounded number can be tested directly. Int32 and
    // AutoInc take the last range.
    if (t == FieldType::Int16)
        return {-32768.0, 32767.0};
    if (t == FieldType::Word)
        return {0.0, 65535.0};
    return {-2147483648.0, 2147483647.0};
}

// Whether an empty field (0, '' or false) passes "empty op value".
bool emptyPasses(FieldType type, CompareOp op, const QVariant& value, bool caseInsensitive, bool partial)
{
    // For a number field and "< 5", 0 is less than 5, so c is -1 and the test holds: records with
    // an empty field belong to the result. For "> 5" they do not.
    int c = 0;
    if (isText(type)) {
        QString v = value.toString();
        if (caseInsensitive)
            v = v.toLower();
        // With partial, an empty value asks for the first 0 characters, which equal '' in every
        // text.
        c = partial && v.isEmpty() ? 0 : QString().compare(v);
    } else if (isNumber(type)) {
        const double v = value.toDouble();
        c = 0 < v ? -1 : (0 > v ? 1 : 0);
    } else if (type == FieldType::Boolean) {
        // False sorts before true.
        c = value.toBool() ? -1 : 0;
    } else {
        // Dates have no value that stands for empty, so an empty date fails a comparison with a
        // date, even "<>".
        return false;
    }
    return holds(c, op);
}

// SQLite 3.40's parser overflows at about 29 levels of parentheses in one statement, and the table puts a
// few levels of its own around a filter.
constexpr int kMaxSqlDepth = 16;
// Terms joined flat on one level; a longer chain becomes a tree of such groups, so thousands of terms stay
// within SQLite's expression depth (1000) and within a few levels of parentheses.
constexpr size_t kGroupSize = 16;

// One operand of a flat AND or OR chain. The node belongs to the parsed tree, which must outlive
// the term.
struct Term
{
    const FilterNode* node;
    bool negated;
};

// The operator an AND or OR node joins with once a NOT over it is moved inside (De Morgan).
FilterNode::Kind joinKind(FilterNode::Kind kind, bool negated)
{
    // NOT (a OR b) is NOT a AND NOT b, so a negated OR joins as AND, and the other way round.
    if (!negated)
        return kind;
    return kind == FilterNode::And ? FilterNode::Or : FilterNode::And;
}

// The terms of a chain of one operator, with the children of nested nodes of the same operator taken in,
// NOT moved down to the comparisons and double NOT dropped, so the SQL nests only where AND and OR alternate.
void collectTerms(const FilterNode& node, bool negated, FilterNode::Kind kind, std::vector<Term>& out)
{
    // Collecting the AND terms of "NOT (a OR b) AND c" gives three terms on one level: NOT a, NOT
    // b and c.
    const FilterNode* n = &node;
    while (n->kind == FilterNode::Not) {
        negated = !negated;
        n = n->children.front().get();
    }
    // A comparison, or a node that joins with the other operator, stays whole; compile() builds
    // that node and sets its parentheses.
    if (n->kind == FilterNode::Compare || joinKind(n->kind, negated) != kind) {
        out.push_back({n, negated});
        return;
    }
    for (const auto& child : n->children)
        collectTerms(*child, negated, kind, out);
}

// Texts and parameters are gathered in one pass, which keeps each value in line with its mark.
SqlCondition joinFlat(std::vector<SqlCondition>::iterator from, std::vector<SqlCondition>::iterator to,
                      const QString& op)
{
    SqlCondition c;
    QStringList parts;
    for (auto it = from; it != to; ++it) {
        parts << it->sql;
        c.params += it->params;
    }
    c.sql = parts.join(op);
    return c;
}

SqlCondition joinBalanced(std::vector<SqlCondition> parts, const QString& op)
{
    // AND and OR may be grouped freely without changing the result. 40 terms become 3 groups of
    // 13, 13 and 14; 300 become 19 groups, and a second round makes 2 of them.
    while (parts.size() > kGroupSize) {
        // Rounded up, so no group holds more than kGroupSize terms.
        const size_t count = (parts.size() + kGroupSize - 1) / kGroupSize;
        std::vector<SqlCondition> groups;
        groups.reserve(count);
        for (size_t g = 0; g < count; ++g) {
            // Groups of equal size, so every term lies equally deep.
            SqlCondition group = joinFlat(parts.begin() + std::ptrdiff_t(g * parts.size() / count),
                                          parts.begin() + std::ptrdiff_t((g + 1) * parts.size() / count), op);
            group.sql = u'(' + group.sql + u')';
            groups.push_back(std::move(group));
        }
        parts = std::move(groups);
    }
    return joinFlat(parts.begin(), parts.end(), op);
}

// The deepest nesting of parentheses in built SQL; quoted names are skipped, values are never in it.
int parenDepth(const QString& sql)
{
    // "(a) OR ((b))" gives 2. A doubled quote inside a quoted name switches the flag twice, so the
    // scan is still inside the name after it.
    int depth = 0;
    int deepest = 0;
    bool quoted = false;
    for (const QChar c : sql) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            deepest = std::max(deepest, ++depth);
        else if (!quoted && c == u')')
            --depth;
    }
    return deepest;
}

} // namespace

// An empty condition restricts nothing and is left out. Both sides get parentheses, so an OR
// inside either stays together: "a OR b" and "c" give "(a OR b) AND (c)".
void SqlCondition::andWith(const SqlCondition& other)
{
    if (other.isEmpty())
        return;
    sql = sql.isEmpty() ? other.sql : u'(' + sql + QStringLiteral(") AND (") + other.sql + u')';
    params += other.params;
}

SqlBuilder::SqlBuilder(Dialect dialect, const TableDef& def) : m_dialect(dialect), m_def(def)
{
    // Names are kept in lower case for look-ups without regard to case. If two fields differ only
    // in case, the later one is found.
    for (int i = 0; i < int(m_def.fields.size()); ++i)
        m_byName.insert(m_def.fields.at(size_t(i)).name.toLower(), i);
}

// Gives -1 for an unknown name; callers must test for it before they use def() or column().
int SqlBuilder::fieldIndex(const QString& name) const
{
    return m_byName.value(name.trimmed().toLower(), -1);
}

QString SqlBuilder::column(int field) const
{
    return Connection::quote(def(field).name);
}

// Dates, pictures and calculated fields have no such value and give an invalid QVariant, which
// compare() takes as a test for NULL.
QVariant SqlBuilder::emptyValue(FieldType type)
{
    if (isText(type))
        return QStringLiteral("");
    if (isNumber(type))
        return 0.0;
    if (type == FieldType::Boolean)
        return false;
    return QVariant();
}

// Turns a value from outside into one the field can hold, or throws a TableError that names the
// field. An invalid QVariant as the result means an empty field.
QVariant SqlBuilder::coerce(const FieldDef& def, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    // Only builds the error, so each place that uses it has to throw it.
    auto bad = [&]() {
        return TableError(
            ErrorKind::Value,
            QStringLiteral("«%1» er ingen gyldig verdi for feltet «%2»").arg(value.toString(), def.name));
    };
    const int typeId = value.typeId();
    switch (def.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString text;
        if (typeId == QMetaType::Double || typeId == QMetaType::Float)
            text = generalNumber(value.toDouble());
        else if (typeId == QMetaType::QDateTime || typeId == QMetaType::QDate)
            text = formatDateTime(QString(), value.toDateTime());
        else
            text = value.toString();
        // PostgreSQL cannot store this character in a text. The test runs on the whole text,
        // before anything is cut off.
        if (text.contains(QChar(0)))
            throw TableError(ErrorKind::Value,
                             QStringLiteral("Feltet «%1» kan ikke inneholde tegnet NUL").arg(def.name));
        // A text that is too long is cut without an error; a field without a size holds 20
        // characters. Memo fields are not cut.
        if (def.type == FieldType::Text)
            text.truncate(def.size > 0 ? def.size : 20);
        return text;
    }
    case FieldType::Float:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Word:
    case FieldType::AutoInc: {
        double number = 0;
        if (typeId == QMetaType::QString) {
            QString text = value.toString().trimmed();
            if (text.isEmpty())
                return QVariant();
            // "1 234,50" becomes "1234.50" and is read as 1234.5. "1.234,50" ends up with two
            // points and is refused.
            text.remove(QChar(0x00a0)).remove(u' ');
            text.replace(u',', u'.');
            bool ok = false;
            number = text.toDouble(&ok);
            if (!ok)
                throw bad();
        } else if (typeId == QMetaType::Bool) {
            number = value.toBool() ? 1 : 0;
        } else if (typeId == QMetaType::QDateTime || typeId == QMetaType::QDate) {
            throw bad();
        } else {
            bool ok = false;
            number = value.toDouble(&ok);
            if (!ok)
                throw bad();
        }
        if (std::isnan(number) || std::isinf(number))
            throw bad();
        if (def.type == FieldType::Float)
            return number;
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range is tested after
        // rounding, so a Word field takes 65535.4 as 65535 but refuses 65535.5.
        const double whole = std::round(number);
        const auto [low, high] = integerRange(def.type);
        if (whole < low || whole > high)
            throw TableError(
                ErrorKind::Value,
                QStringLiteral("%1 er utenfor området til feltet «%2» (%3 til %4)")
                    .arg(generalNumber(number), def.name, generalNumber(low), generalNumber(high)));
        return int(whole);
    }
    case FieldType::Boolean: {
        if (typeId == QMetaType::QString) {
            const QString t = value.toString().trimmed().toLower();
            if (t.isEmpty())
                return QVariant();
            // Norwegian and English words and their first letters are taken besides 1 and 0; other
            // non-empty texts are refused.
            if (t == u"true" || t == u"ja" || t == u"j" || t == u"t" || t == u"1" || t == u"yes")
                return true;
            if (t == u"false" || t == u"nei" || t == u"n" || t == u"f" || t == u"0" || t == u"no")
                return false;
            throw bad();
        }
        return value.toBool();
    }
    case FieldType::DateTime: {
        if (typeId == QMetaType::QDateTime)
            return value.toDateTime();
        // A date without a time counts as midnight.
        if (typeId == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        if (typeId == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            // The filter's own date form is tried first and ISO second.
            QDateTime d = FilterParser::parseDate(t);
            if (!d.isValid())
                d = QDateTime::fromString(t, Qt::ISODateWithMs);
            if (!d.isValid())
                throw bad();
            return d;
        }
        bool ok = false;
        // Any other value has to convert to a number, which is read as a day number.
        const double days = value.toDouble(&ok);
        if (!ok)
            throw bad();
        return fromDayNumber(days);
    }
    case FieldType::Picture:
        return value.toByteArray();
    case FieldType::Calculated:
        return value;
    }
    return value;
}

// Gives the form a value is bound in. Expects a value already coerced to the field type.
QVariant SqlBuilder::toSql(FieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        // A NULL is bound with the type the field's values are bound with. For dates that is text,
        // as storedDateTimeText() shows below.
        switch (type) {
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::DateTime:
            return QVariant(QMetaType(QMetaType::QString));
        case FieldType::Float:
            return QVariant(QMetaType(QMetaType::Double));
        case FieldType::Boolean:
            return QVariant(QMetaType(QMetaType::Bool));
        case FieldType::Picture:
            return QVariant(QMetaType(QMetaType::QByteArray));
        default:
            return QVariant(QMetaType(QMetaType::Int));
        }
    }
    if (type == FieldType::DateTime)
        return storedDateTimeText(value.toDateTime());
    if (type == FieldType::Text || type == FieldType::Memo) {
        // A null text would be bound as NULL; an empty one is a value.
        const QString text = value.toString();
        return text.isNull() ? QStringLiteral("") : text;
    }
    return value;
}

QVariant SqlBuilder::dateTimeFromStored(const QVariant& stored)
{
    if (stored.isNull() || stored.typeId() == QMetaType::QDateTime) {
        if (stored.isNull())
            return QVariant();
        // Rebuilt from date and clock time alone, so a time zone or offset set by the driver does
        // not follow the value.
        const QDateTime d = stored.toDateTime();
        return QDateTime(d.date(), d.time());
    }
    const QString t = stored.toString();
    // The stored form "yyyy-MM-dd HH:mm:ss.zzz" read by hand: the general parser costs more than the fetch.
    auto digits = [&](int from, int count, bool* ok) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (i >= t.size() || !t.at(i).isDigit()) {
                *ok = false;
                return 0;
            }
            v = v * 10 + t.at(i).digitValue();
        }
        return v;
    };
    // In "2024-03-05 14:07:09.250" the date parts start at 0, 5 and 8, the time parts at 11, 14
    // and 17, and the milliseconds at 20.
    bool ok = t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-';
    const QDate date(digits(0, 4, &ok), digits(5, 2, &ok), digits(8, 2, &ok));
    QTime time(0, 0);
    // A bare date of ten characters keeps midnight. Milliseconds are read only when a point stands
    // at 19 with room for three digits after it.
    if (ok && t.size() >= 19) {
        const int ms = t.size() >= 23 && t.at(19) == u'.' ? digits(20, 3, &ok) : 0;
        time = QTime(digits(11, 2, &ok), digits(14, 2, &ok), digits(17, 2, &ok), ms);
    }
    if (ok && date.isValid() && time.isValid())
        return QDateTime(date, time);
    // Other forms go to Qt's ISO parser, first with a time and then as a date alone. A text that
    // neither can read gives an empty value.
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    return d.isValid() ? QVariant(QDateTime(d.date(), d.time())) : QVariant();
}

// The way back from toSql(): a stored NULL of any type becomes an invalid QVariant, so callers see
// one kind of empty.
QVariant SqlBuilder::fromSql(FieldType type, const QVariant& stored)
{
    if (stored.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return stored.toString();
    case FieldType::Float:
        return stored.toDouble();
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Word:
    case FieldType::AutoInc:
        return stored.toInt();
    case FieldType::Boolean:
        return stored.toBool();
    case FieldType::DateTime:
        return dateTimeFromStored(stored);
    case FieldType::Picture:
        return stored.toByteArray();
    case FieldType::Calculated:
        break;
    }
    return stored;
}

// Builds the test of one field against one value. An empty field takes part as 0, '' or false,
// decided here by emptyPasses() and not left to SQL's NULL rules.
SqlCondition SqlBuilder::compare(int field, CompareOp op, const QVariant& rawValue, bool caseInsensitive,
                                 bool partial) const
{
    if (op == CompareOp::Contains || op == CompareOp::StartsWith)
        return textSearch(field, op, rawValue.toString());
    const FieldDef& d = def(field);
    const QString col = column(field);
    QVariant value = rawValue;
    SqlCondition c;
    // A null value means the type's empty value, so a text field compared with null is compared
    // with ''.
    if (value.isNull())
        value = emptyValue(d.type);
    if (value.isNull()) {
        // An empty date or picture: only "is empty" and "is not empty" mean anything.
        c.sql = op == CompareOp::Equal      ? col + QStringLiteral(" IS NULL")
                : op == CompareOp::NotEqual ? col + QStringLiteral(" IS NOT NULL")
                                            : QStringLiteral("1 = 0");
        return c;
    }
    // Ignoring case and comparing only the beginning make sense for texts alone; for other types
    // both are switched off.
    caseInsensitive = caseInsensitive && isText(d.type);
    partial = partial && isText(d.type);
    QString lhs = caseInsensitive ? QStringLiteral("lower(%1)").arg(col) : col;
    // The database lowers both sides, so field and value are folded by the same rules.
    QString rhs = caseInsensitive ? QStringLiteral("lower(?)") : QStringLiteral("?");
    if (partial) {
        // With partial and the value "Nor", the first 3 characters of the field are compared.
        lhs = QStringLiteral("substr(%1, 1, %2)").arg(lhs).arg(value.toString().size());
    }
    // Beside an integer column the server would take the mark as an integer and refuse 2.5; the
    // cast keeps the decimals.
    if (isInteger(d.type) && value.toDouble() != std::round(value.toDouble()))
        rhs = QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    const QString test = lhs + u' ' + opSql(op) + u' ' + rhs;
    // On a field Antall, "< 5" gives ("Antall" IS NULL OR "Antall" < ?), as 0 is less than 5, and
    // "= 5" gives the IS NOT NULL form. Either way an empty field yields true or false and not
    // NULL, which compile() relies on when it puts NOT around the test.
    c.sql = emptyPasses(d.type, op, value, caseInsensitive, partial)
                ? QStringLiteral("(%1 IS NULL OR %2)").arg(col, test)
                // The not-empty test must not steer SQLite away from an index on the compared field
                // (with it usable, an equality on a part number became a range scan of the project).
                : QStringLiteral("(%1 IS NOT NULL AND %2)")
                      .arg(m_dialect == Dialect::Sqlite ? u'+' + col : col, test);
    // The column may stand twice in the text, but there is one mark and so one value.
    c.params << toSql(d.type, value);
    return c;
}

SqlCondition SqlBuilder::textSearch(int field, CompareOp op, const QString& text) const
{
    // The text is found as it is, by position: what the user typed never acts as a pattern. An empty field
    // folds to '', which holds only the empty text, and every text holds the empty one.
    if (text.isEmpty())
        return SqlCondition{QStringLiteral("1 = 1"), {}};
    const QString wanted = searchFold(text);
    // Both instr and strpos count from 1 and give 0 when nothing is found.
    const QString found = op == CompareOp::StartsWith ? QStringLiteral(" = 1") : QStringLiteral(" > 0");
    // The field is folded by the function that Session adds to each SQLite connection, and the
    // wanted text by searchFold() here; the two folds must agree.
    if (m_dialect == Dialect::Sqlite)
        return SqlCondition{
            QStringLiteral("instr(%1(%2), ?)").arg(QLatin1String(kSqliteFoldFunction), column(field)) + found,
            {wanted}};
    const QString col = QStringLiteral("COALESCE(%1, '')").arg(column(field));
    // ICU's root fold, whatever character type the database was created with. It is the costly part, so
    // it runs only on texts that cheaper tests leave open: an ASCII text folds as the "C" upper case
    // (a-z made A-Z) makes it, an ASCII text found in the "C" upper case is in the fold too (each ASCII
    // letter folds to one letter), and the fold holds an ASCII text that the "C" upper case does not only
    // through a letter outside ASCII that folds to some of its letters (ß to SS). Where the fold holds
    // the text, the "C" upper case holds its longest run of characters no such letter folds to.
    // That run is the first test: it is short, and few texts hold it.
    const QString upperC = QStringLiteral("upper(%1 COLLATE \"C\")").arg(col);
    const QString inUpperC = QStringLiteral("strpos(%1, ?)").arg(upperC) + found;
    // When no letter outside ASCII can fold into the wanted text, the cheap test gives the full
    // answer.
    if (isAscii(wanted) && !foldMeetsLettersOutsideAscii(wanted))
        return SqlCondition{inUpperC, {wanted}};
    // An empty field has no length and stays out through the ICU test.
    QString folded = QStringLiteral("octet_length(%1) <> char_length(%1) AND strpos(upper(%2 COLLATE "
                                    "\"und-x-icu\"), ?)")
                         .arg(column(field), col) +
                     found;
    // One value for the ICU test. Each test put in front of it in the SQL also puts its value in
    // front here.
    QVariantList params{wanted};
    if (isAscii(wanted)) {
        // For an ASCII text either test may find it: the "C" upper case first, then the ICU fold
        // for texts that hold characters outside ASCII.
        folded = QStringLiteral("%1 OR (%2)").arg(inUpperC, folded);
        params.prepend(wanted);
    }
    // With no such run there is nothing short to test first, and the other tests stand alone.
    const QString run = longestRunFromAsciiAlone(wanted);
    if (run.isEmpty())
        return SqlCondition{u'(' + folded + u')', params};
    // The run's test stands first in the SQL. An ASCII text then binds three values: the run, the
    // wanted text and the wanted text again.
    params.prepend(run);
    return SqlCondition{QStringLiteral("(strpos(%1, ?) > 0 AND (%2))").arg(upperC, folded), params};
}

SqlCondition SqlBuilder::keyCompare(const std::vector<KeyPart>& key, const QVariantList& values,
                                    CompareOp op) const
{
    // Fewer values than key parts compare only the leading parts; surplus values are ignored.
    const int n = int(std::min<size_t>(key.size(), size_t(values.size())));
    SqlCondition result;
    // Without anything to compare the condition is empty, which means no restriction.
    if (n == 0)
        return result;
    std::vector<QVariant> coerced;
    // Coerced once here, as a part may occur in several of the alternatives below.
    for (int i = 0; i < n; ++i)
        coerced.push_back(coerce(def(key[size_t(i)].field), values.at(i)));
    auto eq = [&](int i) {
        return compare(key[size_t(i)].field, CompareOp::Equal, coerced[size_t(i)],
                       key[size_t(i)].caseInsensitive);
    };
    if (op == CompareOp::Equal) {
        for (int i = 0; i < n; ++i)
            result.andWith(eq(i));
        return result;
    }
    // Lexicographic in index order: equal on the first i-1 parts and beyond on part i, or equal throughout.
    const bool after = op == CompareOp::GreaterEqual;
    QStringList alternatives;
    for (int i = 0; i < n; ++i) {
        SqlCondition branch;
        for (int j = 0; j < i; ++j)
            branch.andWith(eq(j));
        const KeyPart& part = key[size_t(i)];
        // In a descending part the later records have the smaller values, so the direction turns.
        // For A ascending and B descending, at or after (3, 7) becomes (A > 3) OR (A = 3 AND B <=
        // 7), leaving out the tests for empty fields.
        CompareOp strict = after != part.descending ? CompareOp::Greater : CompareOp::Less;
        // Only the last part includes equality; that covers the records equal throughout without
        // another alternative.
        if (i == n - 1)
            strict = strict == CompareOp::Greater ? CompareOp::GreaterEqual : CompareOp::LessEqual;
        branch.andWith(compare(part.field, strict, coerced[size_t(i)], part.caseInsensitive));
        alternatives << u'(' + branch.sql + u')';
        // Added branch by branch, in the order the alternatives are joined.
        result.params += branch.params;
    }
    result.sql = alternatives.join(QStringLiteral(" OR "));
    return result;
}

// The one place that decides how a key part is sorted. Ordering, record positions and sums all use
// it, so they agree on case.
QString SqlBuilder::orderExpression(const KeyPart& part) const
{
    return part.caseInsensitive ? QStringLiteral("lower(%1)").arg(column(part.field)) : column(part.field);
}

QString SqlBuilder::orderValues(const std::vector<KeyPart>& key) const
{
    QStringList parts;
    for (const KeyPart& part : key)
        parts << orderExpression(part);
    return parts.join(u", ");
}

// With reversed set, every part turns, including the tie-breaker, so the result is the exact
// mirror of the forward order.
QString SqlBuilder::orderBy(const std::vector<KeyPart>& key, bool reversed) const
{
    QStringList parts;
    const bool pg = m_dialect == Dialect::Postgres;
    // SQLite treats NULL as the smallest value already, while PostgreSQL treats it as the largest
    // and has to be told where it goes.
    for (const KeyPart& part : key) {
        QString expr = orderExpression(part);
        // Empty values come first going forward, on both back ends.
        if (part.descending != reversed)
            expr += pg ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" DESC");
        else if (pg)
            expr += QStringLiteral(" ASC NULLS FIRST");
        parts << expr;
    }
    // The identity settles ties, so records with equal keys have a fixed order. It ascends going
    // forward even when key parts descend, and beyondRecord() counts on that.
    parts << Connection::quote(QStringLiteral("tav_id")) + (reversed ? QStringLiteral(" DESC") : QString());
    return parts.join(u", ");
}

// Builds one statement that adds up terms per group, in the order of the key. Each side is a
// SELECT over the same records with its own group field and sign, joined by UNION ALL. The order
// matters because sums of doubles depend on it: 1e16 + 1 - 1e16 gives 0, while 1e16 - 1e16 + 1
// gives 1.
SqlStatement SqlBuilder::orderedGroupSums(const std::vector<KeyPart>& key, const QString& from,
                                          const SqlCondition& where, const std::vector<SumSide>& sides,
                                          const std::vector<std::vector<SumTerm>>& sums,
                                          const std::vector<int>& extremes) const
{
    // An empty field counts as 0, and the cast makes all the arithmetic run in doubles, also for
    // whole-number fields.
    auto number = [&](int field) {
        return QStringLiteral("CAST(COALESCE(%1, 0) AS DOUBLE PRECISION)").arg(column(field));
    };
    // The value a term adds, built in the order of the walk's own arithmetic.
    auto termValue = [&](const SumTerm& term, bool sideNegative) {
        // Fields 100 and 20, factor 2 and percent 25 give (25 / 100 + 1) * ((100 + 20) * 2) = 300.
        // The parentheses fix the order of the steps, since another order could round differently.
        QString value = number(term.fields.front());
        for (size_t i = 1; i < term.fields.size(); ++i)
            value = QStringLiteral("(%1 + %2)").arg(value, number(term.fields[i]));
        if (term.factorField >= 0)
            value = QStringLiteral("(%1 * %2)").arg(value, number(term.factorField));
        if (term.percentField >= 0)
            value = QStringLiteral("((%1 / 100 + 1) * %2)").arg(number(term.percentField), value);
        // Two minus signs cancel: a negative term on a negative side is added as it is.
        if (term.negative != sideNegative)
            value = QStringLiteral("(-%1)").arg(value);
        return value;
    };
    SqlStatement result;
    QStringList selects;
    for (size_t s = 0; s < sides.size(); ++s) {
        // Every side lists the same columns in the same order, as UNION ALL matches them by
        // position.
        QStringList columns{QStringLiteral("%1 AS g").arg(number(sides[s].groupField)),
                            QStringLiteral("%1 AS side").arg(s),
                            Connection::quote(QStringLiteral("tav_id")) + QStringLiteral(" AS rec")};
        for (size_t i = 0; i < key.size(); ++i)
            columns << QStringLiteral("%1 AS o%2").arg(orderExpression(key[i])).arg(i);
        for (size_t v = 0; v < sums.size(); ++v) {
            const std::vector<SumTerm>& terms = sums[v];
            QString value;
            if (terms.size() == 1 && terms.front().when.isEmpty()) {
                value = termValue(terms.front(), sides[s].negative);
            } else {
                // A record that passes no condition adds nothing: the aggregate skips its NULL.
                QStringList cases;
                for (const SumTerm& term : terms) {
                    const QString then = termValue(term, sides[s].negative);
                    // A term without a condition catches every record left over, so it becomes the
                    // ELSE and later terms could not be reached.
                    if (term.when.isEmpty()) {
                        cases << QStringLiteral("ELSE ") + then;
                        break;
                    }
                    cases << QStringLiteral("WHEN %1 THEN %2").arg(term.when.sql, then);
                    // The CASE stands in the select list, before WHERE, so its values are added
                    // before those of the condition, side by side.
                    result.params += term.when.params;
                }
                value = QStringLiteral("CASE %1 END").arg(cases.join(u' '));
            }
            columns << QStringLiteral("%1 AS v%2").arg(value).arg(v);
        }
        for (size_t e = 0; e < extremes.size(); ++e)
            columns << QStringLiteral("%1 AS e%2").arg(column(extremes[e])).arg(e);
        selects << QStringLiteral("SELECT %1 FROM %2%3")
                       .arg(columns.join(u", "), from,
                            where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.sql);
        result.params += where.params;
    }
    QStringList order;
    for (size_t i = 0; i < key.size(); ++i)
        order << QStringLiteral("o%1").arg(i) + (key[i].descending ? QStringLiteral(" DESC NULLS LAST")
                                                                   : QStringLiteral(" ASC NULLS FIRST"));
    // A record counted on several sides adds its terms next to each other, in the order of the
    // sides.
    order << QStringLiteral("rec") << QStringLiteral("side");
    const QString terms = selects.join(QStringLiteral(" UNION ALL "));
    if (sums.size() == 1) {
        // One sum: an aggregate fed in the order it names sorts each group's few terms on its own, which
        // costs less than one sort of every term.
        QString outputs = QStringLiteral("g, sum(v0 ORDER BY %1)").arg(order.join(u", "));
        // These do not depend on order and need none.
        for (size_t e = 0; e < extremes.size(); ++e)
            outputs += QStringLiteral(", min(e%1), max(e%1)").arg(e);
        result.sql = QStringLiteral("SELECT %1 FROM (%2) AS terms GROUP BY g").arg(outputs, terms);
        return result;
    }
    // Several sums share one window, so the server sorts the terms once, where aggregates each fed in
    // their order sort them once per sum and group. The frame runs over the whole group from its start,
    // so each sum adds the group's terms one by one in the window's order (a sum of doubles is plain
    // addition and, with the frame's start fixed, never takes a term back); every row of a group carries
    // its totals, so the first is taken.
    QStringList windowed{QStringLiteral("g"), QStringLiteral("row_number() OVER w AS rn")};
    // The result has the group first, then one column per sum, then a smallest and a largest value
    // for each extreme. The one-sum form above gives the same layout.
    QStringList outputs{QStringLiteral("g")};
    for (size_t v = 0; v < sums.size(); ++v) {
        windowed << QStringLiteral("sum(v%1) OVER w AS s%1").arg(v);
        outputs << QStringLiteral("s%1").arg(v);
    }
    for (size_t e = 0; e < extremes.size(); ++e) {
        windowed << QStringLiteral("min(e%1) OVER w AS l%1, max(e%1) OVER w AS h%1").arg(e);
        outputs << QStringLiteral("l%1, h%1").arg(e);
    }
    result.sql = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM (%3) AS terms WINDOW w AS (PARTITION BY g "
                                "ORDER BY %4 ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)) "
                                "AS totals WHERE rn = 1")
                     .arg(outputs.join(u", "), windowed.join(u", "), terms, order.join(u", "));
    return result;
}

// Texts go in as they are; the caller binds the parameters of where. Without an ordering the
// database may give rows in any order, and a limit or offset of 0 is left out.
QString SqlBuilder::select(const QString& columns, const QString& from, const SqlCondition& where,
                           const QString& orderBy, int limit, int offset)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    if (offset > 0)
        sql += QStringLiteral(" OFFSET %1").arg(offset);
    return sql;
}

QString SqlBuilder::groupedSelect(const QString& columns, const QString& from, const SqlCondition& where,
                                  const QString& groups)
{
    QString sql = select(columns, from, where);
    // Grouped rows are also ordered by the group columns. Without groups, aggregates in the
    // columns give one row for all records.
    if (!groups.isEmpty())
        sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(groups);
    return sql;
}

// The function name goes into the text unquoted, so it must come from the program and not from
// user input.
QString SqlBuilder::aggregate(const QString& function, int field) const
{
    return QStringLiteral("%1(%2)").arg(function, column(field));
}

QString SqlBuilder::countAll()
{
    return QStringLiteral("COUNT(*)");
}

// Both come from one statement, so the snapshot is the one the records were counted in. Works on
// PostgreSQL only.
QString SqlBuilder::countAndSnapshot()
{
    return QStringLiteral("COUNT(*), pg_current_snapshot()::text");
}

// Holds for the current transaction only (the third argument of set_config), so it must run inside
// the transaction that sorts.
QString SqlBuilder::sortSettings()
{
    // The amount is bound twice, for the test and for the new value; a server that already allows
    // more keeps its own setting. Parallel costs of 0 make the planner more willing to use
    // parallel workers.
    return QStringLiteral(
        "SELECT CASE WHEN pg_size_bytes(current_setting('work_mem')) < pg_size_bytes(?) THEN "
        "set_config('work_mem', ?, true) END, set_config('parallel_setup_cost', '0', true), "
        "set_config('parallel_tuple_cost', '0', true)");
}

// Has the same text form as the snapshot from countAndSnapshot(), so the two can be compared.
QString SqlBuilder::currentSnapshot()
{
    return QStringLiteral("SELECT pg_current_snapshot()::text");
}

// Binds one value per field, in the order of fields. On PostgreSQL the statement also returns the
// new identity.
QString SqlBuilder::insert(const QString& from, const std::vector<int>& fields) const
{
    QStringList columns;
    QStringList marks;
    for (int f : fields) {
        columns << column(f);
        marks << QStringLiteral("?");
    }
    // SQLite gives the identity as its last row id (Connection::insert).
    const QString returning = m_dialect == Dialect::Postgres ? QStringLiteral(" RETURNING ") +
                                                                   Connection::quote(QStringLiteral("tav_id"))
                                                             : QString();
    // An empty column list is not valid SQL, so a record with no values set needs this form.
    if (fields.empty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES%2").arg(from, returning);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
        .arg(from, columns.join(u", "), marks.join(u", "), returning);
}

// Binds the field values, then the identity, then the version the caller has read. A record at
// version 4 is written and becomes 5; a second writer still holding 4 then matches no row, which
// shows that the record was changed.
QString SqlBuilder::update(const QString& from, const std::vector<int>& fields) const
{
    const QString version = Connection::quote(QStringLiteral("tav_versjon"));
    QStringList sets;
    for (int f : fields)
        sets << column(f) + QStringLiteral(" = ?");
    sets << QStringLiteral("%1 = %1 + 1").arg(version);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
        .arg(from, sets.join(u", "), Connection::quote(QStringLiteral("tav_id")), version);
}

// The type each mark is cast to in updateRows(). Word falls under integer, as its 65535 does not
// fit in a smallint, and dates keep milliseconds.
QString SqlBuilder::valueType(int field) const
{
    switch (def(field).type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QStringLiteral("text");
    case FieldType::Float:
        return QStringLiteral("double precision");
    case FieldType::Int16:
        return QStringLiteral("smallint");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::DateTime:
        return QStringLiteral("timestamp(3)");
    case FieldType::Picture:
        return QStringLiteral("bytea");
    default:
        return QStringLiteral("integer");
    }
}

// Updates many records in one statement, with the version test of update() for each. Columns come
// ready quoted, and types must have one entry per column. Each row binds identity, version and
// then its values: 3 rows of 2 columns bind 12 values.
QString SqlBuilder::updateRows(const QString& from, const QStringList& columns, const QStringList& types,
                               int rows)
{
    const QString id = Connection::quote(QStringLiteral("tav_id"));
    const QString version = Connection::quote(QStringLiteral("tav_versjon"));
    QStringList names{QStringLiteral("i"), QStringLiteral("w")};
    // Marks inside VALUES have no column to take their type from, so each one is cast.
    QStringList marks{QStringLiteral("CAST(? AS bigint)"), QStringLiteral("CAST(? AS integer)")};
    QStringList sets;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        names << QStringLiteral("v%1").arg(c);
        marks << QStringLiteral("CAST(? AS %1)").arg(types.at(c));
        sets << QStringLiteral("%1 = r.v%2").arg(columns.at(c)).arg(c);
    }
    sets << QStringLiteral("%1 = t.%1 + 1").arg(version);
    const QString row = u'(' + marks.join(u", ") + u')';
    QStringList values;
    values.reserve(rows);
    for (int r = 0; r < rows; ++r)
        values << row;
    // Returns the identities written; one that is missing belongs to a record that was changed or
    // removed since it was read. At least one row is needed, as VALUES cannot be empty.
    return QStringLiteral("UPDATE %1 AS t SET %2 FROM (VALUES %3) AS r(%4) WHERE t.%5 = r.i AND t.%6 = r.w "
                          "RETURNING t.%5")
        .arg(from, sets.join(u", "), values.join(u", "), names.join(u", "), id, version);
}

// Binds the identity and the version read, so a record changed in the meantime is not deleted.
QString SqlBuilder::remove(const QString& from)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
        .arg(from, Connection::quote(QStringLiteral("tav_id")),
             Connection::quote(QStringLiteral("tav_versjon")));
}

// Makes no version test: records changed by others go as well.
QString SqlBuilder::removeAll(const QString& from)
{
    return QStringLiteral("DELETE FROM %1").arg(from);
}

// Give at least one identity, as PostgreSQL takes no empty IN list. Each one binds its own value.
SqlCondition SqlBuilder::idIn(const QVariantList& ids)
{
    QStringList marks;
    for (qsizetype i = 0; i < ids.size(); ++i)
        marks << QStringLiteral("?");
    return SqlCondition{
        Connection::quote(QStringLiteral("tav_id")) + QStringLiteral(" IN (%1)").arg(marks.join(u',')), ids};
}

SqlCondition SqlBuilder::idIs(qint64 id)
{
    return SqlCondition{Connection::quote(QStringLiteral("tav_id")) + QStringLiteral(" = ?"), {id}};
}

// The caller binds the two identities. The ordering with a limit of one row tells which comes
// first, and equal keys are settled by tav_id.
QString SqlBuilder::firstOfTwo(const std::vector<KeyPart>& key, const QString& from) const
{
    const QString id = Connection::quote(QStringLiteral("tav_id"));
    return select(id, from, SqlCondition{id + QStringLiteral(" IN (?, ?)"), {}}, orderBy(key), 1);
}

// Gives one flag per key part, 1 where the record's value is empty; beyondRecord() needs to know
// this to choose its tests. The closing 1 keeps the column list valid for a key without parts.
QString SqlBuilder::orderValuesEmpty(const std::vector<KeyPart>& key) const
{
    QStringList parts;
    for (const KeyPart& part : key)
        parts << QStringLiteral("CASE WHEN %1 IS NULL THEN 1 ELSE 0 END").arg(orderExpression(part));
    parts << QStringLiteral("1");
    return parts.join(u", ");
}

// Selects the records before or after a given record in the order of orderBy() going forward. The
// flags in empty must describe that same record, one per key part.
SqlCondition SqlBuilder::beyondRecord(const std::vector<KeyPart>& key, const std::vector<bool>& empty,
                                      const QString& from, qint64 id, Beyond side) const
{
    const QString idColumn = Connection::quote(QStringLiteral("tav_id"));
    const bool after = side != Beyond::Before;
    // Reads the record's value for one part. Every use has one mark, so every use must add the
    // identity to the parameters once.
    auto anchor = [&](const KeyPart& part) {
        return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = ?)").arg(orderExpression(part), from, idColumn);
    };
    // The record's own values are read by subqueries, so they are compared exactly as stored.
    QStringList alternatives;
    QVariantList params;
    QStringList equalSoFar;
    QVariantList equalParams;
    for (size_t i = 0; i < key.size(); ++i) {
        const KeyPart& part = key[i];
        const QString expr = orderExpression(part);
        const bool greater = after != part.descending;
        QString beyond;
        QVariantList beyondParams;
        // Empty sorts lowest. Above an empty value lies every value that is not empty; below it
        // lies nothing, so that part gives no alternative.
        if (empty[i]) {
            if (greater)
                beyond = expr + QStringLiteral(" IS NOT NULL");
        } else {
            // Going down from a value, the empty ones count too, and "<" alone would leave them
            // out.
            beyond = greater ? QStringLiteral("%1 > %2").arg(expr, anchor(part))
                             : QStringLiteral("(%1 IS NULL OR %1 < %2)").arg(expr, anchor(part));
            beyondParams << id;
        }
        if (!beyond.isEmpty()) {
            QStringList branch = equalSoFar;
            branch << beyond;
            alternatives << u'(' + branch.join(QStringLiteral(" AND ")) + u')';
            // In each alternative the equality tests on earlier parts stand before the test on
            // this part, and the values follow that order.
            params += equalParams;
            params += beyondParams;
        }
        if (empty[i]) {
            // NULL = NULL is not true in SQL, so two empty values are matched with IS NULL.
            equalSoFar << expr + QStringLiteral(" IS NULL");
        } else {
            equalSoFar << QStringLiteral("%1 = %2").arg(expr, anchor(part));
            equalParams << id;
        }
    }
    // Records equal in all parts are told apart by identity. Before and After leave the record
    // itself out; the remaining side includes it.
    QStringList last = equalSoFar;
    last << idColumn + (side == Beyond::Before  ? QStringLiteral(" < ?")
                        : side == Beyond::After ? QStringLiteral(" > ?")
                                                : QStringLiteral(" >= ?"));
    // For one ascending part with a value, After gives (A > a) OR (A = a AND tav_id > ?), where a
    // is the subquery. That binds the identity three times, and the range below binds it once
    // more.
    alternatives << u'(' + last.join(QStringLiteral(" AND ")) + u')';
    params += equalParams;
    params << id;
    SqlCondition c{alternatives.join(QStringLiteral(" OR ")), params};
    // Going forward from a record with a value on an ascending first field, a range on that field lets an
    // index find the place at once.
    if (after && !key.empty() && !key.front().descending && !empty.front())
        c.andWith(SqlCondition{
            QStringLiteral("%1 >= %2").arg(orderExpression(key.front()), anchor(key.front())), {id}});
    return c;
}

SqlCondition SqlBuilder::filter(const QString& text) const
{
    // An empty condition comes back when there is no tree, and callers treat that as no
    // restriction.
    std::unique_ptr<FilterNode> root = FilterParser::parse(text);
    if (!root)
        return SqlCondition();
    SqlCondition c = compile(*root, false, text);
    // Checked on the finished SQL, as its nesting differs from that of the filter text: chains are
    // flattened and long ones grouped.
    if (parenDepth(c.sql) > kMaxSqlDepth)
        throw TableError(ErrorKind::Filter,
                         QStringLiteral("Feil i filteret «%1»: for mange nivåer av AND og OR inni hverandre "
                                        "(sett færre parenteser inni hverandre)")
                             .arg(text));
    return c;
}

namespace {
// Looks through the whole subtree, so one search anywhere below a node counts.
bool hasSearch(const FilterNode& node)
{
    if (node.kind == FilterNode::Compare)
        return node.op == CompareOp::Contains || node.op == CompareOp::StartsWith;
    for (const auto& child : node.children) {
        if (hasSearch(*child))
            return true;
    }
    return false;
}
} // namespace

// Tells whether a filter holds a text search, without compiling it or checking its fields.
bool SqlBuilder::searchesText(const QString& text)
{
    const std::unique_ptr<FilterNode> root = FilterParser::parse(text);
    return root && hasSearch(*root);
}

// Splits a filter into SQL tests and text searches, tied together by a tree of And, Or and Not
// nodes. Each leaf holds a slot: into tests for Sql, into fields for Search.
ProgramFilter SqlBuilder::programFilter(const QString& text) const
{
    ProgramFilter f;
    const std::unique_ptr<FilterNode> root = FilterParser::parse(text);
    if (root) {
        f.root = programNode(*root, text, f);
    } else {
        // A filter without a tree becomes one test that holds for every record, so slot 0 exists
        // here too.
        f.root.slot = 0;
        f.tests.push_back(SqlCondition{QStringLiteral("1 = 1"), {}});
    }
    return f;
}

ProgramFilterNode SqlBuilder::programNode(const FilterNode& node, const QString& text, ProgramFilter& f) const
{
    ProgramFilterNode out;
    // A subtree without any search becomes one SQL test as a whole. "(A = 1 OR B = 2) AND C
    // CONTAINS 'x'" gives an And node over one Sql leaf and one Search leaf.
    if (!hasSearch(node)) {
        SqlCondition c = compile(node, false, text);
        if (parenDepth(c.sql) > kMaxSqlDepth)
            throw TableError(ErrorKind::Filter,
                             QStringLiteral("Feil i filteret «%1»: for mange nivåer av AND og OR inni "
                                            "hverandre (sett færre parenteser inni hverandre)")
                                 .arg(text));
        out.kind = ProgramFilterNode::Sql;
        // The slot is the size before the test is added, so it points at the new entry.
        out.slot = f.tests.size();
        f.tests.push_back(std::move(c));
        return out;
    }
    if (node.kind == FilterNode::Compare) {
        QString searched;
        const int index = searchedField(node, text, &searched);
        out.kind = ProgramFilterNode::Search;
        out.startsWith = node.op == CompareOp::StartsWith;
        // Folded once here, so it need not be done again for each record.
        out.folded = searchFold(searched);
        const auto known = std::find(f.fields.begin(), f.fields.end(), index);
        // Searches on the same field share one slot. For a new field the distance equals the size
        // of the list, which is where it is added next.
        out.slot = size_t(known - f.fields.begin());
        if (known == f.fields.end())
            f.fields.push_back(index);
        return out;
    }
    out.kind = node.kind == FilterNode::And  ? ProgramFilterNode::And
               : node.kind == FilterNode::Or ? ProgramFilterNode::Or
                                             : ProgramFilterNode::Not;
    for (const auto& child : node.children)
        out.children.push_back(programNode(*child, text, f));
    return out;
}

// Builds the SQL of a subtree. NOT is carried down to the comparisons, so parentheses nest only
// where AND and OR alternate. The filter text is passed along for error messages.
SqlCondition SqlBuilder::compile(const FilterNode& node, bool negated, const QString& text) const
{
    const FilterNode* n = &node;
    while (n->kind == FilterNode::Not) {
        negated = !negated;
        n = n->children.front().get();
    }
    if (n->kind == FilterNode::Compare) {
        SqlCondition c = compileCompare(*n, text);
        // Correct only because every comparison yields true or false: NOT over NULL is NULL, and
        // the record would be lost from both the filter and its opposite.
        if (negated)
            c.sql = QStringLiteral("NOT (%1)").arg(c.sql);
        return c;
    }
    const FilterNode::Kind kind = joinKind(n->kind, negated);
    std::vector<Term> terms;
    collectTerms(*n, negated, kind, terms);
    std::vector<SqlCondition> parts;
    parts.reserve(terms.size());
    for (const Term& term : terms) {
        SqlCondition part = compile(*term.node, term.negated, text);
        // Only joined groups need parentheses: a comparison that contains AND or OR already brings
        // its own.
        if (term.node->kind != FilterNode::Compare)
            part.sql = u'(' + part.sql + u')';
        parts.push_back(std::move(part));
    }
    return joinBalanced(std::move(parts),
                        kind == FilterNode::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

// Reads a literal as the type of the field it is compared with. Unlike coerce() it reports errors
// with the place in the filter, counted from 1. Whether a whole number fits the field is tested by
// compileCompare().
QVariant SqlBuilder::literalFor(const FieldDef& d, const FilterOperand& literal, const QString& text) const
{
    auto fail = [&](const QString& what) {
        return TableError(ErrorKind::Filter, QStringLiteral("Feil i filteret «%1»: %2 (ved tegn %3)")
                                                 .arg(text, what)
                                                 .arg(literal.position + 1));
    };
    switch (d.type) {
    case FieldType::Text:
    case FieldType::Memo:
        // An unquoted TRUE or FALSE beside a text field is compared as that word.
        if (literal.kind == FilterOperand::Boolean)
            return literal.boolean ? QStringLiteral("True") : QStringLiteral("False");
        return literal.text;
    case FieldType::Float:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Word:
    case FieldType::AutoInc: {
        if (literal.kind == FilterOperand::Number)
            return literal.number;
        if (literal.kind == FilterOperand::Boolean)
            return literal.boolean ? 1.0 : 0.0;
        if (literal.kind == FilterOperand::Text) {
            QString t = literal.text.trimmed();
            // A quoted "2,5" is read as 2.5. Other quoted texts, and dates, end at the error
            // below.
            t.replace(u',', u'.');
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (ok)
                return v;
        }
        throw fail(
            QStringLiteral("«%1» er ikke et tall, og feltet «%2» er et tallfelt").arg(literal.text, d.name));
    }
    case FieldType::Boolean:
        if (literal.kind == FilterOperand::Boolean)
            return literal.boolean;
        // Of the numbers only 0 and 1 are accepted; a 2 is refused and not taken as true.
        if (literal.kind == FilterOperand::Number && (literal.number == 0 || literal.number == 1))
            return literal.number == 1;
        if (literal.kind == FilterOperand::Text) {
            const QString t = literal.text.trimmed().toLower();
            if (t == u"true" || t == u"ja")
                return true;
            if (t == u"false" || t == u"nei")
                return false;
        }
        throw fail(QStringLiteral("feltet «%1» er ja/nei og må sammenlignes med TRUE eller FALSE, ikke «%2»")
                       .arg(d.name, literal.text));
    case FieldType::DateTime: {
        if (literal.kind == FilterOperand::Date)
            return literal.date;
        if (literal.kind == FilterOperand::Text) {
            // Day, month and year is tried first and the ISO form second.
            QDateTime date = FilterParser::parseDate(literal.text);
            if (!date.isValid())
                date = QDateTime::fromString(literal.text.trimmed(), Qt::ISODate);
            if (date.isValid())
                return date;
        }
        throw fail(
            QStringLiteral("«%1» er ingen dato (dag.måned.år) for feltet «%2»").arg(literal.text, d.name));
    }
    case FieldType::Picture:
    case FieldType::Calculated:
        break;
    }
    throw fail(QStringLiteral("feltet «%1» kan ikke brukes i et filter").arg(d.name));
}

// Checks a CONTAINS or STARTS WITH comparison and gives back the field and the text to find. Both
// filter() and programFilter() come through here, so they refuse the same filters.
int SqlBuilder::searchedField(const FilterNode& node, const QString& text, QString* searched) const
{
    if (node.left.kind != FilterOperand::Field || node.right.kind == FilterOperand::Field)
        throw TableError(ErrorKind::Filter,
                         QStringLiteral("Feil i filteret «%1»: CONTAINS og STARTS WITH venter et "
                                        "tekstfelt til venstre og en tekst til høyre (ved tegn %2)")
                             .arg(text)
                             .arg(node.left.position + 1));
    const int index = fieldIndex(node.left.text);
    if (index < 0)
        throw TableError(ErrorKind::Filter,
                         QStringLiteral("Feil i filteret «%1»: feltet «%2» finnes ikke i tabellen "
                                        "«%3» (ved tegn %4)")
                             .arg(text, node.left.text, m_def.name)
                             .arg(node.left.position + 1));
    if (!isText(def(index).type))
        throw TableError(ErrorKind::Filter,
                         QStringLiteral("Feil i filteret «%1»: feltet «%2» er ikke et tekstfelt "
                                        "(ved tegn %3)")
                             .arg(text, def(index).name)
                             .arg(node.left.position + 1));
    *searched = literalFor(def(index), node.right, text).toString();
    return index;
}

SqlCondition SqlBuilder::compileCompare(const FilterNode& node, const QString& text) const
{
    // Finds a field or throws with its place in the filter. Calculated fields and pictures are
    // refused.
    auto resolve = [&](const FilterOperand& o) {
        const int index = fieldIndex(o.text);
        if (index < 0)
            throw TableError(ErrorKind::Filter,
                             QStringLiteral("Feil i filteret «%1»: feltet «%2» finnes ikke i tabellen "
                                            "«%3» (ved tegn %4)")
                                 .arg(text, o.text, m_def.name)
                                 .arg(o.position + 1));
        const FieldType t = def(index).type;
        if (t == FieldType::Calculated || t == FieldType::Picture)
            throw TableError(ErrorKind::Filter,
                             QStringLiteral("Feil i filteret «%1»: feltet «%2» kan ikke brukes i et "
                                            "filter (ved tegn %3)")
                                 .arg(text, o.text)
                                 .arg(o.position + 1));
        return index;
    };
    const bool leftField = node.left.kind == FilterOperand::Field;
    const bool rightField = node.right.kind == FilterOperand::Field;
    if (!leftField && !rightField)
        throw TableError(ErrorKind::Filter,
                         QStringLiteral("Feil i filteret «%1»: en sammenligning må ha et felt "
                                        "(ved tegn %2)")
                             .arg(text)
                             .arg(node.left.position + 1));
    if (node.op == CompareOp::IsEmpty) {
        const int index = resolve(node.left);
        const QString col = column(index);
        // A text also counts as empty when '' is stored. For other types only NULL does, so a
        // stored 0 or false is not empty here.
        return SqlCondition{isText(def(index).type) ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col)
                                                    : col + QStringLiteral(" IS NULL"),
                            {}};
    }
    if (node.op == CompareOp::Contains || node.op == CompareOp::StartsWith) {
        QString searched;
        const int index = searchedField(node, text, &searched);
        return textSearch(index, node.op, searched);
    }
    if (leftField && rightField) {
        const int a = resolve(node.left);
        const int b = resolve(node.right);
        const FieldType ta = def(a).type;
        const FieldType tb = def(b).type;
        // Numbers of any kind compare with each other, and so do Text and Memo; other types have
        // to be equal.
        const bool same = (isNumber(ta) && isNumber(tb)) || (isText(ta) && isText(tb)) || ta == tb;
        if (!same)
            throw TableError(ErrorKind::Filter,
                             QStringLiteral("Feil i filteret «%1»: feltene «%2» og «%3» kan ikke "
                                            "sammenlignes (ved tegn %4)")
                                 .arg(text, def(a).name, def(b).name)
                                 .arg(node.left.position + 1));
        SqlCondition c;
        // Dates have no value to put in place of an empty one, so an empty date on either side
        // makes the comparison NULL, which is turned into false below.
        if (ta == FieldType::DateTime) {
            c.sql = QStringLiteral("%1 %2 %3").arg(column(a), opSql(node.op), column(b));
        } else {
            // An empty field compares as 0 or ''. For booleans, false is bound instead, once for
            // each side.
            const QString empty = isText(ta) ? QStringLiteral("''")
                                             : (isNumber(ta) ? QStringLiteral("0") : QStringLiteral("?"));
            QString l = QStringLiteral("COALESCE(%1, %2)").arg(column(a), empty);
            QString r = QStringLiteral("COALESCE(%1, %2)").arg(column(b), empty);
            c.sql = QStringLiteral("%1 %2 %3").arg(l, opSql(node.op), r);
            if (ta == FieldType::Boolean)
                c.params << false << false;
        }
        // Turns an unknown result into false, so that a NOT around the comparison gives true and
        // not NULL.
        c.sql = QStringLiteral("COALESCE(%1, 1 = 0)").arg(c.sql);
        return c;
    }
    // From here one side is a literal. The field is moved to the left, with the operator turned if
    // needed, because compare() expects that order.
    const FilterOperand& fieldSide = leftField ? node.left : node.right;
    const FilterOperand& literal = leftField ? node.right : node.left;
    const CompareOp op = leftField ? node.op : flipped(node.op);
    const int index = resolve(fieldSide);
    const QVariant value = literalFor(def(index), literal, text);
    const double number = value.toDouble();
    // A number with decimals skips the range test; compare() casts its mark to double, so it is
    // not bound as an integer.
    if (isInteger(def(index).type) && number == std::round(number)) {
        // A whole number the field cannot hold would be bound as the field's type and refused by the server.
        const auto [low, high] = integerRange(def(index).type);
        if (number < low || number > high)
            throw TableError(ErrorKind::Filter,
                             QStringLiteral("Feil i filteret «%1»: %2 er utenfor området til feltet «%3» "
                                            "(%4 til %5) (ved tegn %6)")
                                 .arg(text, generalNumber(number), def(index).name, generalNumber(low),
                                      generalNumber(high))
                                 .arg(literal.position + 1));
    }
    return compare(index, op, value);
}

} // namespace tav::table
