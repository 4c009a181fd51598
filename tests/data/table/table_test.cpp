/*
 * Exercises a single table through its whole life: creating and altering the stored table, moving
 * the cursor, editing with events and checks, indexes, ranges, searches, master and detail links,
 * sums, transactions and display texts. A test builds its tables from a TableDef with makeTable,
 * opens them, fills them mostly with addHours and reads the order back with walk. Where the stored
 * result matters, it refreshes or opens a second table, so that values are not taken from the copy
 * just edited. The cursor is shared state within a table: walk, searches and posts move it, so the
 * order of the checks matters.
 */
#include "backendfixture.h"

#include "data/table/abort.h"
#include "data/table/connection.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"

#include <QDateTime>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace tav::table;
using tav::test::BackendTest;

namespace {

// Takes day, month, year in the Norwegian order, while QDate wants the year first. The time is
// midnight, local time.
QDateTime day(int d, int m, int y)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Appends and posts one record, leaving the cursor on it when the view takes it in. With no text
// given, TEKST is set to a null string.
void addHours(Table& t, const QDateTime& date, const QString& initials, double project, double part,
              const QString& text = QString(), double hours = 1)
{
    // An ASSERT in a helper returns from the helper only: the calling test goes on, and its later
    // checks run with the record missing.
    ASSERT_TRUE(t.append());
    t.setValue(QStringLiteral("DATO"), date);
    t.setValue(QStringLiteral("INITIALER"), initials);
    t.setValue(QStringLiteral("PROSJEKTNR"), project);
    t.setValue(QStringLiteral("SYSTEMNR"), part);
    t.setValue(QStringLiteral("TEKST"), text);
    t.setValue(QStringLiteral("TIMER"), hours);
    ASSERT_TRUE(t.post());
}

// Reads one field of every record in the current order, within filter and range. It moves the
// cursor and leaves it at the end, so a test that needs a certain record must go to it again.
QStringList walk(Table& t, const QString& field = QStringLiteral("TEKST"))
{
    QStringList seen;
    t.first();
    while (!t.eof()) {
        seen << t.field(field).asString();
        t.next();
    }
    return seen;
}

class TableTest : public BackendTest
{
};

// Opening with a definition wider than the stored table alters that table. Names are matched
// without regard to case, as "navn" and "e-MAIL" show.
TEST_P(TableTest, CreatesTableThenWidensItKeepingData)
{
    TableDef def;
    def.name = QStringLiteral("Kontakt");
    def.fields.push_back(tav::test::fieldDef(QStringLiteral("Navn"), FieldType::Text, 5));
    def.fields.push_back(tav::test::fieldDef(QStringLiteral("E-mail"), FieldType::Text, 30));
    {
        auto t = makeTable(def);
        t->open();
        ASSERT_TRUE(t->append());
        t->setValue(QStringLiteral("navn"), QStringLiteral("Kristoffersen")); // cut to the field's size
        t->setValue(QStringLiteral("e-MAIL"), QStringLiteral("k@firma.no"));
        ASSERT_TRUE(t->post());
        // Five characters fit, so "Kristoffersen" is already cut to "Krist" in the record held,
        // before anything is read back.
        EXPECT_EQ(t->field(QStringLiteral("Navn")).asString(), QStringLiteral("Krist"));
        t->close();
    }
    // The text grows from 5 to 20 characters and two fields are added behind the old ones. The
    // next open has to bring the stored table up to this definition.
    def.fields[0].size = 20;
    def.fields.push_back(tav::test::fieldDef(QStringLiteral("Høyde"), FieldType::Int32));
    def.fields.push_back(tav::test::fieldDef(QStringLiteral("Født"), FieldType::DateTime));
    auto t = makeTable(def);
    t->open();
    ASSERT_EQ(t->recordCount(), 1);
    t->first();
    // Widening does not bring back what was cut before: the stored text is still "Krist", and the
    // new fields are null in the old record.
    EXPECT_EQ(t->field(QStringLiteral("Navn")).asString(), QStringLiteral("Krist"));
    EXPECT_EQ(t->field(QStringLiteral("E-mail")).asString(), QStringLiteral("k@firma.no"));
    EXPECT_TRUE(t->field(QStringLiteral("Høyde")).isNull());
    t->edit();
    t->setValue(QStringLiteral("Navn"), QStringLiteral("Kristoffersen"));
    t->setValue(QStringLiteral("Høyde"), 182);
    t->setValue(QStringLiteral("Født"), day(1, 2, 1970));
    ASSERT_TRUE(t->post());
    t->refresh();
    EXPECT_EQ(t->field(QStringLiteral("Navn")).asString(), QStringLiteral("Kristoffersen"));
    EXPECT_EQ(t->field(QStringLiteral("Høyde")).asInteger(), 182);
    EXPECT_EQ(t->field(QStringLiteral("Født")).asDateTime(), day(1, 2, 1970));
}

TEST_P(TableTest, UnknownAliasFails)
{
    auto t = makeTable(tav::test::hoursDef());
    t->setDatabaseName(QStringLiteral("Finnes_ikke"));
    try {
        t->open();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NoAlias);
        EXPECT_EQ(e.message(), QStringLiteral("Databasen «Finnes_ikke» finnes ikke"));
    }
    // The fixture has already registered this alias in other letter case. Adding it a second time
    // must not make a second entry, and the list keeps the first spelling.
    EXPECT_TRUE(session().isAlias(QStringLiteral("TAVLORINKEN")));
    session().addAlias(QStringLiteral("tavlorinken"), QStringLiteral("/ikke/her"));
    EXPECT_EQ(session().aliasNames(), QStringList{QStringLiteral("Tavlorinken")});
}

