#pragma once

#include <functional>
#include <vector>

namespace tav::bench {

double median(std::vector<double> values);
// The wall time of one run of the work, in milliseconds.
double timedMs(const std::function<void()>& work);

// Our work and the same work done in raw SQL, timed in turns so both see the same machine load.
struct Comparison
{
    const char* name;
    std::vector<double> ours;
    std::vector<double> raw;

    void time(const std::function<void()>& oursWork, const std::function<void()>& rawWork);
    // One line: both medians and their ratio, the raw side named as the caller calls it.
    void report(const char* rawName = "raw SQL") const;
};

// Runs both sides the given number of rounds and prints the line.
void compare(const char* name, int rounds, const std::function<void()>& ours,
             const std::function<void()>& raw, const char* rawName = "raw SQL");

} // namespace tav::bench
