/*
 * Exercises the tableops functions that windows use to filter, sort, edit, delete, empty and
 * export a table, mostly on tables owned by a TDataFiler. The functions report success as a bool
 * and send questions and errors to the prompter, so a test queues its answers first, makes the
 * call and then inspects what was asked. Tests that need a second user open another session on the
 * same database. Hooks in tableWindows() stand in for dialogs and the browser, and are cleared
 * again after use.
 */
#include "data/datafiler.h"
#include "data/module/datafixture.h"
#include "data/tableoperations.h"

#include <QSignalSpy>

using namespace tav;
using tav::test::Backend;
using tav::test::DataTest;

class TableOperationsTest : public DataTest
{
protected:
    // Adds a project through insertRecord(), which also opens a closed table, so callers need not
    // open it first. A failed ASSERT here leaves only this helper, and the calling test goes on
    // with the failure recorded.
    static void addProject(table::Table& t, int number, const QString& name)
    {
        ASSERT_TRUE(tableops::insertRecord(t));
        t.setValue(u"PROSJEKTNR"_s, number);
        t.setValue(u"NAVN"_s, name);
        ASSERT_TRUE(tableops::saveRecord(t));
    }
    // The code of the i-th question asked. It gives -1 when the request has no code, which keeps
    // that case apart from 0, the code seen when the program itself refuses something.
    int errorCode(int i) const { return script.asked().at(i).details.value(u"code"_s, -1).toInt(); }
};

TEST_P(TableOperationsTest, FilterLeavesEmptyAndRepeatedExpressionsAlone)
{
    TDataFiler module(*session);
    table::Table& t = module.ProsjektTable;
    // An empty table that is not filtered is not filtered now either.
    EXPECT_FALSE(tableops::filterTable(t, u"PROSJEKTNR=2"_s));
    EXPECT_TRUE(t.isOpen());
    EXPECT_FALSE(t.isFiltered());

    addProject(t, 1, u"Elverket"_s);
    addProject(t, 2, u"Sagbruket"_s);
    addProject(t, 3, u"Sagbruket"_s);
    EXPECT_TRUE(tableops::filterTable(t, u"NAVN='Sagbruket'"_s));
    EXPECT_EQ(t.recordCount(), 2);

    // Counts resets from here on. Applying the same expression again must succeed without
    // resetting the view.
    QSignalSpy reset(&t, &table::Table::viewReset);
    EXPECT_TRUE(tableops::filterTable(t, u"NAVN='Sagbruket'"_s));
    EXPECT_EQ(reset.count(), 0);
    // An empty expression is no way to remove a filter: the call returns false and the old filter
    // stays in force.
    EXPECT_FALSE(tableops::filterTable(t, QString()));
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.filter(), u"NAVN='Sagbruket'"_s);

    // A filter the table cannot read is reported and the old view stays.
    script.ok();
    EXPECT_FALSE(tableops::filterTable(t, u"NAVN='x' OR 1=1; DROP TABLE PROSJEKT"_s));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(errorCode(0), 0);
    EXPECT_TRUE(script.asked().at(0).texts.join(u' ').contains(u"Ingenting å filtrere"_s));
    EXPECT_EQ(t.filter(), u"NAVN='Sagbruket'"_s);
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_P(TableOperationsTest, ComplaintsStayFilteredUnderAnyFilter)
{
    TDataFiler module(*session);
    table::Table& t = module.ReklamasjonTable;
    // Two active complaints and one with the value 10. The table's fixed filter hides the last
    // one, so the count is 2 after three inserts.
    for (int aktiv : {1, 10, 1}) {
        ASSERT_TRUE(tableops::insertRecord(t));
        t.setValue(u"aktiv"_s, aktiv);
        t.setValue(u"kunde"_s, aktiv == 10 ? u"Lukket"_s : u"Åpen"_s);
        ASSERT_TRUE(tableops::saveRecord(t));
    }
    EXPECT_EQ(t.recordCount(), 2);
    // This expression matches all three records by itself. The count stays 2 because the fixed
    // filter still applies beside it.
    EXPECT_TRUE(tableops::filterTable(t, u"kunde='Lukket' OR kunde='Åpen'"_s));
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_TRUE(tableops::reopenTable(t));
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_P(TableOperationsTest, SetIndexCreatesAMissingIndexOverTheFieldOfThatName)
{
    TDataFiler module(*session);
    table::Table& t = module.ProsjektTable;
    EXPECT_FALSE(tableops::setIndex(t, u"NAVN"_s)); // only on an open table
    addProject(t, 1, u"Cestad"_s);
    addProject(t, 2, u"Arnes"_s);
    addProject(t, 3, u"Berg"_s);
    EXPECT_FALSE(t.hasIndex(u"NAVN"_s));
    // The table has no such index yet, so it is created over the field with the same name. Arnes
    // then comes first although it was entered second.
    EXPECT_TRUE(tableops::setIndex(t, u"NAVN"_s));
    EXPECT_TRUE(t.hasIndex(u"NAVN"_s));
    EXPECT_EQ(t.indexName(), u"NAVN"_s);
    t.first();
    EXPECT_EQ(t.value(u"NAVN"_s).toString(), u"Arnes"_s);
    EXPECT_TRUE(tableops::setIndex(t, u"PROSJEKTNR"_s));
    t.first();
    EXPECT_EQ(t.value(u"NAVN"_s).toString(), u"Cestad"_s);

    script.ok();
    // No field has this name, so no index can be made. The error is shown and the table keeps the
    // order it had.
    EXPECT_FALSE(tableops::setIndex(t, u"FINNESIKKE"_s));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked().at(0).texts.join(u' ').contains(
        u"Kan ikke lage index: FINNESIKKE (felt:FINNESIKKE)"_s));
    EXPECT_EQ(t.indexName(), u"PROSJEKTNR"_s);
}