TEST_P(TableTest, NavigatesAndKeepsBookmarks)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    EXPECT_TRUE(t->isEmpty());
    // An empty view is at its beginning and its end at once, so loops running until eof() do
    // nothing.
    EXPECT_TRUE(t->bof());
    EXPECT_TRUE(t->eof());
    for (int i = 1; i <= 5; ++i)
        addHours(*t, day(i, 1, 2011), QStringLiteral("KL"), 1, 0, QStringLiteral("r%1").arg(i));
    EXPECT_EQ(t->recordCount(), 5);
    EXPECT_EQ(walk(*t), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
    t->first();
    EXPECT_TRUE(t->bof());
    t->prior();
    EXPECT_TRUE(t->bof());
    // moveBy returns the steps really taken. From r1 two steps reach r3; from r3 a wish for ten
    // gives 2, since only r4 and r5 remain.
    EXPECT_EQ(t->moveBy(2), 2);
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r3"));
    const Bookmark mark = t->bookmark();
    EXPECT_EQ(t->moveBy(10), 2);
    // Running past the end sets eof() but leaves the cursor on the last record, so its fields can
    // still be read.
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r5"));
    t->setIndexName(QStringLiteral("DATO"));
    // The bookmark was taken under another order. It must find the record itself and not the row
    // number it had.
    ASSERT_TRUE(t->gotoBookmark(mark));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r3"));
    // last() sets eof() at once, unlike a next() that merely arrives at the last record. prior()
    // clears it again and stands on r4, row 3 counted from 0.
    t->last();
    EXPECT_TRUE(t->eof());
    t->prior();
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r4"));
    EXPECT_FALSE(t->eof());
    EXPECT_EQ(t->currentRow(), 3);
}

// With no control bound, first() on a view to be read anew stands on its first record without reading
// it there and then: whatever is asked next sees the view as it is now.
TEST_P(TableTest, FirstWithControlsDetachedSeesTheViewAsItIsNow)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    t->setIndexName(QStringLiteral("DATO"));
    for (int i = 2; i <= 4; ++i)
        addHours(*t, day(i, 1, 2011), QStringLiteral("KL"), 1, 0, QStringLiteral("r%1").arg(i));
    // The four calls that follow must run with controls off, so that first() meets a view that has
    // not been read since the new record was posted.
    t->disableControls();
    t->last();
    addHours(*t, day(1, 1, 2011), QStringLiteral("OB"), 1, 0, QStringLiteral("r1")); // first in the order
    // From here each question has to answer for the new view: r1, dated before the others, is row
    // 0 although it was posted last.
    t->first();
    EXPECT_TRUE(t->bof());
    EXPECT_FALSE(t->eof());
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r1"));
    EXPECT_EQ(t->currentRow(), 0);
    t->next();
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r2"));
    EXPECT_EQ(walk(*t), (QStringList{"r1", "r2", "r3", "r4"}));

    t->setFilter(QStringLiteral("INITIALER='XX'"));
    t->setFiltered(true);
    // No record matches the filter. first() must not pretend to stand on a record: both ends are
    // reported and the row is -1.
    t->first();
    EXPECT_TRUE(t->bof());
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->currentRow(), -1);
    t->enableControls();
}

// A long view is opened on its first records only; going past them reads the rest without losing the place.
TEST_P(TableTest, LongViewWalksEveryRecordOnceWhileAnotherProgramAdds)
{
    constexpr int kRecords = 2300; // more than the records read on opening
    {
        auto fill = makeTable(tav::test::hoursDef());
        fill->open();
        // The records are inserted by SQL in one transaction, past the table's events and checks,
        // which keeps filling 2300 rows quick. The date text is written in the stored form.
        Connection& conn = fill->connection();
        const QString sql = QStringLiteral("INSERT INTO %1 (\"DATO\", \"TEKST\") VALUES (?, ?)")
                                .arg(conn.qualified(fill->tableName()));
        Transaction transaction(*fill);
        // One day per record makes the DATO order the same as the number in the text: r0, r1, r2
        // and so on.
        for (int i = 0; i < kRecords; ++i)
            conn.run(sql, {day(1, 1, 2011).addDays(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                           QStringLiteral("r%1").arg(i)});
        transaction.commit();
    }
    auto t = makeTable(tav::test::hoursDef());
    t->setIndexName(QStringLiteral("DATO"));
    t->open();
    t->first();
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r0"));
    EXPECT_EQ(t->moveBy(2), 2);
    EXPECT_EQ(t->currentRow(), 2);

    std::unique_ptr<Session> other = newSession();
    auto elsewhere = makeTable(tav::test::hoursDef(), other.get());
    elsewhere->open();
    // Dated 2000, this record sorts before all the others and pushes each of them one row down,
    // while t has so far gone no further than r2.
    addHours(*elsewhere, day(1, 1, 2000), QStringLiteral("KL"), 1, 0, QStringLiteral("tidligst"));

    QStringList expected;
    // The walk starts at r2, where the cursor stands. A rest fetched by row number alone would
    // give one record twice after the shift; the list allows neither a repeat nor a gap.
    for (int i = 2; i < kRecords; ++i)
        expected << QStringLiteral("r%1").arg(i);
    QStringList seen;
    while (!t->eof()) {
        seen << t->field(QStringLiteral("TEKST")).asString();
        t->next();
    }
    EXPECT_EQ(seen, expected);
    // The full view holds 2300 records and the new one, 2301. The last, r2299, is therefore row
    // 2300 counted from 0.
    EXPECT_EQ(t->recordCount(), kRecords + 1);
    EXPECT_EQ(t->currentRow(), kRecords);

    auto again = makeTable(tav::test::hoursDef());
    again->setIndexName(QStringLiteral("DATO"));
    again->open();
    // Jumps straight past the first records read. Row 0 is the early record and r0 is row 1, so
    // row 2100 holds r2099.
    ASSERT_TRUE(again->moveTo(2100));
    EXPECT_EQ(again->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r2099"));
    again->first();
    again->last();
    EXPECT_EQ(again->field(QStringLiteral("TEKST")).asString(), QStringLiteral("r%1").arg(kRecords - 1));
    EXPECT_EQ(again->count(), kRecords + 1);
}

TEST_P(TableTest, EditsWithStatesDefaultsAndChecks)
{
    TableDef def = tav::test::hoursDef();
    // Field 1 is INITIALER. The default fills it when a record is begun; the demand for a value is
    // checked at post.
    def.fields[1].defaultValue = QStringLiteral("XX");
    def.fields[1].required = true;
    auto t = makeTable(def);
    t->open();
    EXPECT_EQ(t->state(), TableState::Browse);
    // Values can be set in Insert or Edit only; in Browse there is no record being changed, and
    // the call throws.
    EXPECT_THROW(t->setValue(QStringLiteral("TEKST"), QStringLiteral("x")), TableError);
    ASSERT_TRUE(t->insert());
    EXPECT_EQ(t->state(), TableState::Insert);
    EXPECT_EQ(t->field(QStringLiteral("INITIALER")).asString(), QStringLiteral("XX"));
    // Takes the default away again, so the post meets an empty required field. It throws and stays
    // in Insert, which lets the lines below mend the same record.
    t->setValue(QStringLiteral("INITIALER"), QString());
    try {
        t->post();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Required);
        EXPECT_EQ(t->state(), TableState::Insert);
    }
    t->setValue(QStringLiteral("INITIALER"), QStringLiteral("KL"));
    // A number too large for TYPE and a text that is no number are refused as they are set, not
    // first at post. The record keeps its state and can still be posted.
    EXPECT_THROW(t->setValue(QStringLiteral("TYPE"), 70000), TableError);
    EXPECT_THROW(t->setValue(QStringLiteral("TIMER"), QStringLiteral("mange")), TableError);
    // Text is read with a decimal comma, so "7,5" becomes 7.5.
    t->setValue(QStringLiteral("TIMER"), QStringLiteral("7,5"));
    ASSERT_TRUE(t->post());
    EXPECT_EQ(t->state(), TableState::Browse);
    EXPECT_DOUBLE_EQ(t->field(QStringLiteral("TIMER")).asFloat(), 7.5);
    EXPECT_TRUE(t->post()); // browsing: nothing to post

    t->edit();
    t->setValue(QStringLiteral("TEKST"), QStringLiteral("endret"));
    ASSERT_TRUE(t->cancel());
    // TEKST was not given a value before the edit, so cancel brings back the empty text.
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QString());
    // A cancelled new record disappears without being stored, and the count stays at 1.
    ASSERT_TRUE(t->append());
    ASSERT_TRUE(t->cancel());
    EXPECT_EQ(t->recordCount(), 1);

    t->edit();
    t->setValue(QStringLiteral("TEKST"), QStringLiteral("lagret"));
    t->next(); // moving on posts, as a grid does
    EXPECT_EQ(t->state(), TableState::Browse);
    t->refresh();
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("lagret"));
    ASSERT_TRUE(t->remove());
    EXPECT_TRUE(t->isEmpty());
    // With the last record gone there is nothing to delete; that is an error and not a silent
    // false.
    EXPECT_THROW(t->remove(), TableError);
}

