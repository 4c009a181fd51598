#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace tav::table {

// One side of a comparison in a filter text.
struct FilterOperand
{
    enum Kind { Field, Number, Text, Date, Boolean };
    Kind kind = Text;
    QString text; // the field name, or the literal as written (without quotes)
    double number = 0;
    QDateTime date;
    bool boolean = false;
    int position = 0; // character offset in the filter text, for messages
};

// Contains and StartsWith compare a text field with a text, both folded as searches fold them. IsEmpty
// has a field alone: it holds no value (a text: no letters), which tells an empty number from 0.
enum class CompareOp {
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Contains,
    StartsWith,
    IsEmpty
};

// The parsed form of a filter text: and/or/not over comparisons.
struct FilterNode
{
    enum Kind { And, Or, Not, Compare };
    Kind kind = Compare;
    std::vector<std::unique_ptr<FilterNode>> children;
    FilterOperand left;
    CompareOp op = CompareOp::Equal;
    FilterOperand right;
};

} // namespace tav::table
