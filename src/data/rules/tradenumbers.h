#pragma once

namespace tav::table {
class Table;
}

namespace tav::rules {

// The number for the next record of a numbered table: the last record's `Nummer` + 1 in the order of
// the current index; an empty table asks for the first number. Any failure shows "Feil ved oppretting
// av nytt nummer!" and gives 1.
int HentNesteSalgNummer(table::Table& t);

} // namespace tav::rules