// A new record writes the fields it holds: one holding nothing is stored all the same, every field empty,
// and an empty text stays a text.
TEST_P(TableTest, NewRecordsStoreWhatTheyHoldAndNothingElse)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    // Posted without a single value set: the insert must work with no field to write.
    ASSERT_TRUE(t->append());
    ASSERT_TRUE(t->post());
    ASSERT_TRUE(t->append());
    t->setValue(QStringLiteral("TEKST"), QStringLiteral(""));
    // Zero is a value and must come back as not null, unlike the fields left alone.
    t->setValue(QStringLiteral("TIMER"), 0.0);
    ASSERT_TRUE(t->post());
    // Read by a second table, so the nulls seen are those the database holds and not those of the
    // record just typed.
    auto fresh = makeTable(tav::test::hoursDef());
    fresh->open();
    ASSERT_EQ(fresh->recordCount(), 2);
    fresh->first();
    for (int f = 0; f < fresh->fieldCount(); ++f)
        EXPECT_TRUE(fresh->field(f).isNull()) << fresh->field(f).name().toStdString();
    fresh->next();
    EXPECT_FALSE(fresh->field(QStringLiteral("TEKST")).isNull());
    EXPECT_FALSE(fresh->field(QStringLiteral("TIMER")).isNull());
    EXPECT_TRUE(fresh->field(QStringLiteral("INITIALER")).isNull());
}

// Field names are resolved once per spelling; a table given other fields must resolve them anew.
TEST_P(TableTest, FieldNamesFollowADefinitionGivenAnew)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    ASSERT_TRUE(t->append());
    // Other letter case and surrounding spaces are both accepted in a field name, and the values
    // must land in the same fields as with the plain name.
    t->setValue(QStringLiteral("tekst"), QStringLiteral("timeliste"));
    t->setValue(QStringLiteral(" TIMER "), 7.5);
    ASSERT_TRUE(t->post());
    EXPECT_EQ(t->field(QStringLiteral("tekst")).index(), 2);
    EXPECT_EQ(t->field(QStringLiteral(" TIMER ")).asFloat(), 7.5);
    // Closed first, because the definition is about to be exchanged for that of another table.
    t->close();

    TableDef notes;
    notes.name = QStringLiteral("NOTAT");
    notes.fields = {tav::test::fieldDef(QStringLiteral("TEKST"), FieldType::Text, 40),
                    tav::test::fieldDef(QStringLiteral("NR"), FieldType::Float)};
    // TEKST was field 2 and is now field 0 of two. An index remembered from the old definition
    // would point past the end of the new one.
    t->setDefinition(notes);
    t->open();
    // TIMER was resolved before and is now unknown: findField answers with null, field with an
    // exception.
    EXPECT_EQ(t->findField(QStringLiteral(" TIMER ")), nullptr);
    EXPECT_THROW(t->field(QStringLiteral("timer")), TableError);
    ASSERT_TRUE(t->append());
    t->setValue(QStringLiteral("tekst"), QStringLiteral("notat"));
    ASSERT_TRUE(t->post());
    EXPECT_EQ(t->field(QStringLiteral("tekst")).index(), 0);
    EXPECT_EQ(t->field(QStringLiteral("tekst")).asString(), QStringLiteral("notat"));

    auto fresh = makeTable(notes);
    fresh->open();
    fresh->first();
    EXPECT_EQ(fresh->field(QStringLiteral("TEKST")).asString(), QStringLiteral("notat"));
    EXPECT_TRUE(fresh->field(QStringLiteral("NR")).isNull());
}

