/*
 * Takes filter text through parsing and SQL building and checks what comes out at each stage. The
 * grammar tests call the parser alone and compare its tree, flattened to a string; no table
 * definition is involved, so field names there need not exist. The others mainly go through an
 * SqlBuilder made from one small definition, where names are resolved and literals take the type
 * of their field. Refused text must surface as a TableError, and the tests match fragments of its
 * Norwegian message. No database is opened: the SQL and its bound values are inspected as
 * returned.
 */
#include "data/table/filterparser.h"
#include "data/table/sqlbuilder.h"
#include "data/table/tableerror.h"

#include <gtest/gtest.h>

using namespace tav::table;

namespace {

// The definition that names are resolved against. UKJENT and PROSJEKTNR must stay absent, since
// tests below expect them to be refused as unknown, and KODE must stay calculated, since a filter
// on it is expected to fail.
TableDef def()
{
    TableDef d;
    d.name = QStringLiteral("TIMER");
    auto add = [&](const char* name, FieldType type) {
        FieldDef f;
        // Decoded as UTF-8, like the filter texts, so that the ø in «Høyde» is one character on
        // both sides and the names match.
        f.name = QString::fromUtf8(name);
        f.type = type;
        d.fields.push_back(f);
    };
    add("DATO", FieldType::DateTime);
    add("INITIALER", FieldType::Text);
    add("REG_NR", FieldType::Float);
    add("AVLEST", FieldType::Boolean);
    add("E-mail", FieldType::Text);
    add("Høyde", FieldType::Int32);
    add("KODE", FieldType::Calculated);
    return d;
}

// The shape of a tree as a compact text, to compare parses.
QString shape(const FilterNode& n)
{
    if (n.kind == FilterNode::Compare) {
        // Indexed by the numeric value of the operator, so the strings must stand in the order in
        // which the enum declares its operators.
        static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
        auto side = [](const FilterOperand& o) {
            switch (o.kind) {
            case FilterOperand::Field:
                return QStringLiteral("F:") + o.text;
            case FilterOperand::Number:
                return QStringLiteral("N:") + QString::number(o.number);
            case FilterOperand::Text:
                return QStringLiteral("T:") + o.text;
            case FilterOperand::Date:
                // Year first, so that swapped day and month would show: 5.3.2011 must come out as
                // 2011-03-05.
                return QStringLiteral("D:") + o.date.toString(QStringLiteral("yyyy-MM-dd"));
            case FilterOperand::Boolean:
                return QStringLiteral("B:") + (o.boolean ? QStringLiteral("1") : QStringLiteral("0"));
            }
            return QString();
        };
        return side(n.left) + QString::fromLatin1(ops[int(n.op)]) + side(n.right);
    }
    QStringList parts;
    // Children are printed in the order of the text. A chain of one operator is expected as a
    // single node, so A OR B OR C gives OR(A,B,C) and not a nested pair.
    for (const auto& c : n.children)
        parts << shape(*c);
    // Whatever is neither And nor Or prints as NOT, so a new kind of node needs its own word here
    // or it would be mistaken for a negation.
    const char* word = n.kind == FilterNode::And ? "AND" : (n.kind == FilterNode::Or ? "OR" : "NOT");
    return QString::fromLatin1(word) + u'(' + parts.join(u',') + u')';
}

struct ParseCase
{
    const char* text;
    const char* shape;
};

class FilterGrammar : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(FilterGrammar, ParsesToTree)
{
    const auto tree = FilterParser::parse(QString::fromUtf8(GetParam().text));
    // An accepted but empty filter gives a null tree, so this must stop the test before the
    // dereference below.
    ASSERT_TRUE(tree);
    EXPECT_EQ(shape(*tree).toStdString(), GetParam().shape);
}

// The cases fix these rules: AND binds tighter than OR, so A=1 OR B=2 AND C=3 puts the AND inside
// the OR; quoted text stays text even when it looks like a number or a date, while a bare
// 01.01.2011 is a date; a decimal comma is read, so -12,5 is -12.5; a doubled quote inside text
// stands for one; keywords and truth values ignore case; and a literal may stand on the left.
INSTANTIATE_TEST_SUITE_P(
    Forms, FilterGrammar,
    ::testing::Values(
        ParseCase{"PROSJEKTNR=0", "F:PROSJEKTNR=N:0"}, ParseCase{"aktiv<10", "F:aktiv<N:10"},
        ParseCase{"DATO<='31.12.2011' AND DATO>='01.01.2011'",
                  "AND(F:DATO<=T:31.12.2011,F:DATO>=T:01.01.2011)"},
        ParseCase{"REG_NR='12'", "F:REG_NR=T:12"}, ParseCase{"Leverandor=True", "F:Leverandor=B:1"},
        ParseCase{"KUNDE=TRUE", "F:KUNDE=B:1"}, ParseCase{"UTFORT=false", "F:UTFORT=B:0"},
        ParseCase{"Leverandor=True and Kunde=True", "AND(F:Leverandor=B:1,F:Kunde=B:1)"},
        ParseCase{"DATOSTART>01.01.2011 OR DATOSLUTT>01.01.2011",
                  "OR(F:DATOSTART>D:2011-01-01,F:DATOSLUTT>D:2011-01-01)"},
        ParseCase{"CALFORTJEN=0 OR INITIALER=''OR NR=0", "OR(F:CALFORTJEN=N:0,F:INITIALER=T:,F:NR=N:0)"},
        ParseCase{"Saldo < 0", "F:Saldo<N:0"}, ParseCase{"Saldo >= -12,5", "F:Saldo>=N:-12.5"},
        ParseCase{"DATO >= '01.01.2011' AND DATO <= '31.12.2011'",
                  "AND(F:DATO>=T:01.01.2011,F:DATO<=T:31.12.2011)"},
        ParseCase{"A=1 OR B=2 AND C=3", "OR(F:A=N:1,AND(F:B=N:2,F:C=N:3))"},
        ParseCase{"(A=1 OR B=2) AND NOT C<>3", "AND(OR(F:A=N:1,F:B=N:2),NOT(F:C<>N:3))"},
        ParseCase{"NAVN='O''Brien'", "F:NAVN=T:O'Brien"},
        ParseCase{"PAALAGER<MINIMUM", "F:PAALAGER<F:MINIMUM"},
        ParseCase{"[E-mail]='a@b.no' and \"Høyde\">2", "AND(F:E-mail=T:a@b.no,F:Høyde>N:2)"},
        ParseCase{"SISTUT=5.3.2011", "F:SISTUT=D:2011-03-05"}, ParseCase{"0<PAALAGER", "N:0<F:PAALAGER"}));

TEST(FilterParser, EmptyTextMeansNoCondition)
{
    EXPECT_FALSE(FilterParser::parse(QString()));
    EXPECT_FALSE(FilterParser::parse(QStringLiteral("   ")));
}

class FilterErrors : public ::testing::TestWithParam<const char*>
{
};

TEST_P(FilterErrors, AreReportedInNorwegian)
{
    // Goes through the builder because some of the texts are well formed and fail only on meaning:
    // UKJENT=1 parses, but the definition has no such field.
    const SqlBuilder builder(Dialect::Sqlite, def());
    try {
        builder.filter(QString::fromUtf8(GetParam()));
        FAIL() << "accepted: " << GetParam();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Filter);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Feil i filteret"))) << e.message().toStdString();
    }
}

