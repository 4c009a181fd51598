/*
 * Checks that the catalogue's table definitions work against a real database, on SQLite and on
 * PostgreSQL. The first test writes one record to each table through one session and reads it back
 * through another. sampleValue() supplies both the written and the expected value, and stored()
 * leaves out the fields that are not written. The second test opens the tables through TDataFiler
 * and compares indexes, current order, master links and read-only state with the specs.
 */
#include "data/catalogue/tablecatalogue.h"
#include "data/datafiler.h"
#include "data/module/datafixture.h"

using namespace tav;
using tav::test::Backend;
using tav::test::DataTest;

namespace {

// A value of the field's type that uses its whole size, so a short or wrongly typed column shows.
QVariant sampleValue(const table::Field& f)
{
    switch (f.type()) {
    case table::FieldType::Text:
        // The pattern is 40 characters, so eight repeats give 320, and left() cuts that to exactly
        // the field size. A size above 320 would leave the column only partly filled.
        return QString(u"æøå-abcdefghijklmnopqrstuvwxyz0123456789"_s).repeated(8).left(f.size());
    case table::FieldType::Float:
        return 1234567.25;
    case table::FieldType::Int16:
        return -32000;
    case table::FieldType::Int32:
        return 2000000000;
    case table::FieldType::Word:
        // 65000 does not fit a signed 16-bit column, which ends at 32767, so a Word stored as
        // Int16 shows.
        return 65000;
    case table::FieldType::Boolean:
        return true;
    case table::FieldType::DateTime:
        return QDateTime(QDate(2011, 1, 30), QTime(13, 45, 10));
    case table::FieldType::Memo:
        return u"notat\nlinje to 'sitat' ; -- "_s.repeated(200);
    case table::FieldType::Picture:
        // The explicit length of 12 keeps the bytes from the embedded zero onwards; without it the
        // array would end there.
        return QByteArray("\x89PNG\r\n\x1a\n\0\1\2\3", 12);
    case table::FieldType::AutoInc:
    case table::FieldType::Calculated:
        break;
    }
    return {};
}

bool stored(const table::Field& f)
{
    return f.type() != table::FieldType::AutoInc && f.type() != table::FieldType::Calculated;
}

} // namespace

class CatalogueOpenTest : public DataTest
{
};

// Every table opens in a fresh database, and every field keeps a full-size value of its type across
// sessions: the stored columns are all there with the right types and sizes.
TEST_P(CatalogueOpenTest, EveryTableStoresEveryField)
{
    for (const auto& spec : catalogue::allTableSpecs()) {
        SCOPED_TRACE(spec.def.name.toStdString());
        table::Table t;
        t.setSession(session.get());
        t.setDatabaseName(u"Tavlorinken"_s);
        t.setDefinition(spec.def);
        ASSERT_NO_THROW(t.open());
        ASSERT_EQ(t.fieldCount(), int(spec.def.fields.size()));
        ASSERT_TRUE(t.append());
        for (int i = 0; i < t.fieldCount(); ++i) {
            if (stored(t.field(i)))
                t.field(i).setValue(sampleValue(t.field(i)));
        }
        ASSERT_NO_THROW(t.post());
        t.close();
    }

    // The second session has its own connection, so the values read below come from the database
    // and not from the first session's tables.
    auto other = newSession();
    for (const auto& spec : catalogue::allTableSpecs()) {
        SCOPED_TRACE(spec.def.name.toStdString());
        table::Table t;
        t.setSession(other.get());
        t.setDatabaseName(u"Tavlorinken"_s);
        t.setDefinition(spec.def);
        ASSERT_NO_THROW(t.open());
        ASSERT_EQ(t.recordCount(), 1);
        for (int i = 0; i < t.fieldCount(); ++i) {
            const table::Field& f = t.field(i);
            if (!stored(f))
                continue;
            SCOPED_TRACE(f.name().toStdString());
            const QVariant expected = sampleValue(f);
            switch (f.type()) {
            case table::FieldType::DateTime:
                EXPECT_EQ(f.asDateTime(), expected.toDateTime());
                break;
            case table::FieldType::Float:
                EXPECT_DOUBLE_EQ(f.asFloat(), expected.toDouble());
                break;
            case table::FieldType::Picture:
                EXPECT_EQ(f.asBytes(), expected.toByteArray());
                break;
            case table::FieldType::Boolean:
                EXPECT_TRUE(f.asBoolean());
                break;
            default:
                // Text, Memo and the integer types are compared by their text form.
                EXPECT_EQ(f.asString(), expected.toString());
            }
        }
        // The loop above skips AutoInc fields, so the number the record was given is checked here.
        if (spec.def.fields.front().type == table::FieldType::AutoInc) {
            EXPECT_GT(t.field(0).asInteger(), 0);
        }
    }
}

// The data module opens every group with its indexes and links in place.
TEST_P(CatalogueOpenTest, ModuleOpensEveryTableWithItsIndexAndLink)
{
    openEveryGroup();
    TDataFiler module(*session);
    module.openAllTables();
    ASSERT_EQ(module.tables().size(), 31u);
    for (table::Table* t : module.tables()) {
        SCOPED_TRACE(t->tableName().toStdString());
        EXPECT_TRUE(t->isOpen());
        const auto spec = catalogue::tableSpec(t->tableName());
        for (const auto& index : spec->def.indexes)
            EXPECT_TRUE(t->hasIndex(index.name)) << index.name.toStdString();
        EXPECT_EQ(t->indexName(), spec->def.defaultIndex);
        // The link must point to the module's own table object, not just to a table of the same
        // name.
        if (spec->master.isSet()) {
            EXPECT_EQ(t->master(), module.table(spec->master.masterTable));
        }
    }
    EXPECT_TRUE(module.PersonTable.isReadOnly());
    EXPECT_FALSE(module.TidTable.isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Backends, CatalogueOpenTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         tav::test::backendName);
