/*
 * Prints a table as a list and checks the columns, the repeated headings and the cancelled dialog.
 * The fixture opens a real table through a session in a temporary home folder; addRecords fills
 * it, and printTableList turns its visible fields into padded text lines and sends them through
 * the list printer. The heading and line functions are also compared directly, so that the same
 * strings can be looked for in the printed document.
 */
#include "data/table/session.h"
#include "data/table/table.h"
#include "print/columntext.h"
#include "print/tableprint.h"

#include "printfixture.h"

using namespace tav;

namespace {

table::FieldDef field(const QString& name, table::FieldType type, const QString& label, int width)
{
    table::FieldDef def;
    def.name = name;
    def.type = type;
    def.label = label;
    def.width = width;
    return def;
}

class PrintTable : public test::PrintTest
{
protected:
    // The order matters: the alias folder is set before connecting, and the alias, the session and
    // the definition must be in place before open() can find or create the table.
    void SetUp() override
    {
        session.setAliasFolder(home.path());
        ASSERT_NO_THROW(session.connect());
        session.addAlias(QStringLiteral("Tavlorinken"), home.file(QStringLiteral("data")));
        table::TableDef def;
        def.name = QStringLiteral("Vare");
        def.fields = {field(QStringLiteral("VARENR"), table::FieldType::Int32, QStringLiteral("Nr"), 5),
                      field(QStringLiteral("NAVN"), table::FieldType::Text, QStringLiteral("Varenavn"), 12),
                      field(QStringLiteral("INTERN"), table::FieldType::Text, QString(), 6),
                      field(QStringLiteral("LAGER"), table::FieldType::Float, QStringLiteral("Lager"), 7)};
        // The field holds up to 30 characters but its column is 12 wide, so long names have to be
        // cut in print.
        def.fields[1].size = 30;
        def.fields[2].hidden = true;
        t.setSession(&session);
        t.setDatabaseName(QStringLiteral("Tavlorinken"));
        t.setDefinition(def);
        ASSERT_NO_THROW(t.open());
    }
    // The table works through the session and is therefore closed before the session disconnects.
    void TearDown() override
    {
        t.close();
        session.disconnect();
    }
    void addRecords(int count)
    {
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(t.append());
            t.setValue(QStringLiteral("VARENR"), i);
            t.setValue(QStringLiteral("NAVN"), QStringLiteral("Kabelkanal nr %1 hvit").arg(i));
            t.setValue(QStringLiteral("INTERN"), QStringLiteral("skjult"));
            t.setValue(QStringLiteral("LAGER"), i * 10);
            ASSERT_TRUE(t.post());
        }
    }

    // Declared before the table, so it is destroyed after it.
    table::Session session;
    table::Table t;
};

TEST_F(PrintTable, VisibleFieldsAsPaddedColumnsUnderTheHeadingBand)
{
    addRecords(2);
    // A blank follows every column: 5 + 1, 12 + 1 and 7 + 1 give 27 characters. Numbers and their
    // headings are set to the right, text to the left, and the hidden field takes no room.
    EXPECT_EQ(tableListHeading(t), QStringLiteral("   Nr Varenavn       Lager "));
    // Index 3 is the stock field, since hidden fields count in the field numbering. The name is
    // cut after 12 characters, in the middle of a word.
    EXPECT_EQ(tableListLine(t, 0), PadLeft(QStringLiteral("1"), 5) + u' ' + QStringLiteral("Kabelkanal n ") +
                                       PadLeft(t.displayTextAt(0, 3), 7) + u' ');
    ASSERT_TRUE(printTableList(t));
    ASSERT_EQ(destination.printed.size(), 1);
    EXPECT_EQ(destination.titles.first(), QStringLiteral("Vare"));
    const QString dump = destination.printed.first().dump();
    EXPECT_TRUE(dump.contains(QStringLiteral("text 180,120 \"Elektro Test AS\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Vare\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("brush #ffff00 solid\nrect")));
    EXPECT_TRUE(dump.contains(
        QStringLiteral("bold\nbackground #ffff00\ntext 180,365 \"   Nr Varenavn       Lager \"")));
    EXPECT_FALSE(dump.contains(QStringLiteral("skjult")));
    // Controls that are switched off while the records are read must be on again afterwards.
    EXPECT_FALSE(t.controlsDisabled());
}

TEST_F(PrintTable, HeadingsRepeatOnEveryPage)
{
    set("Skriver_BunnMarg", 200);
    addRecords(40);
    ASSERT_TRUE(printTableList(t));
    const RecordedDocument& doc = destination.printed.first();
    ASSERT_GE(doc.pageCount(), 2);
    for (int page = 0; page < doc.pageCount(); ++page) {
        int headings = 0;
        // The comparison adds 1 for a match and 0 otherwise, so a heading printed twice on a page
        // fails as well as a missing one.
        for (const PaintOp& op : doc.page(page))
            headings += op.kind == PaintOp::Kind::Text && op.text == tableListHeading(t);
        EXPECT_EQ(headings, 1) << "page " << page + 1;
    }
    // Rows are zero-based while the record numbers start at 1, so row 39 is record 40, the last.
    EXPECT_TRUE(doc.dump().contains(tableListLine(t, 39)));
}

TEST_F(PrintTable, CancelledDialogPrintsNothing)
{
    set("Skriver_VisDialog", 0);
    destination.answer = PrintChoice::Cancelled;
    EXPECT_FALSE(printTableList(t));
    EXPECT_TRUE(destination.printed.isEmpty());
}

} // namespace