// Broken syntax stands beside texts refused for their content: 'tolv' is no number for REG_NR,
// 32.13.2011 is no date, 1=1 names no field, and in INITIALER=x the unquoted x is read as a field
// name rather than as text.
INSTANTIATE_TEST_SUITE_P(Malformed, FilterErrors,
                         ::testing::Values("REG_NR=", "REG_NR", "=5", "REG_NR=5 AND", "(REG_NR=5",
                                           "REG_NR=5)", "INITIALER='abc", "UKJENT=1", "REG_NR='tolv'",
                                           "AVLEST='kanskje'", "DATO='i går'", "DATO=32.13.2011", "KODE='!'",
                                           "1=1", "REG_NR=5; DROP TABLE TIMER", "INITIALER='a' -- kommentar",
                                           "INITIALER='x' OR 1=1", "INITIALER=x", "REG_NR=5 OR", "NOT",
                                           "REG_NR==5", "INITIALER='a'/*", "DATO=REG_NR", "[E-mail=2",
                                           "REG_NR IS", "REG_NR IS NULL", "REG_NR IS NOT 0", "'a' IS EMPTY",
                                           "UKJENT IS EMPTY"));

TEST(FilterParser, UnknownFieldNamesTheField)
{
    const SqlBuilder builder(Dialect::Sqlite, def());
    try {
        builder.filter(QStringLiteral("PROSJEKTNR=12"));
        FAIL();
    } catch (const TableError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("«PROSJEKTNR» finnes ikke")))
            << e.message().toStdString();
    }
}

