// A program that opens every table of the catalogue, as the program does at start; several of them are
// started at once by the start race test. Usage:
//   catalogue_opener sqlite|postgres <root> <schema prefix> [oppdatert]
// With "oppdatert" every table has one field and one index more, as after an update of the program. It
// waits for a line on standard input before it connects, so the test can let all of them go together.
#include "data/catalogue/tablecatalogue.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "support/testdatabase.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

using namespace tav;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const auto backend = args.at(1) == u"postgres" ? test::Backend::Postgres : test::Backend::Sqlite;
    const bool updated = args.size() > 4 && args.at(4) == u"oppdatert";
    std::string go;
    std::getline(std::cin, go);
    try {
        auto session = test::openTestSession(backend, args.at(2), args.at(3));
        for (catalogue::TableSpec& spec : catalogue::allTableSpecs()) {
            if (updated) {
                table::FieldDef added;
                added.name = QStringLiteral("OPPDATERT");
                added.size = 30;
                spec.def.fields.push_back(added);
                spec.def.indexes.push_back({QStringLiteral("OPPDATERT"), {QStringLiteral("OPPDATERT")}, 0});
            }
            table::Table t;
            t.setSession(session.get());
            t.setDatabaseName(QStringLiteral("Tavlorinken"));
            t.setDefinition(spec.def);
            t.open();
        }
    } catch (const table::TableError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(e.message()), qPrintable(e.detail()));
        return 1;
    }
    return 0;
}
