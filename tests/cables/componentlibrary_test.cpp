/*
 * Checks how a component library text is parsed into types, how a type's lines become terminal
 * rows, and how a component with its rows is written to the cable table. The TEST cases stay in
 * memory: a type is found by name, and its lines go with a request and a start address into
 * terminalRows. The TEST_P cases send a library through addComponent into the database table and
 * read the result back. They also fix the two ways of failing: a bad number is reported in the
 * returned value, a refusal by the database is thrown, and both leave the table empty.
 */
#include "cables/componentimport.h"
#include "cables/componentlibrary.h"

#include "cablefixture.h"

#include "data/table/tableerror.h"

#include <QFile>
#include <QStringEncoder>

using namespace tav;
using namespace tav::test;
using cables::ComponentLibrary;
using cables::ComponentRequest;

namespace {

// A file that cannot be opened fails the expectation but does not stop the test: the caller then
// goes on with empty bytes.
QByteArray fixtureBytes()
{
    QFile f(QStringLiteral(TAV_CABLE_FIXTURES "/KOMPONEN.TXT"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Parses the file again on each call and returns the library by value. Expressions such as
// fixture().find(...)->lines are therefore used up within one statement, while the temporary
// library still lives; do not keep the pointer beyond it.
ComponentLibrary fixture()
{
    return cables::parseComponentLibrary(fixtureBytes());
}

// Takes one text column out of the rows through a pointer to member, in row order, so that a whole
// column can be compared with a single list.
QStringList field(const std::vector<cables::TerminalRow>& rows, QString cables::TerminalRow::*member)
{
    QStringList values;
    for (const cables::TerminalRow& r : rows)
        values << r.*member;
    return values;
}

TEST(ComponentLibrary, TypesAreTheHashLinesAndBlankOrCrLinesCountForNothing)
{
    const ComponentLibrary library = fixture();
    EXPECT_EQ(library.typeNames(), (QStringList{u"DI17 Digital inngang"_s, u"RELE 24V"_s, u"KLEMMER"_s,
                                                u"HENGENDE TEKST"_s, u"HENGENDE FARGE"_s}));
    EXPECT_EQ(library.find(u"KLEMMER"_s)->lines, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(library.find(u"DI17 Digital inngang"_s)->lines.size(), 17);
    // An unknown name gives a null pointer, so the other lookups here may dereference the result
    // only because their names are in the fixture.
    EXPECT_EQ(library.find(u"finnes ikke"_s), nullptr);
}

TEST(ComponentLibrary, WindowsAnsiFilesReadAsUtf8FilesDo)
{
    QStringEncoder ansi("windows-1252");
    ASSERT_TRUE(ansi.isValid());
    const QByteArray bytes = ansi.encode(QString::fromUtf8(fixtureBytes()));
    // The two encodings differ only where there are letters outside ASCII. Were the bytes equal,
    // the comparisons below would pass without testing the ANSI path.
    ASSERT_NE(bytes, fixtureBytes());
    const ComponentLibrary library = cables::parseComponentLibrary(bytes);
    EXPECT_EQ(library.typeNames(), fixture().typeNames());
    EXPECT_EQ(library.find(u"RELE 24V"_s)->lines, fixture().find(u"RELE 24V"_s)->lines);
    EXPECT_TRUE(library.find(u"RELE 24V"_s)->lines.contains(u"\"BLÅ"_s));
}

TEST(ComponentLibrary, AddressesRunSixteenToAModule)
{
    ComponentRequest request{.runningAddress = true, .controller = u"2"_s, .module = u"M3"_s};
    const auto rows = cables::terminalRows(fixture().find(u"DI17 Digital inngang"_s)->lines, request, 100);
    ASSERT_EQ(rows.size(), 17u);
    // Seventeen channels from 100: the first sixteen take 100 to 115, and the seventeenth starts
    // the next module at 200, not 116.
    QStringList expected;
    for (int a = 100; a <= 115; ++a)
        expected << QString::number(a);
    expected << u"200"_s;
    EXPECT_EQ(field(rows, &cables::TerminalRow::address), expected);
    EXPECT_EQ(rows[0].terminal, u"I0"_s);
    EXPECT_EQ(rows[0].function, u"NO"_s);
    EXPECT_EQ(rows[16].controller, u"2"_s);
    EXPECT_EQ(rows[16].module, u"M3"_s);
    // The order counts from 1, so the last of the seventeen rows has 17 at index 16.
    EXPECT_EQ(rows[16].order, 17);
    // Without running addresses the channels count all the same, and nothing is written.
    request.runningAddress = false;
    EXPECT_EQ(field(cables::terminalRows(fixture().find(u"DI17 Digital inngang"_s)->lines, request, 100),
                    &cables::TerminalRow::address),
              QStringList(17, QString()));
}

TEST(ComponentLibrary, ColoursPolarityFunctionsTextAndPairs)
{
    ComponentRequest request{.sortByTerminal = true, .pairCable = true, .cableNumber = u"W7"_s};
    const auto rows = cables::terminalRows(fixture().find(u"RELE 24V"_s)->lines, request, 0);
    // The terminals are not in ascending order although sortByTerminal is on; the flag shows in
    // the unset order checked at the end. A single "@" stays part of the terminal's name, as in
    // "@X9".
    EXPECT_EQ(field(rows, &cables::TerminalRow::terminal),
              (QStringList{u"A1"_s, u"A2"_s, u"11"_s, u"12"_s, u"14"_s, u"@X9"_s}));
    EXPECT_EQ(field(rows, &cables::TerminalRow::colour),
              (QStringList{u"RØD"_s, u"BLÅ"_s, QString(), QString(), QString(), QString()}));
    // Polarity and colour belong to the first two rows. The QString() entries match empty as well
    // as null strings, since Qt compares the two as equal.
    EXPECT_EQ(field(rows, &cables::TerminalRow::polarity),
              (QStringList{u"-"_s, u"+"_s, QString(), QString(), QString(), QString()}));
    EXPECT_EQ(field(rows, &cables::TerminalRow::function),
              (QStringList{QString(), QString(), u"NC"_s, u"NO"_s, QString(), QString()}));
    EXPECT_EQ(rows[4].text, u"Spole til styrestrøm"_s); // "@@" names the text of the next line's terminal
    // Pairs are numbered from 1 with two rows in each, so six rows give 1, 1, 2, 2, 3, 3.
    EXPECT_EQ(field(rows, &cables::TerminalRow::pair),
              (QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(rows[0].cableNumber, u"W7"_s);
    EXPECT_FALSE(rows[0].order); // sorted by terminal number: no library order
}

TEST(ComponentLibrary, ATextOrColourWithNoTerminalAfterItEndsTheType)
{
    const ComponentRequest request;
    for (const QString& type : {u"HENGENDE TEKST"_s, u"HENGENDE FARGE"_s}) {
        // The text or colour left over at the end neither makes a second row nor attaches itself
        // to the terminal before it.
        const auto rows = cables::terminalRows(fixture().find(type)->lines, request, 0);
        ASSERT_EQ(rows.size(), 1u) << type.toStdString();
        EXPECT_EQ(rows[0].terminal, u"X1"_s);
        EXPECT_TRUE(rows[0].text.isEmpty() && rows[0].colour.isEmpty());
    }
}

using ComponentImportTest = CableTest;

TEST_P(ComponentImportTest, AComponentAndItsTerminalsInOneStep)
{
    ComponentRequest request{.type = u"KLEMMER"_s,
                             .cabinet = u"S1"_s,
                             .component = u"X1"_s,
                             .text = u"Rekkeklemmer"_s,
                             .equipmentNumber = u"42"_s,
                             .pairCable = true};
    const cables::ComponentAdded added = cables::addComponent(dm->KabelTable, fixture(), request);
    ASSERT_TRUE(added.ok()) << added.error.toStdString();
    // One row for the component itself and five for the terminals of KLEMMER.
    EXPECT_EQ(added.rows, 6);
    table::Table& kabel = dm->KabelTable;
    // The fields are read from the current row, so the table must first be moved to the
    // component's row.
    ASSERT_TRUE(kabel.gotoBookmark(added.componentRow));
    EXPECT_EQ(kabel.field(u"KLEMME"_s).asString(), u"#"_s);
    EXPECT_EQ(kabel.field(u"KOMPTYPE"_s).asString(), u"KLEMMER"_s);
    ASSERT_TRUE(tableops::setIndex(kabel, u"SORTERING"_s));
    // The key is cabinet, component and a three-digit number. The component row has 000, which
    // puts it ahead of its terminals 001 to 005.
    EXPECT_EQ(column(u"SORTERING"_s), (QStringList{u"S1.X1.000"_s, u"S1.X1.001"_s, u"S1.X1.002"_s,
                                                   u"S1.X1.003"_s, u"S1.X1.004"_s, u"S1.X1.005"_s}));
    // The component row has no pair and is not counted, so the pairs begin at terminal 1; with
    // five terminals the third pair has one member.
    EXPECT_EQ(column(u"PARNR"_s), (QStringList{QString(), u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s}));
    // Only the component row carries the equipment number.
    EXPECT_EQ(column(u"UTSTYRNR"_s),
              (QStringList{u"42"_s, QString(), QString(), QString(), QString(), QString()}));

    // A type the library does not know is no error: the component row is added without terminals,
    // which brings the table from six rows to seven.
    request.type = u"UKJENT"_s;
    request.component = u"X2"_s;
    EXPECT_EQ(cables::addComponent(kabel, fixture(), request).rows, 1);
    EXPECT_EQ(kabel.storedCount(), 7);
}

TEST_P(ComponentImportTest, ABadNumberAddsNothing)
{
    // One of the two numbers is bad in each pair: a letter O inside 1O0, a decimal comma, an empty
    // start address and a negative equipment number.
    for (const auto& [start, equipment] : {std::pair{u"1O0"_s, u"0"_s}, std::pair{u"100"_s, u"12,5"_s},
                                           std::pair{u""_s, u"0"_s}, std::pair{u"100"_s, u"-3"_s}}) {
        ComponentRequest request{.type = u"DI17 Digital inngang"_s,
                                 .cabinet = u"S1"_s,
                                 .component = u"K1"_s,
                                 .equipmentNumber = equipment,
                                 .runningAddress = true,
                                 .startAddress = start};
        const cables::ComponentAdded added = cables::addComponent(dm->KabelTable, fixture(), request);
        EXPECT_FALSE(added.ok()) << start.toStdString() << " " << equipment.toStdString();
        EXPECT_EQ(added.rows, 0);
    }
    EXPECT_EQ(dm->KabelTable.storedCount(), 0);
}

// A database refusal half-way leaves nothing written: the rows go in as one transaction.
TEST_P(ComponentImportTest, ARefusedRowRollsTheWholeComponentBack)
{
    // The unique index is what provokes the refusal: terminal "2" occurs twice in DOBBEL, and both
    // rows would have the key S1, K1, 2.
    dm->KabelTable.addIndex(u"EN_KLEMME"_s, {u"SKAPNR"_s, u"KOMPNR"_s, u"KLEMME"_s}, table::IndexUnique);
    ComponentLibrary library;
    library.types.push_back({u"DOBBEL"_s, {u"1"_s, u"2"_s, u"2"_s}});
    const ComponentRequest request{.type = u"DOBBEL"_s, .cabinet = u"S1"_s, .component = u"K1"_s};
    // The refusal reaches the caller as an exception, not through ok() and error as a bad number
    // does.
    EXPECT_THROW(cables::addComponent(dm->KabelTable, library, request), table::TableError);
    EXPECT_EQ(dm->KabelTable.storedCount(), 0);
}

TAV_RULES_BACKENDS(ComponentImportTest);

} // namespace