TEST_P(TableTest, ReadOnlyRefusesWrites)
{
    {
        // The writer goes out of scope before the read-only table is opened, so the record is
        // there from its first read.
        auto w = makeTable(tav::test::hoursDef());
        w->open();
        addHours(*w, day(1, 1, 2011), QStringLiteral("KL"), 1, 0);
    }
    auto t = makeTable(tav::test::hoursDef());
    t->setReadOnly(true);
    t->open();
    EXPECT_EQ(t->recordCount(), 1);
    // The unary plus turns each lambda into a plain function pointer. Lambdas each have a type of
    // their own, and the braced list needs one common type.
    for (auto op : {+[](Table& x) { x.insert(); }, +[](Table& x) { x.edit(); }, +[](Table& x) { x.remove(); },
                    +[](Table& x) { x.emptyTable(); }}) {
        try {
            // All four calls must throw: a refused write is reported, not passed over. The count
            // after the loop shows that nothing was changed.
            op(*t);
            FAIL();
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::ReadOnly);
        }
    }
    EXPECT_EQ(t->recordCount(), 1);
}

// Handlers write their names to a log, which is compared with the expected order. A before-handler
// that throws Abort stops the operation quietly: the call returns false, the after-handlers do not
// run and the state stays as it was.
TEST_P(TableTest, EventsRunInOrderAndBeforeEventsAbort)
{
    auto t = makeTable(tav::test::hoursDef());
    QStringList log;
    // Captured by reference, so the handlers can be switched between letting through and refusing
    // after they have been attached.
    bool refuse = false;
    auto note = [&](const char* name) { return [&log, name](Table&) { log << QString::fromLatin1(name); }; };
    auto before = [&](const char* name) {
        return [&log, &refuse, name](Table&) {
            log << QString::fromLatin1(name);
            if (refuse)
                throw Abort();
        };
    };
    t->afterOpen = note("afterOpen");
    t->afterScroll = note("afterScroll");
    t->beforeInsert = before("beforeInsert");
    // Runs between beforeInsert and afterInsert, with the record already open for setValue. What
    // it sets is stored by the post, as the check for "NY" shows.
    t->onNewRecord = [&](Table& x) {
        log << QStringLiteral("onNewRecord");
        x.setValue(QStringLiteral("INITIALER"), QStringLiteral("NY"));
    };
    t->afterInsert = note("afterInsert");
    t->beforePost = before("beforePost");
    t->afterPost = note("afterPost");
    t->beforeDelete = before("beforeDelete");
    t->afterDelete = note("afterDelete");
    t->beforeCancel = before("beforeCancel");
    t->open();
    EXPECT_EQ(log, (QStringList{"afterOpen", "afterScroll"}));
    log.clear();
    ASSERT_TRUE(t->insert());
    ASSERT_TRUE(t->post());
    EXPECT_EQ(log, (QStringList{"beforeInsert", "onNewRecord", "afterInsert", "afterScroll", "beforePost",
                                "afterPost"}));
    EXPECT_EQ(t->field(QStringLiteral("INITIALER")).asString(), QStringLiteral("NY"));

    refuse = true;
    log.clear();
    // Only beforeDelete is in the log: no afterDelete and no afterScroll, since the record and the
    // cursor are untouched.
    EXPECT_FALSE(t->remove()); // the silent abort of the delete rule
    EXPECT_EQ(log, QStringList{"beforeDelete"});
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_FALSE(t->insert());
    EXPECT_EQ(t->state(), TableState::Browse);
    refuse = false;
    t->edit();
    t->setValue(QStringLiteral("TEKST"), QStringLiteral("halv"));
    refuse = true;
    // A refused post leaves the table in Edit, and a refused cancel does the same, so "halv" is
    // still there to be posted or dropped later.
    EXPECT_FALSE(t->post());
    EXPECT_EQ(t->state(), TableState::Edit);
    EXPECT_FALSE(t->cancel());
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("halv"));
    refuse = false;
    log.clear();
    ASSERT_TRUE(t->cancel());
    ASSERT_TRUE(t->remove());
    // The cancel adds only its own event, while the delete moves the cursor and ends with
    // afterScroll, even though no record is left.
    EXPECT_EQ(log, (QStringList{"beforeCancel", "beforeDelete", "afterDelete", "afterScroll"}));
    EXPECT_TRUE(t->isEmpty());
}

