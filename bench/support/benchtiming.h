#pragma once

#include <functional>
#include <map>
#include <string>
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
    // The same, each side run once untimed just before it is timed: the side going first reads the pages
    // both need into the database's cache, so the one going second would be the only one timed warm.
    void timeWarm(const std::function<void()>& oursWork, const std::function<void()>& rawWork);
    // One line: both medians and their ratio, the raw side named as the caller calls it.
    void report(const char* rawName = "raw SQL") const;
};

// Runs both sides the given number of rounds and prints the line.
void compare(const char* name, int rounds, const std::function<void()>& ours,
             const std::function<void()>& raw, const char* rawName = "raw SQL");

// The time per iteration of named Google Benchmark loops, and the lines that set ours beside raw SQL.
class RatioBoard
{
public:
    // Runs the loop of `state` over the work and keeps its time per iteration under the name.
    template <class State, class Work> void time(State& state, const char* name, Work work)
    {
        const double ms = timedMs([&] {
            for (auto _ : state)
                work();
        });
        m_ms[name] = state.iterations() > 0 ? ms / double(state.iterations()) : 0;
    }
    // "ratio <what> <n> x raw SQL (<ours> ms vs <raw> ms)", when both were timed.
    void ratio(const char* what, const char* ours, const char* raw) const;

private:
    std::map<std::string, double> m_ms;
};

} // namespace tav::bench
