#pragma once

#include <QString>

namespace tav::companies {

// A contact name split at its last blank into given names (before) and surname (after).
struct NameParts
{
    QString given;
    QString surname;
};

// The name, cut to 50 characters and trimmed, split at its last blank, each part cut to `partLength`.
// A name without a blank is all given names (given-first) or all surname (surname-first).
NameParts splitGivenFirst(const QString& name, int partLength = 30);
NameParts splitSurnameFirst(const QString& name, int partLength = 30);

} // namespace tav::companies