TEST_P(TableTest, RangeAndFindOnCompositeIndex)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    // Pairs of project and part in mixed order. The text joins them, so "2.5" is project 2, part
    // 5, and a walk shows the sorting directly.
    const double rows[][2] = {{3, 1}, {1, 2}, {2, 5}, {2, 1}, {3, 0}, {2, 9}, {4, 1}};
    for (const auto& r : rows)
        addHours(*t, day(1, 1, 2011), QStringLiteral("KL"), r[0], r[1],
                 QStringLiteral("%1.%2").arg(r[0]).arg(r[1]));
    // The name is found in any letter case, and indexName() answers with the spelling of the
    // definition.
    t->setIndexName(QStringLiteral("prosjekt"));
    EXPECT_EQ(t->indexName(), QStringLiteral("PROSJEKT"));
    EXPECT_EQ(walk(*t), (QStringList{"1.2", "2.1", "2.5", "2.9", "3.0", "3.1", "4.1"}));

    // A bound may give only the first fields of the index. End 3 then takes in every part of
    // project 3, so both 3.0 and 3.1 are inside.
    t->setRangeStart({2});
    t->setRangeEnd({3});
    t->applyRange();
    EXPECT_EQ(walk(*t), (QStringList{"2.1", "2.5", "2.9", "3.0", "3.1"}));
    // With both fields given, the bounds are compared as whole keys and are themselves included:
    // 2.1 falls before {2, 5} and 3.1 after {3, 0}.
    t->setRangeStart({2, 5});
    t->setRangeEnd({3, 0});
    t->applyRange();
    EXPECT_EQ(walk(*t), (QStringList{"2.5", "2.9", "3.0"}));
    t->cancelRange();
    EXPECT_EQ(t->recordCount(), 7);

    EXPECT_TRUE(t->findKey({2, 9}));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("2.9"));
    // A key with fewer fields than the index finds the first record that begins with it: of 3.0
    // and 3.1, the former.
    EXPECT_TRUE(t->findKey({3}));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("3.0"));
    // A failed findKey leaves the cursor where it was, on 3.0, so a caller must look at the answer
    // before using the record.
    EXPECT_FALSE(t->findKey({2, 4}));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("3.0")); // unmoved
    // Goes to the first record at or after the key. No 2.6 exists, so it is 2.9; nothing lies
    // after 9, so the last record, 4.1, is taken.
    t->findNearest({2, 6});
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("2.9"));
    t->findNearest({9});
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("4.1"));

    t->addIndex(QStringLiteral("SYNKENDE"), {QStringLiteral("PROSJEKTNR"), QStringLiteral("SYSTEMNR")},
                IndexDescending);
    t->setIndexName(QStringLiteral("SYNKENDE"));
    EXPECT_EQ(walk(*t), (QStringList{"4.1", "3.1", "3.0", "2.9", "2.5", "2.1", "1.2"}));
    // In a descending index the bounds follow the order of the view: the start is the higher key,
    // {3, 0}, and the end the lower, {2, 5}.
    t->setRangeStart({3, 0});
    t->setRangeEnd({2, 5});
    t->applyRange();
    EXPECT_EQ(walk(*t), (QStringList{"3.0", "2.9", "2.5"}));
    // The range was given in the fields of the old index and has no meaning in the new order, so
    // changing the index drops it.
    t->setIndexFields({QStringLiteral("TEKST")});
    EXPECT_FALSE(t->hasRange());
    EXPECT_EQ(t->indexFields(), QStringList{QStringLiteral("TEKST")});
    EXPECT_THROW(t->setIndexName(QStringLiteral("FINNES_IKKE")), TableError);
}

// A case-insensitive index folds only its text parts: a date or number beside a name keeps its own order.
TEST_P(TableTest, CaseInsensitiveIndexOverADateAndAName)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    addHours(*t, day(2, 1, 2011), QStringLiteral("kl"), 1, 0, QStringLiteral("2 kl"));
    addHours(*t, day(1, 1, 2011), QStringLiteral("KM"), 1, 0, QStringLiteral("1 KM"));
    addHours(*t, day(1, 1, 2011), QStringLiteral("ka"), 1, 0, QStringLiteral("1 ka"));
    t->addIndex(QStringLiteral("DATO_INIT"), {QStringLiteral("DATO"), QStringLiteral("INITIALER")},
                IndexCaseInsensitive);
    t->setIndexName(QStringLiteral("DATO_INIT"));
    // "ka" comes before "KM" on the first day because case is folded, and the date decides before
    // the name, so "2 kl" is last.
    EXPECT_EQ(walk(*t), (QStringList{"1 ka", "1 KM", "2 kl"}));
    // The search folds its text in the same way: "km" finds "KM", with the date compared as a
    // date.
    EXPECT_TRUE(t->findKey({day(1, 1, 2011), QStringLiteral("km")}));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("1 KM"));
}

// An older database may hold a doubled key where the program now asks for a unique index: the table
// still opens and sorts by it, the user is told the doubled key, and the index is made unique at the
// first open after the records were mended.
TEST_P(TableTest, UniqueIndexOverADoubledKeyOpensWithAWarningUntilMended)
{
    {
        auto old = makeTable(tav::test::hoursDef());
        old->open();
        // "ka" and "KA" are different texts but the same key once case is folded; "km" stands
        // alone.
        addHours(*old, day(1, 1, 2011), QStringLiteral("ka"), 1, 0, QStringLiteral("første"));
        addHours(*old, day(2, 1, 2011), QStringLiteral("KA"), 1, 0, QStringLiteral("andre"));
        addHours(*old, day(3, 1, 2011), QStringLiteral("km"), 1, 0, QStringLiteral("tredje"));
    }
    TableDef def = tav::test::hoursDef();
    def.indexes.push_back(IndexDef{
        QStringLiteral("EN_INIT"), {QStringLiteral("INITIALER")}, IndexUnique | IndexCaseInsensitive});
    auto t = makeTable(def);
    t->open();
    ASSERT_EQ(t->indexWarnings().size(), 1);
    // The message has to name both the doubled key and the index, so the user can find the records
    // to mend.
    EXPECT_TRUE(t->indexWarnings().constFirst().contains(QStringLiteral("«ka»")))
        << t->indexWarnings().constFirst().toStdString();
    EXPECT_TRUE(t->indexWarnings().constFirst().contains(QStringLiteral("«EN_INIT»")));
    t->setIndexName(QStringLiteral("EN_INIT"));
    // The warning does not cost the order: the index name can still be chosen, and no record is
    // hidden.
    EXPECT_EQ(walk(*t).size(), 3);

    // Opened again with the key still doubled: still told, and the index stays as it is.
    t->close();
    t->open();
    EXPECT_EQ(t->indexWarnings().size(), 1);

    // Removing one of the two records ends the doubling. The open that follows can then make the
    // index unique and has nothing to warn of.
    ASSERT_TRUE(t->locate({QStringLiteral("TEKST")}, {QStringLiteral("andre")}));
    ASSERT_TRUE(t->remove());
    t->close();
    t->open();
    EXPECT_TRUE(t->indexWarnings().isEmpty());
    t->setIndexName(QStringLiteral("EN_INIT"));
    EXPECT_EQ(walk(*t), (QStringList{QStringLiteral("første"), QStringLiteral("tredje")}));
    ASSERT_TRUE(t->append());
    // "Ka" equals the remaining "ka" once folded. The refused post proves that the index is now
    // unique in the database and not merely without a warning.
    t->setValue(QStringLiteral("INITIALER"), QStringLiteral("Ka"));
    EXPECT_THROW(t->post(), TableError);
    // The refused record is still being inserted and is dropped before the table goes away.
    t->cancel();
}

