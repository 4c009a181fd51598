#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::bench {

// The project the totals benchmark sums: 200 parts and 50,000 hours records, with goods, postings,
// trips and travel claims on its parts.
constexpr double kBigProject = 9000;
constexpr int kBigProjectParts = 200;
constexpr int kBigProjectHours = 50000;

// True when the database already holds the firm's hours and the big project (the cache is good).
bool holdsBigProject(TDataFiler& module, int firmRecords);

// Writes the big project into the module's open tables in one transaction: bulk SQL through the table
// layer's connection, the hidden identity and version columns left to their defaults as the layer
// creates them.
void loadBigProject(TDataFiler& module);

} // namespace tav::bench