// One combination of the Bekreft_Slett setting and the delete rule, with the answers to give and
// the expected result. The number of answers is also the number of questions that must be asked.
struct DeleteCase
{
    const char* name;
    const char* bekreftSlett; // nullptr: key missing
    bool deleteRule;          // KABEL has the delete rule; without it the operation alone decides
    // Index into the buttons of the question: 0 is "O&k" and 1 is "&Avbryt".
    QList<int> answers;       // buttons pressed, in order
    bool deleted;
};

// "Ja" asks in the delete operation (once, also on a table with the delete rule); any other value lets
// the operation delete at once, and then only the delete rule asks, unless the value is "Nei".
TEST_P(TableOperationsTest, DeleteAsksAsTheSettingSays)
{
    // The setting is compared with case: in the last case "ja" is not "Ja", so without the rule
    // the record goes without a question. "NeiRule" shows that "Nei" silences the delete rule too.
    const QList<DeleteCase> cases = {
        {"JaOk", "Ja", true, {0}, true},
        {"JaAvbryt", "Ja", true, {1}, false},
        {"JaNoRuleOk", "Ja", false, {0}, true},
        {"MissingRuleAsks", nullptr, true, {0}, true},
        {"MissingRuleRefused", nullptr, true, {1}, false},
        {"MissingNoRule", nullptr, false, {}, true},
        {"NeiRule", "Nei", true, {}, true},
        {"OtherNoRule", "ja", false, {}, true},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the setting left by the previous case. The cases with a null value depend on the
        // key being absent.
        settings().reset();
        settings().setUserName(u"TESTER"_s);
        if (c.bekreftSlett)
            settings().writeString(u"Bekreft_Slett"_s, QString::fromLatin1(c.bekreftSlett));
        // A prompter for this case alone, so that asked() holds only the questions of this case.
        test::ScriptedPrompter local;
        TDataFiler module(*session);
        table::Table& t = module.KabelTable;
        // Removing the handler takes the delete rule off this table object only. The next case
        // builds a new module and has the rule again.
        if (!c.deleteRule)
            t.beforeDelete = {};
        ASSERT_TRUE(tableops::insertRecord(t));
        t.setValue(u"TEKST"_s, u"slettes?"_s);
        ASSERT_TRUE(tableops::saveRecord(t));
        const int before = t.recordCount();
        for (int button : c.answers)
            local.answer(button);

        EXPECT_EQ(tableops::deleteRecord(t), c.deleted);
        EXPECT_EQ(t.recordCount(), c.deleted ? before - 1 : before);
        // Checks that the question comes exactly as often as planned. With "Ja" and the delete
        // rule together that is once, not twice.
        ASSERT_EQ(local.asked().size(), c.answers.size());
        for (const PromptRequest& r : local.asked()) {
            EXPECT_EQ(r.caption, u"Slett"_s);
            EXPECT_EQ(r.texts, QStringList{u"slette denne posten ?"_s});
            EXPECT_EQ(r.buttons, (QStringList{u"O&k"_s, u"&Avbryt"_s}));
        }
        // A refused delete leaves its record behind, so the table is emptied before the next case.
        t.emptyTable();
        t.close();
    }
}