// The index definitions the database holds for a table, as its own SQL text.
QStringList storedIndexDefinitions(Table& t)
{
    Connection& c = t.connection();
    const QString stored = c.storedTableName(t.tableName());
    QStringList found;
    // Collects the first column of each row. SQLite holds no SQL text for the indexes it makes by
    // itself; those come as empty strings and match nothing later.
    const auto keep = [&](const QSqlQuery& q) { found << q.value(0).toString(); };
    if (c.dialect() == Dialect::Postgres)
        c.run(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = ? AND tablename = ?"),
              {c.schema(), stored}, keep);
    else
        c.run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"), {stored},
              keep);
    return found;
}

// A newer program may define an index with more fields under the name an older one stored it by: the
// table's first open makes it again with the new fields, its records kept, and a program that still
// defines the fewer fields leaves the longer index as it is (no index made anew at every other open).
TEST_P(TableTest, AnIndexDefinedWithOtherFieldsIsMadeAgainAtOpen)
{
    {
        auto old = makeTable(tav::test::hoursDef());
        old->open();
        // Two records share project 1 and part 2, and the later date is added first. Only an index
        // that includes DATO puts them right.
        addHours(*old, day(3, 1, 2011), QStringLiteral("ka"), 1, 2, QStringLiteral("1/2 den 3."));
        addHours(*old, day(1, 1, 2011), QStringLiteral("ka"), 1, 2, QStringLiteral("1/2 den 1."));
        addHours(*old, day(2, 1, 2011), QStringLiteral("km"), 1, 1, QStringLiteral("1/1 den 2."));
        addHours(*old, day(1, 1, 2011), QStringLiteral("km"), 0, 5, QStringLiteral("0/5 den 1."));
    }
    TableDef def = tav::test::hoursDef();
    // The same index name gets a third field, as a newer program would define it; the stored index
    // still has two.
    for (IndexDef& index : def.indexes) {
        if (index.name == QStringLiteral("PROSJEKT"))
            index.fields << QStringLiteral("DATO");
    }
    // Counts the definitions that name PROSJEKTNR together with the given field. The quotes belong
    // to the search, so a name that is merely part of a longer one does not count.
    auto countWith = [](const QStringList& definitions, const QString& field) {
        int n = 0;
        for (const QString& sql : definitions)
            n += sql.contains(u"\"PROSJEKTNR\""_s) && sql.contains(u'"' + field + u'"');
        return n;
    };
    auto t = makeTable(def);
    t->open();
    const QStringList definitions = storedIndexDefinitions(*t);
    // Asked with PROSJEKTNR itself, this counts all indexes on that field. Exactly one means the
    // old index was replaced and not left beside the new one.
    EXPECT_EQ(countWith(definitions, QStringLiteral("PROSJEKTNR")), 1)
        << definitions.join(u'\n').toStdString();
    EXPECT_EQ(countWith(definitions, QStringLiteral("DATO")), 1) << definitions.join(u'\n').toStdString();
    t->setIndexName(QStringLiteral("PROSJEKT"));
    const QStringList ordered{QStringLiteral("0/5 den 1."), QStringLiteral("1/1 den 2."),
                              QStringLiteral("1/2 den 1."), QStringLiteral("1/2 den 3.")};
    EXPECT_EQ(walk(*t), ordered);
    t->close();

    // A session of its own and the shorter definition make this the older program, opening after
    // the newer one has changed the index.
    auto olderProgram = newSession();
    auto older = makeTable(tav::test::hoursDef(), olderProgram.get());
    older->open();
    older->setIndexName(QStringLiteral("PROSJEKT"));
    // The older definition has two fields, but the table reports and sorts by the three that are
    // stored.
    EXPECT_EQ(older->indexFields(), (QStringList{QStringLiteral("PROSJEKTNR"), QStringLiteral("SYSTEMNR"),
                                                 QStringLiteral("DATO")}));
    EXPECT_EQ(walk(*older), ordered);
    // Still one index with DATO after the older program's open: it was not cut back to two fields.
    EXPECT_EQ(countWith(storedIndexDefinitions(*older), QStringLiteral("DATO")), 1);
}

// A refused insert is told and leaves the record as typed, its number not taken, for another try.
TEST_P(TableTest, ARefusedInsertKeepsTheRecordAsTyped)
{
    TableDef def = tav::test::hoursDef();
    def.fields.push_back(tav::test::fieldDef(QStringLiteral("NR"), FieldType::AutoInc));
    // The unique index is what makes the database refuse the second "KL" further down.
    def.indexes.push_back(IndexDef{QStringLiteral("EN_INIT"), {QStringLiteral("INITIALER")}, IndexUnique});
    auto t = makeTable(def);
    t->open();
    addHours(*t, day(1, 1, 2011), QStringLiteral("KL"), 1, 0, QStringLiteral("første"));
    EXPECT_EQ(t->field(QStringLiteral("NR")).asInteger(), 1);

    ASSERT_TRUE(t->append());
    t->setValue(QStringLiteral("INITIALER"), QStringLiteral("KL"));
    t->setValue(QStringLiteral("TEKST"), QStringLiteral("andre"));
    EXPECT_THROW(t->post(), TableError);
    EXPECT_EQ(t->state(), TableState::Insert);
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("andre"));
    // The number belongs to a stored record. After the refusal the field is empty again, though
    // the typed text remains.
    EXPECT_TRUE(t->field(QStringLiteral("NR")).isNull());

    t->setValue(QStringLiteral("INITIALER"), QStringLiteral("OB"));
    ASSERT_TRUE(t->post());
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("andre"));
    // The second stored record gets 2 and not 3: the refused try used up no number.
    EXPECT_EQ(t->field(QStringLiteral("NR")).asInteger(), 2);
    auto fresh = makeTable(def);
    fresh->open();
    EXPECT_EQ(walk(*fresh), (QStringList{QStringLiteral("første"), QStringLiteral("andre")}));
}