// Whatever a value holds, it travels as a bound value: the SQL itself has no literal text in it.
TEST(FilterParser, ValuesNeverBecomeSql)
{
    const SqlBuilder builder(Dialect::Postgres, def());
    const QStringList hostile = {
        QStringLiteral("INITIALER='x''; DROP TABLE \"TIMER\"; --'"),
        QStringLiteral("INITIALER='SELECT * FROM pg_user' OR [E-mail]='/* */'"),
        QStringLiteral("INITIALER='\" OR \"\"=\"' AND REG_NR='12'"),
        QStringLiteral("initialer='a'' OR ''1''=''1'"),
    };
    for (const QString& text : hostile) {
        const SqlCondition c = builder.filter(text);
        // The strictest of the checks: without a quote character the SQL cannot hold a string
        // literal at all.
        EXPECT_FALSE(c.sql.contains(u'\'')) << c.sql.toStdString();
        EXPECT_FALSE(c.sql.contains(QStringLiteral("DROP"), Qt::CaseInsensitive));
        EXPECT_FALSE(c.sql.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive));
        // Guards against passing merely because the value was dropped.
        EXPECT_FALSE(c.params.isEmpty());
    }
    const SqlCondition c = builder.filter(QStringLiteral("INITIALER='x''; DROP TABLE \"TIMER\"; --'"));
    // The doubled quote has become one and the rest is bound exactly as typed.
    EXPECT_EQ(c.params.value(0).toString(), QStringLiteral("x'; DROP TABLE \"TIMER\"; --"));
}

// The field decides the type of the bound value, not the way the literal is written: '12' against
// REG_NR is bound as a number, and a bare 12 against INITIALER as text. For SQLite a date is bound
// as text with midnight filled in, whether it was quoted or not.
TEST(FilterParser, LiteralsTakeTheFieldsType)
{
    const SqlBuilder builder(Dialect::Sqlite, def());
    EXPECT_EQ(builder.filter(QStringLiteral("REG_NR='12'")).params.value(0).toDouble(), 12.0);
    EXPECT_EQ(builder.filter(QStringLiteral("REG_NR=12")).params.value(0).toDouble(), 12.0);
    EXPECT_EQ(builder.filter(QStringLiteral("INITIALER=12")).params.value(0).toString(),
              QStringLiteral("12"));
    EXPECT_EQ(builder.filter(QStringLiteral("avlest=TRUE")).params.value(0).toBool(), true);
    EXPECT_EQ(builder.filter(QStringLiteral("DATO='05.03.2011'")).params.value(0).toString(),
              QStringLiteral("2011-03-05 00:00:00.000"));
    EXPECT_EQ(builder.filter(QStringLiteral("DATO=05.03.2011")).params.value(0).toString(),
              QStringLiteral("2011-03-05 00:00:00.000"));
}

TEST(FilterParser, ErrorTellsWhere)
{
    try {
        FilterParser::parse(QStringLiteral("NR=1 AND ; x"));
        FAIL();
    } catch (const TableError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ugyldig tegn «;»"))) << e.message().toStdString();
        // Positions count from 1 and include spaces: NR=1 takes 1 to 4, AND takes 6 to 8, and the
        // semicolon is at 10.
        EXPECT_TRUE(e.message().contains(QStringLiteral("ved tegn 10"))) << e.message().toStdString();
    }
}

// The deepest nesting of parentheses in built SQL.
int sqlDepth(const QString& sql)
{
    int depth = 0;
    int deepest = 0;
    for (const QChar c : sql) {
        // Parentheses are counted as plain characters, which holds because values are bound and so
        // cannot add any of their own.
        if (c == u'(')
            deepest = std::max(deepest, ++depth);
        else if (c == u')')
            --depth;
    }
    return deepest;
}

// Gives the message of a refused filter, or an empty string when the filter was accepted, so
// callers test for emptiness to mean success. An exception of another type passes through and
// fails the test.
QString filterMessage(const QString& text)
{
    const SqlBuilder builder(Dialect::Sqlite, def());
    try {
        builder.filter(text);
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Filter);
        return e.message();
    }
    return QString();
}