TEST_P(TableOperationsTest, InsertAndSaveFollowTheTableState)
{
    openEveryGroup();
    TDataFiler module(*session);
    module.openAllTables();
    // Browsing: nothing to save, nothing posted.
    EXPECT_TRUE(tableops::saveRecord(module.KabelTable));
    EXPECT_EQ(module.KabelTable.recordCount(), 0);

    // The staff table opens read-only: an insert is refused with the program's words.
    script.ok();
    EXPECT_FALSE(tableops::insertRecord(module.PersonTable));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(errorCode(0), 0);
    EXPECT_TRUE(script.asked().at(0).texts.join(u' ').contains(
        u"Kan ikke sette inn ny post i skrivebeskyttet tabell"_s));

    // Already inserting: insert and edit are satisfied at once.
    ASSERT_TRUE(tableops::insertRecord(module.KabelTable));
    // A second insert must not post or replace the record in progress. The state is still Insert
    // after both calls.
    EXPECT_TRUE(tableops::insertRecord(module.KabelTable));
    EXPECT_TRUE(tableops::editRecord(module.KabelTable));
    EXPECT_EQ(module.KabelTable.state(), table::TableState::Insert);

    // Leaving the table with a changed record asks; no drops the change.
    script.no();
    tableops::leaveTable(module.KabelTable);
    EXPECT_EQ(module.KabelTable.state(), table::TableState::Browse);
    EXPECT_EQ(module.KabelTable.recordCount(), 0);
    EXPECT_EQ(script.asked().last().texts.join(u' '), u"Data er endret, vil du lagre endringer"_s);
}

TEST_P(TableOperationsTest, OpenFailureNamesTheAliasOrTheMissingDatabase)
{
    TDataFiler module(*session);
    // Another PC holds the table exclusively: the alias exists, so 4100 with the alias.
    auto other = newSession();
    TDataFiler otherModule(*other);
    // The other session keeps its exclusive hold while otherModule lives, so the open below has to
    // fail.
    ASSERT_TRUE(tableops::openTableInMode(otherModule.KabelTable, tableops::ExclusiveMode));
    script.ok();
    EXPECT_FALSE(tableops::openTable(module.KabelTable));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(errorCode(0), 4100);
    EXPECT_TRUE(logLines().contains(u"FEIL NR.4100: KABEL Alias:Tavlorinken"_s));

    // No alias of this name is defined, so the failure concerns the database itself and gets 4101
    // instead of 4100.
    module.TidTable.setDatabaseName(u"Gammel"_s);
    script.ok();
    EXPECT_FALSE(tableops::openTable(module.TidTable));
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(errorCode(1), 4101);
}

TEST_P(TableOperationsTest, EmptyTableAsksFirst)
{
    TDataFiler module(*session);
    addProject(module.ProsjektTable, 1, u"Borte"_s);
    // Button 1 refuses, and the record must still be there.
    script.answer(1);
    EXPECT_FALSE(tableops::emptyTable(module.ProsjektTable));
    EXPECT_EQ(module.ProsjektTable.recordCount(), 1);
    EXPECT_EQ(script.asked().at(0).caption, u"ADVARSEL"_s);
    EXPECT_EQ(script.asked().at(0).texts, (QStringList{u"Vil du tømme hele tabellen ?"_s,
                                                       u"Det er ingen argrefrist på denne funksjonen."_s}));
    script.ok();
    EXPECT_TRUE(tableops::emptyTable(module.ProsjektTable));
    EXPECT_TRUE(module.ProsjektTable.isOpen());
    EXPECT_EQ(module.ProsjektTable.recordCount(), 0);
}

TEST_P(TableOperationsTest, ConnectToAnotherDatabaseUsesTheChosenAlias)
{
    // Both the alias and its folder must exist before the table is moved there.
    session->addAlias(u"Filial"_s, home.file(u"db/filial"_s));
    QDir().mkpath(home.file(u"db/filial"_s));
    TDataFiler module(*session);
    addProject(module.ProsjektTable, 1, u"Hovedkontor"_s);
    // Plays the part of the dialog: the choice is passed on through the Database_SistBrukt
    // setting, and true means that a choice was made.
    tableops::tableWindows().chooseDatabase = [](table::Table&) {
        settings().writeString(u"Database_SistBrukt"_s, u"Filial"_s);
        return true;
    };
    EXPECT_TRUE(tableops::connectTableToDatabase(module.ProsjektTable));
    tableops::tableWindows().chooseDatabase = {};
    EXPECT_EQ(module.ProsjektTable.databaseName(), u"Filial"_s);
    EXPECT_TRUE(module.ProsjektTable.isOpen());
    // The project was saved in the first database, so a count of 0 shows that the table now reads
    // from the other one.
    EXPECT_EQ(module.ProsjektTable.recordCount(), 0);
    EXPECT_FALSE(tableops::connectTableToDatabase(module.ProsjektTable)); // no dialog: nothing chosen
}

