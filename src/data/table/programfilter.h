#pragma once

#include "sqlbuilder.h"

#include <QString>

#include <vector>

namespace tav::table {

// A filter for a database that cannot fold texts as searches do: the database gives the truth of each
// part without a text search, the program folds the searched fields and joins the parts.
struct ProgramFilterNode
{
    enum Kind { And, Or, Not, Sql, Search };
    Kind kind = Sql;
    std::vector<ProgramFilterNode> children;
    size_t slot = 0; // Sql: its place among the tests; Search: the searched field's among the fields
    bool startsWith = false;
    QString folded; // Search: the text looked for, folded
};

struct ProgramFilter
{
    using Node = ProgramFilterNode;

    // Whether a record passes, given the truth of each test and the folded text of each searched field.
    bool holds(const std::vector<bool>& truths, const std::vector<QString>& foldedTexts) const;

    Node root;
    std::vector<SqlCondition> tests; // conditions the database tells the truth of, one per Sql node
    std::vector<int> fields;         // the text fields the searches read
};

} // namespace tav::table