TEST_P(TableTest, LocateWithOptions)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    addHours(*t, day(1, 1, 2011), QStringLiteral("KL"), 1, 0, QStringLiteral("Montering"));
    addHours(*t, day(2, 1, 2011), QStringLiteral("OB"), 2, 0, QStringLiteral("Service"));
    addHours(*t, day(3, 1, 2011), QStringLiteral("OB"), 3, 0, QStringLiteral("Montasje"));
    // All the fields given must match at once: the first "OB" record has project 2 and is passed
    // over for the one with 3.
    EXPECT_TRUE(
        t->locate({QStringLiteral("INITIALER"), QStringLiteral("prosjektnr")}, {QStringLiteral("OB"), 3}));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("Montasje"));
    // Without options the comparison is exact, so "service" does not find "Service".
    EXPECT_FALSE(t->locate({QStringLiteral("TEKST")}, {QStringLiteral("service")}));
    EXPECT_TRUE(t->locate({QStringLiteral("TEKST")}, {QStringLiteral("service")}, LocateCaseInsensitive));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("Service"));
    // Both "Montering" and "Montasje" begin with "mont". The cursor stood on the second record,
    // yet the first one is found, so the search runs from the start of the view.
    EXPECT_TRUE(t->locate({QStringLiteral("TEKST")}, {QStringLiteral("mont")},
                          LocateCaseInsensitive | LocatePartialKey));
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), QStringLiteral("Montering"));
}

TEST_P(TableTest, DetailFollowsItsMaster)
{
    TableDef claims;
    claims.name = QStringLiteral("REISER");
    claims.fields.push_back(tav::test::fieldDef(QStringLiteral("REGNR"), FieldType::Float));
    TableDef lines;
    lines.name = QStringLiteral("UTLEGG");
    lines.fields.push_back(tav::test::fieldDef(QStringLiteral("REGNR"), FieldType::Float));
    lines.fields.push_back(tav::test::fieldDef(QStringLiteral("SUM"), FieldType::Float));
    lines.indexes.push_back(IndexDef{QStringLiteral("REGNR"), {QStringLiteral("REGNR")}, 0});
    lines.defaultIndex = QStringLiteral("REGNR");
    auto master = makeTable(claims);
    auto detail = makeTable(lines);
    master->open();
    detail->open();
    for (int n : {17, 18}) {
        master->append();
        master->setValue(QStringLiteral("REGNR"), n);
        master->post();
    }
    // The first pair states the type for the whole list. Claim 17 has two lines, 18 has one, and
    // 19 has no master record, so its line shows only when the link is off.
    for (auto [n, sum] : {std::pair{17, 100.0}, {17, 50.0}, {18, 7.0}, {19, 1.0}}) {
        detail->append();
        detail->setValue(QStringLiteral("REGNR"), n);
        detail->setValue(QStringLiteral("SUM"), sum);
        detail->post();
    }
    // From here the detail view holds only the lines whose REGNR equals that of the master's
    // current record: 100 and 50 for claim 17.
    detail->setMaster(master.get(), {QStringLiteral("REGNR")}, {QStringLiteral("REGNR")});
    master->first();
    EXPECT_EQ(detail->recordCount(), 2);
    EXPECT_DOUBLE_EQ(detail->sum({QStringLiteral("SUM")}).at(0), 150.0);
    int scrolls = 0;
    detail->afterScroll = [&](Table&) { ++scrolls; };
    // One step in the master gives exactly one scroll in the detail, which is now on the single
    // line of claim 18.
    master->next();
    EXPECT_EQ(detail->recordCount(), 1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_DOUBLE_EQ(detail->field(QStringLiteral("SUM")).asFloat(), 7.0);
    ASSERT_TRUE(detail->append());
    // A record added through the link gets the link field filled in at append, so it belongs to
    // claim 18 without being told.
    EXPECT_EQ(detail->field(QStringLiteral("REGNR")).asInteger(), 18); // the master's value
    detail->setValue(QStringLiteral("SUM"), 3.0);
    detail->post();
    EXPECT_EQ(detail->recordCount(), 2);

    // While the master's controls are off, the detail waits and catches up afterwards.
    const int before = scrolls;
    master->disableControls();
    master->first();
    EXPECT_EQ(scrolls, before);
    // Only now does the detail catch up with the master's move to claim 17, and it is two lines
    // and 150 again.
    master->enableControls();
    EXPECT_EQ(detail->recordCount(), 2);
    EXPECT_DOUBLE_EQ(detail->sum({QStringLiteral("SUM")}).at(0), 150.0);
    // Without a master the detail shows the whole table: the four lines from the start and the one
    // added under claim 18.
    detail->clearMaster();
    EXPECT_EQ(detail->recordCount(), 5);
}

TEST_P(TableTest, SetHelpersAndNextNumber)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    // An empty table has no highest number, and numbering begins at 1.
    EXPECT_DOUBLE_EQ(t->nextNumber(QStringLiteral("REG_NR")), 1.0);
    addHours(*t, day(1, 1, 2011), QStringLiteral("KL"), 1, 0, QString(), 2.5);
    addHours(*t, day(2, 1, 2011), QStringLiteral("KL"), 2, 0, QString(), 4);
    addHours(*t, day(3, 1, 2011), QStringLiteral("OB"), 2, 0, QString(), 1);
    t->setFilter(QStringLiteral("INITIALER='KL'"));
    t->setFiltered(true);
    // One call sums several fields and answers in the order asked. Within the filter that is 2.5 +
    // 4 = 6.5 hours and 1 + 2 = 3 for the project numbers.
    const std::vector<double> sums = t->sum({QStringLiteral("TIMER"), QStringLiteral("PROSJEKTNR")});
    EXPECT_DOUBLE_EQ(sums.at(0), 6.5);
    EXPECT_DOUBLE_EQ(sums.at(1), 3.0);
    // The extra condition is added to the filter and does not replace it: the "OB" record in
    // project 2 is left out, so the sum is 4 and not 5.
    EXPECT_DOUBLE_EQ(t->sum({QStringLiteral("TIMER")}, QStringLiteral("PROSJEKTNR=2")).at(0), 4.0);
    EXPECT_EQ(t->count(), 2);
    EXPECT_EQ(t->count(QStringLiteral("TIMER>3")), 1);
    // The latest date in the table is 3 January, but that record is outside the filter.
    EXPECT_EQ(t->maxValue(QStringLiteral("DATO")).toDateTime(), day(2, 1, 2011));
    EXPECT_DOUBLE_EQ(t->nextNumber(QStringLiteral("PROSJEKTNR")), 3.0); // the whole table, not the view
    EXPECT_THROW(t->sum({QStringLiteral("INITIALER")}), TableError);
}

