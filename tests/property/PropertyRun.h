// SPDX-License-Identifier: MIT
// Property runs: many generated cases from one printed seed.
//
// Each case has a seed of its own (the run's seed plus its number), from which everything
// random in it is drawn, so a failing case is replayed alone with that one seed. The run's
// seed and case count come from the environment, for longer runs by hand:
//   TQ_PROPERTY_SEED=<number>   first case seed (default: from the clock, printed)
//   TQ_PROPERTY_CASES=<number>  cases per property (default: each property's own count)
// Seeds that once failed are listed beside each property and run first in every run.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace property {

// Random choices of one case.
class Rng
{
public:
    explicit Rng(std::uint32_t seed) : m_engine(seed) {}
    // 0 .. n-1 (0 when n <= 0).
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(m_engine() % static_cast<unsigned>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[static_cast<size_t>(Below(static_cast<int>(items.size())))]; }

private:
    std::mt19937 m_engine;
};

struct RunPlan
{
    std::uint32_t firstSeed;
    int cases;
};

// The plan of a property: the environment's seed and count, or the clock and `defaultCases`.
// Prints them, with how to replay.
RunPlan PlanFor(const char* property, int defaultCases);

// A description of a failing case for the failure message: the seed and how to replay it.
std::string Replay(const char* property, std::uint32_t seed);

}  // namespace property
