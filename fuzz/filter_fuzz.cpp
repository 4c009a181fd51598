// Filter texts from anywhere: the parser and the SQL built from it never crash, refuse with a filter or
// value message only, and every condition they build is SQL the database accepts with its values bound.
#include "data/table/sqlbuilder.h"
#include "data/table/tableerror.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tav::table;

namespace {

// A size left at 0 is what every field here gets except NAVN, the text field, which is given 30.
FieldDef field(const char* name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    return f;
}

// One field of every kind a filter can compare.
TableDef fuzzTable()
{
    // The field names must match the columns of the CREATE TABLE in LLVMFuzzerInitialize. A field
    // added only here would make SQLite refuse a condition on it, and the run would stop on a
    // fault that is not the builder's.
    TableDef def;
    def.name = QStringLiteral("fuzz");
    def.fields = {field("NAVN", FieldType::Text, 30), field("NR", FieldType::Float),
                  field("ANTALL", FieldType::Int16),  field("LOPENR", FieldType::Int32),
                  field("ORD", FieldType::Word),      field("AKTIV", FieldType::Boolean),
                  field("DATO", FieldType::DateTime), field("NOTAT", FieldType::Memo),
                  field("ID", FieldType::AutoInc)};
    return def;
}

const TableDef& table()
{
    // Built on first use and kept, so the inputs of a run share one definition.
    static const TableDef def = fuzzTable();
    return def;
}

QSqlDatabase database()
{
    // Looks the connection up by the name LLVMFuzzerInitialize registered it under; that function
    // must have run first.
    return QSqlDatabase::database(QStringLiteral("fuzz"));
}

[[noreturn]] void fault(const char* what, const QString& text, const QString& detail)
{
    // Prints the filter before aborting, since the abort is what makes the fuzzer keep the input
    // as a crash.
    std::fprintf(stderr, "%s\nfilter: %s\n%s\n", what, qPrintable(text), qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, because the application object must outlive this function: the SQL driver is used on
    // every later input.
    static QCoreApplication app(*argc, *argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
    // The in-memory database lasts as long as this connection stays open. Its table stays empty,
    // as only the acceptance of a statement is tested, not its result.
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        std::abort();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE fuzz (\"NAVN\" VARCHAR(30), \"NR\" DOUBLE, \"ANTALL\" SMALLINT, "
                               "\"LOPENR\" INTEGER, \"ORD\" INTEGER, \"AKTIV\" BOOLEAN, \"DATO\" TIMESTAMP, "
                               "\"NOTAT\" TEXT, \"ID\" INTEGER)")))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Malformed UTF-8 becomes replacement characters, and the explicit length keeps zero bytes
    // inside the text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (Dialect dialect : {Dialect::Sqlite, Dialect::Postgres}) {
        SqlCondition condition;
        try {
            condition = SqlBuilder(dialect, table()).filter(text);
        } catch (const TableError& e) {
            if (e.kind() != ErrorKind::Filter && e.kind() != ErrorKind::Value)
                fault("refused with an unexpected kind of error", text, e.message());
            // A refusal with a permitted kind is a valid outcome; the other dialect still gets the
            // same text.
            continue;
        }
        // PostgreSQL conditions are built but not run, as only SQLite is at hand. An empty
        // condition would leave WHERE with nothing after it.
        if (dialect != Dialect::Sqlite || condition.isEmpty())
            continue;
        QSqlQuery q(database());
        if (!q.prepare(QStringLiteral("SELECT count(*) FROM fuzz WHERE ") + condition.sql))
            fault("the database refuses the condition", text, condition.sql + u'\n' + q.lastError().text());
        // Binds by position from 0, so params must follow the order of the placeholders in the
        // SQL.
        for (int i = 0; i < condition.params.size(); ++i)
            q.bindValue(i, condition.params.at(i));
        if (!q.exec())
            fault("the database refuses the bound values", text,
                  condition.sql + u'\n' + q.lastError().text());
    }
    return 0;
}