TEST_P(TableTest, TransactionRollsBackUnlessCommitted)
{
    auto t = makeTable(tav::test::hoursDef());
    t->open();
    {
        // The guard leaves its block without commit(), and its destructor rolls both records back.
        // The table had already taken them into its view, so it is refreshed before counting.
        Transaction guard(*t);
        addHours(*t, day(1, 1, 2011), QStringLiteral("KL"), 1, 0);
        addHours(*t, day(2, 1, 2011), QStringLiteral("KL"), 1, 0);
    }
    t->refresh();
    EXPECT_EQ(t->recordCount(), 0);
    {
        Transaction guard(*t);
        addHours(*t, day(1, 1, 2011), QStringLiteral("KL"), 1, 0);
        guard.commit();
    }
    t->refresh();
    EXPECT_EQ(t->recordCount(), 1);
    t->emptyTable();
    EXPECT_TRUE(t->isEmpty());
}

TEST_P(TableTest, FieldsShowTheirDisplayTexts)
{
    TableDef def;
    def.name = QStringLiteral("Varer");
    FieldDef price = tav::test::fieldDef(QStringLiteral("Utpris"), FieldType::Float);
    price.label = QStringLiteral("utpris");
    price.money = true;
    FieldDef cost = tav::test::fieldDef(QStringLiteral("Kostpris"), FieldType::Float);
    cost.money = true;
    // A format of its own goes before the money form: 99 is shown as "99,00" without "kr", while
    // 1234.5 in the field above gets "kr", grouping and two decimals.
    cost.displayFormat = QStringLiteral("0.00");
    FieldDef active = tav::test::fieldDef(QStringLiteral("Aktiv"), FieldType::Boolean);
    active.trueText = QStringLiteral("Ja");
    active.falseText = QStringLiteral("Nei");
    FieldDef text = tav::test::fieldDef(QStringLiteral("Tekst"), FieldType::Text, 40);
    text.width = 25;
    FieldDef code = tav::test::fieldDef(QStringLiteral("KODE"), FieldType::Calculated, 3);
    def.fields = {price, cost, active, tav::test::fieldDef(QStringLiteral("SistUt"), FieldType::DateTime),
                  text};
    // Worked out from another field of the same record when asked for. It is set before the
    // definition is put in the list, since push_back takes a copy.
    code.calculate = [](const Table& t) {
        return QVariant(t.field(QStringLiteral("Aktiv")).asBoolean() ? QStringLiteral("!") : QString());
    };
    def.fields.push_back(code);
    auto t = makeTable(def);
    t->open();
    t->append();
    t->setValue(QStringLiteral("Utpris"), 1234.5);
    t->setValue(QStringLiteral("Kostpris"), 99);
    t->setValue(QStringLiteral("Aktiv"), true);
    // Text for a date is read as day, month, year, so this is 5 March.
    t->setValue(QStringLiteral("SistUt"), QStringLiteral("05.03.2011"));
    t->post();
    // The thousands are parted by a no-break space, which looks like an ordinary one but would not
    // compare equal to it.
    EXPECT_EQ(t->field(QStringLiteral("Utpris")).displayText(),
              QStringLiteral("kr 1") + QChar(0x00a0) + QStringLiteral("234,50"));
    EXPECT_EQ(t->field(QStringLiteral("Kostpris")).displayText(), QStringLiteral("99,00"));
    EXPECT_EQ(t->field(QStringLiteral("Aktiv")).displayText(), QStringLiteral("Ja"));
    EXPECT_EQ(t->field(QStringLiteral("SistUt")).displayText(), QStringLiteral("05.03.2011"));
    EXPECT_EQ(t->field(QStringLiteral("KODE")).displayText(), QStringLiteral("!"));
    // Row 0 and field 5: the calculated field was added behind the five others.
    EXPECT_EQ(t->displayTextAt(0, 5), QStringLiteral("!"));
    EXPECT_EQ(t->field(QStringLiteral("Utpris")).displayLabel(), QStringLiteral("utpris"));
    // With no label given, the field's name is shown instead.
    EXPECT_EQ(t->field(QStringLiteral("Kostpris")).displayLabel(), QStringLiteral("Kostpris"));
    EXPECT_EQ(t->field(QStringLiteral("Tekst")).displayWidth(), 25);
    // As a number, a date is the count of days from 30 December 1899. 1 January 2011 is 40544, and
    // 63 days later gives 40607.
    EXPECT_EQ(t->field(QStringLiteral("SistUt")).asFloat(), 40607.0);
    EXPECT_EQ(t->field(QStringLiteral("Utpris")).alignment(), Alignment::Right);
    t->field(2).setVisible(false);
    EXPECT_FALSE(t->field(QStringLiteral("aktiv")).isVisible());
    EXPECT_EQ(t->findField(QStringLiteral("finnes ikke")), nullptr);
    EXPECT_THROW(t->field(QStringLiteral("finnes ikke")), TableError);
}

TAV_BACKEND_TESTS(TableTest);

} // namespace
