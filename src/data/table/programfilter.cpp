/*
 * Decides whether one record passes a filter tree, walking it recursively over results worked out
 * beforehand. It runs no query and folds no text itself.
 */
#include "programfilter.h"

namespace tav::table {

namespace {

bool nodeHolds(const ProgramFilter::Node& node, const std::vector<bool>& truths,
               const std::vector<QString>& texts)
{
    switch (node.kind) {
    // And without children holds, while Or without children does not.
    case ProgramFilter::Node::And:
        for (const ProgramFilter::Node& child : node.children) {
            if (!nodeHolds(child, truths, texts))
                return false;
        }
        return true;
    case ProgramFilter::Node::Or:
        for (const ProgramFilter::Node& child : node.children) {
            if (nodeHolds(child, truths, texts))
                return true;
        }
        return false;
    case ProgramFilter::Node::Not:
        // Needs exactly one child to make sense; front() on an empty list is undefined.
        return !nodeHolds(node.children.front(), truths, texts);
    case ProgramFilter::Node::Sql:
        // The slot is not checked against the list, so the truths must come in the order of the
        // tests.
        return truths[node.slot];
    case ProgramFilter::Node::Search:
        return node.startsWith ? texts[node.slot].startsWith(node.folded)
                               : texts[node.slot].contains(node.folded);
    }
    return false;
}

} // namespace

bool ProgramFilter::holds(const std::vector<bool>& truths, const std::vector<QString>& foldedTexts) const
{
    return nodeHolds(root, truths, foldedTexts);
}

} // namespace tav::table