TEST(FilterParser, NestingDeeperThanTheLimitIsRefusedWithoutExhaustingTheStack)
{
    const int limit = FilterParser::kMaxDepth;
    // Exactly at the limit is still accepted, for parentheses and for NOT alike.
    const QString at = QString(limit, u'(') + QStringLiteral("REG_NR=1") + QString(limit, u')');
    EXPECT_TRUE(FilterParser::parse(at));
    const QString notAt = QStringLiteral("NOT ").repeated(limit) + QStringLiteral("REG_NR=1");
    EXPECT_TRUE(FilterParser::parse(notAt));
    // The first two are one level too deep; the last two are never closed either, yet the depth
    // must be what is reported, so parsing has to stop there.
    const QStringList tooDeep = {
        QString(limit + 1, u'(') + QStringLiteral("REG_NR=1") + QString(limit + 1, u')'),
        QStringLiteral("NOT ").repeated(limit + 1) + QStringLiteral("REG_NR=1"),
        QString(100000, u'('), // far past the depth that used to overflow the stack
        QStringLiteral("NOT (").repeated(50000),
    };
    for (const QString& text : tooDeep) {
        const QString message = filterMessage(text);
        // The inputs follow kMaxDepth but this number is written out, so changing the limit means
        // changing this text too.
        EXPECT_TRUE(message.contains(QStringLiteral("mer enn 200 nivåer av parenteser og NOT")))
            << message.left(200).toStdString();
    }
}

TEST(FilterParser, LongChainsBecomeShallowSql)
{
    const SqlBuilder builder(Dialect::Sqlite, def());
    for (const char* op : {" OR ", " AND "}) {
        QStringList terms;
        for (int i = 0; i < 20000; ++i)
            terms << QStringLiteral("REG_NR=%1").arg(i);
        const SqlCondition c = builder.filter(terms.join(QString::fromLatin1(op)));
        // Must hold before front and back are used, as neither may be called on an empty list.
        ASSERT_EQ(c.params.size(), 20000);
        EXPECT_EQ(c.params.front().toDouble(), 0.0);
        EXPECT_EQ(c.params.back().toDouble(), 19999.0); // values stay in the order of the text
        // A fixed bound for 20000 terms: the depth must not grow with the length of the chain.
        EXPECT_LE(sqlDepth(c.sql), 6);
    }
    // Nested NOTs cancel and redundant parentheses vanish, so neither adds to the SQL.
    const QString notDeep =
        QStringLiteral("NOT (").repeated(100) + QStringLiteral("REG_NR=1") + QString(100, u')');
    // An even number of NOTs leaves the plain comparison. 100 NOTs and 100 parentheses are 200
    // levels together, no deeper than the parser accepts.
    EXPECT_LE(sqlDepth(builder.filter(notDeep).sql), 3);
}

TEST(FilterParser, AlternationTheDatabaseCannotReadGetsAFilterMessage)
{
    // Each round wraps the previous text with the other operator: REG_NR=1 OR (REG_NR=0), then
    // REG_NR=2 AND (REG_NR=1 OR (REG_NR=0)). No level can merge with its neighbour, and 99
    // parentheses stay below the parser's own limit, so a different message is expected.
    QString text = QStringLiteral("REG_NR=0");
    for (int i = 1; i < 100; ++i)
        text = QStringLiteral("REG_NR=%1 %2 (%3)")
                   .arg(i)
                   .arg(i % 2 ? QStringLiteral("OR") : QStringLiteral("AND"), text);
    EXPECT_TRUE(filterMessage(text).contains(QStringLiteral("for mange nivåer av AND og OR")));
}

TEST(FilterParser, ValuesTheFieldCannotHoldGetAFilterMessage)
{
    const struct
    {
        const char* text;
        // A fragment the message must contain; empty means the filter must be accepted.
        const char* part;
    } cases[] = {
        {"Høyde=3000000000", "3000000000 er utenfor området til feltet «Høyde»"},
        {"Høyde>=-2147483649", "er utenfor området til feltet «Høyde»"},
        {"Høyde=1e5", "uventet «e5»"},
        {"REG_NR=1", ""},
        {"Høyde<2147483647", ""},
        {"Høyde<2147483647.5", ""}, // a fraction is compared as a number, whatever its size
    };
    for (const auto& c : cases) {
        const QString message = filterMessage(QString::fromUtf8(c.text));
        if (*c.part)
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.part)))
                << c.text << ": " << message.toStdString();
        else
            EXPECT_TRUE(message.isEmpty()) << c.text << ": " << message.toStdString();
    }
    // Built with QChar(0) because a plain C string, as in the cases above, would end at the NUL.
    const QString nul = QStringLiteral("INITIALER='a") + QChar(0) + QStringLiteral("b'");
    const QString message = filterMessage(nul);
    EXPECT_TRUE(message.contains(QStringLiteral("kan ikke inneholde tegnet NUL"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QChar(0)));
    // Outside quotes the same character is a syntax error, reported by its code point.
    EXPECT_TRUE(filterMessage(QStringLiteral("REG_NR=1 ") + QChar(0))
                    .contains(QStringLiteral("ugyldig tegn U+0000")));
}

} // namespace
