#pragma once

#include "filternode.h"

#include <QString>

#include <memory>

namespace tav::table {

// Reads a filter text: comparisons (= <> < > <= >=) of field names, numbers, quoted texts (a quote inside
// doubled), dates (day.month.year, quoted or not) and TRUE/FALSE, a text field CONTAINS or STARTS WITH a
// text (letter case not counted), a field IS EMPTY or IS NOT EMPTY (no value at all, where a comparison
// takes an empty field for 0, '' or false), joined by AND, OR, NOT and parentheses, keywords in any
// letter case.
// Throws TableError(Filter) with the place of the fault.
class FilterParser
{
public:
    // Deeper nesting of parentheses and NOT is refused, so a hostile text cannot exhaust the stack.
    static constexpr int kMaxDepth = 200;

    static std::unique_ptr<FilterNode> parse(const QString& text);
    // A date text as filters and users write it: d.m.yyyy or d.m.yy, optionally with hh:mm[:ss].
    static QDateTime parseDate(const QString& text);

private:
    struct Token
    {
        enum Kind { End, Identifier, Number, Text, Date, Op, LParen, RParen };
        Kind kind = End;
        QString text;
        int position = 0;
    };

    explicit FilterParser(const QString& text);
    Token lex();
    const Token& peek();
    Token take();
    [[noreturn]] void fail(const QString& what, int position) const;
    std::unique_ptr<FilterNode> parseOr();
    std::unique_ptr<FilterNode> parseAnd();
    std::unique_ptr<FilterNode> parseNot();
    std::unique_ptr<FilterNode> parsePrimary();
    CompareOp parseOperator();
    FilterOperand parseOperand();
    bool isKeyword(const Token& token, const char* word) const;
    void enterLevel(int position);

    QString m_text;
    int m_pos = 0;
    Token m_next;
    bool m_hasNext = false;
    int m_depth = 0;
};

} // namespace tav::table
