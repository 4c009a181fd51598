/*
 * Writes records of extreme and empty values through one table and reads them back through a
 * second table object on the same session. NR holds each record's position in the list of expected
 * rows, which ties what is read to what was written. The reader goes through a filter that lets
 * all the records pass, so the filtered path is tested without losing any.
 */
#include "backendfixture.h"

#include <limits>

using namespace tav::table;
using tav::test::BackendTest;
using tav::test::fieldDef;

namespace {

// One field for each kind of value under test, with NR as the record's number.
TableDef valuesDef()
{
    TableDef def;
    def.name = QStringLiteral("VERDIER");
    def.fields = {fieldDef(QStringLiteral("NR"), FieldType::Int32),
                  fieldDef(QStringLiteral("TALL"), FieldType::Float),
                  fieldDef(QStringLiteral("LITE"), FieldType::Int16),
                  fieldDef(QStringLiteral("ORD"), FieldType::Word),
                  fieldDef(QStringLiteral("JA"), FieldType::Boolean),
                  fieldDef(QStringLiteral("TEKST"), FieldType::Text, 20),
                  fieldDef(QStringLiteral("NOTAT"), FieldType::Memo),
                  fieldDef(QStringLiteral("DATO"), FieldType::DateTime)};
    return def;
}

class CellValuesTest : public BackendTest
{
};

struct Values
{
    double number;
    int small;
    int word;
    bool yes;
    QString text;
    QString memo;
    QDateTime date;
};

// Records read in pages of a filtered view (the server's result held whole) give every value exactly as
// written: the last bits of doubles, the ends of the integer ranges, letters beyond ASCII, empty values.
TEST_P(CellValuesTest, CellsOfEveryCommonKindReadBackExactly)
{
    // The doubles include the smallest positive one, 5e-324, and the largest, and
    // 123456789.123456789 has more digits than a double keeps, so the nearest double is what must
    // return. The first date carries 125 milliseconds, and a QTime() beside a valid date means
    // midnight.
    const std::vector<Values> rows{
        {0.1, -32768, 0, true, QStringLiteral("æøå ÆØÅ"), QStringLiteral("linje 1\nlinje 2"),
         QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 125))},
        {1e16, 32767, 65535, false, QStringLiteral(" mellomrom "), QString(), QDateTime()},
        {-1e16, 0, 1, true, QString(), QStringLiteral("€"), QDateTime(QDate(1999, 12, 31), QTime())},
        {5e-324, 1, 2, false, QStringLiteral("x"), QStringLiteral("y"), QDateTime()},
        {std::numeric_limits<double>::max(), -1, 3, true, QStringLiteral("a'b\"c"), QString(), QDateTime()},
        {-0.0, 2, 4, false, QStringLiteral("0.5"), QString(), QDateTime()},
        {123456789.123456789, 3, 5, true, QStringLiteral("t"), QString(), QDateTime()},
    };
    auto t = makeTable(valuesDef());
    t->open();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Values& v = rows[i];
        t->append();
        t->setValue(QStringLiteral("NR"), int(i));
        t->setValue(QStringLiteral("TALL"), v.number);
        t->setValue(QStringLiteral("LITE"), v.small);
        t->setValue(QStringLiteral("ORD"), v.word);
        t->setValue(QStringLiteral("JA"), v.yes);
        t->setValue(QStringLiteral("TEKST"), v.text);
        t->setValue(QStringLiteral("NOTAT"), v.memo);
        t->setValue(QStringLiteral("DATO"), v.date);
        t->post();
    }
    // Only NR is set here, so the other fields test what a value never given reads as.
    t->append(); // a record of empty values
    t->setValue(QStringLiteral("NR"), 99);
    t->post();

    auto read = makeTable(valuesDef());
    read->open();
    // NR runs from 0 to 6 and then 99, so every record passes.
    read->setFilter(QStringLiteral("NR<1000"));
    read->setFiltered(true);
    read->first();
    // No index is chosen, so the loop counts on getting the records in the order they were
    // appended.
    for (size_t i = 0; i < rows.size(); ++i, read->next()) {
        SCOPED_TRACE(i);
        const Values& v = rows[i];
        // Stops the test on a wrong record, since the checks below would compare it with another
        // record's values.
        ASSERT_EQ(read->field(QStringLiteral("NR")).asInteger(), int(i));
        const QVariant number = read->field(QStringLiteral("TALL")).value();
        EXPECT_EQ(number.typeId(), QMetaType::Double);
        // Compared without tolerance, though -0.0 equals 0.0 here, so the sign of a zero is not
        // tested.
        EXPECT_EQ(number.toDouble(), v.number);
        EXPECT_EQ(read->field(QStringLiteral("LITE")).value(), QVariant(v.small));
        EXPECT_EQ(read->field(QStringLiteral("ORD")).value(), QVariant(v.word));
        EXPECT_EQ(read->field(QStringLiteral("JA")).value(), QVariant(v.yes));
        // A null and an empty QString compare equal, so this line accepts either for an empty
        // text.
        EXPECT_EQ(read->field(QStringLiteral("TEKST")).value().toString(), v.text);
        EXPECT_EQ(read->field(QStringLiteral("NOTAT")).value().toString(), v.memo);
        EXPECT_EQ(read->field(QStringLiteral("DATO")).value().toDateTime(), v.date);
    }
    // The loop's last next() has moved to the eighth record, the one with only NR set.
    ASSERT_EQ(read->field(QStringLiteral("NR")).asInteger(), 99);
    // A field never set must read as null, not as 0, false or an empty text.
    for (const char* name : {"TALL", "LITE", "ORD", "JA", "TEKST", "NOTAT", "DATO"})
        EXPECT_TRUE(read->field(QString::fromLatin1(name)).value().isNull()) << name;
}

TAV_BACKEND_TESTS(CellValuesTest);

} // namespace