TEST_P(TableOperationsTest, WebPageGoesToTheExportFolderWithEscapedTexts)
{
    TDataFiler module(*session);
    QUrl opened;
    // Catches the address instead of starting a browser. The hook refers to a local variable and
    // is cleared right after the key press.
    tableops::tableWindows().openUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    addProject(module.ProsjektTable, 7, u"<b>A&B</b> 'x'"_s);
    EXPECT_TRUE(module.tableKey(Qt::Key_F8, Qt::ControlModifier, module.ProsjektTable));
    tableops::tableWindows().openUrl = {};

    const QString path = settings().folder(u"export"_s) + u"PROSJEKT.htm"_s;
    EXPECT_EQ(opened, QUrl::fromLocalFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The markup in the name must not reach the page as markup. The characters <, > and & are
    // escaped, while the single quotes stay as they are.
    EXPECT_FALSE(html.contains(u"<b>"_s));
    EXPECT_TRUE(html.contains(u"<td>&lt;b&gt;A&amp;B&lt;/b&gt; 'x'</td>"_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"<th width=\""_s));
    // The heading shows the field's label, not the field name PROSJEKTNR.
    EXPECT_TRUE(html.contains(u">prosjektnr.</th>"_s));
    EXPECT_FALSE(html.contains(u">NOTAT</th>"_s)); // hidden fields stay out
    // The page belongs in the export folder and must not also turn up in the current directory.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(u"PROSJEKT.htm"_s)));
}

TEST_P(TableOperationsTest, ASaveAnotherProgramRefusedSaysWhy)
{
    // With "Nei" a delete rule does not ask, so the other user's remove() below runs without a
    // question.
    settings().writeString(u"Bekreft_Slett"_s, u"Nei"_s);
    TDataFiler mine(*session);
    auto otherSession = newSession();
    TDataFiler theirs(*otherSession);
    addProject(mine.ProsjektTable, 1, u"Elverket"_s);
    addProject(mine.ProsjektTable, 2, u"Sagbruket"_s);
    table::Table& t = mine.ProsjektTable;
    table::Table& other = theirs.ProsjektTable;
    ASSERT_TRUE(tableops::openTable(other));

    const struct
    {
        int project;
        bool deleteIt;
        QString reason;
    } cases[] = {
        {1, false,
         u"Posten er endret av en annen bruker etter at du hentet den. Trykk Frisk opp og gjør endringen på "
         u"nytt."_s},
        {2, true, u"Posten er slettet av en annen bruker."_s},
    };
    for (const auto& c : cases) {
        // The order of the steps makes the conflict: this session starts its edit first, then the
        // other one changes or deletes the same record, and only then is the edit saved.
        ASSERT_TRUE(t.locate({u"PROSJEKTNR"_s}, {c.project}));
        ASSERT_TRUE(tableops::editRecord(t));
        t.setValue(u"NAVN"_s, u"Mitt navn"_s);
        ASSERT_TRUE(other.locate({u"PROSJEKTNR"_s}, {c.project}));
        if (c.deleteIt) {
            other.remove();
        } else {
            other.edit();
            other.setValue(u"NAVN"_s, u"Deres navn"_s);
            ASSERT_TRUE(other.post());
        }
        script.ok();
        // The prompter is shared by both cases, so the count is taken again in each round.
        const qsizetype before = script.asked().size();
        EXPECT_FALSE(tableops::saveRecord(t));
        ASSERT_EQ(script.asked().size(), before + 1);
        EXPECT_EQ(script.asked().last().texts, QStringList({u"Kan ikke lagre denne posten"_s, c.reason}));
        EXPECT_TRUE(t.isEditing()); // the edit is kept for the user to copy
        // Drops the kept edit, so that the next round starts from a table in browse state.
        t.cancel();
    }
}

// Each test runs once per backend. The fixture skips a run when its test server is not available.
INSTANTIATE_TEST_SUITE_P(Backends, TableOperationsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         tav::test::backendName);
