// SPDX-License-Identifier: MIT
// The benchmark harness: each benchmark compares one operation of ours with a baseline
// doing the same job the plain way, both measured in the same process run.
//
// A benchmark is a fixture made fresh for its run. The harness alternates the two sides
// (ours, baseline, then baseline, ours, ...), so a slow phase of a shared machine hits
// both alike; it runs warm-up rounds first, then the measured repetitions, and reports
// the median of each side and their ratio (ours / baseline). A benchmark meets its target
// when that ratio is at most the target.
//
// Two kinds:
// - Time: the timed part is Run(side); Prepare(side) before it and Verify(side) after it
//   are not timed (building a tree that the run deletes, checking the tree is gone).
// - Value: Measure(side) returns a figure of its own (bytes of memory, say) instead of a
//   time; the harness takes medians and the ratio the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

enum class Side { Ours, Baseline };

// Thrown by a fixture when its work did not happen as expected (a tree still there, a
// wrong result): such a benchmark reports a failure instead of a figure.
struct BenchFailure
{
    std::string what;
};

class Fixture
{
public:
    virtual ~Fixture() = default;
    virtual void Prepare(Side) {}
    virtual void Run(Side) {}
    virtual void Verify(Side) {}
    virtual double Measure(Side) { return 0; }
    // Bytes of input that one Time run works through (both sides alike); when set, the
    // notes give each side's throughput.
    virtual double BytesPerRun() { return 0; }
    // Remarks printed under the table (sizes of what was measured, a breakdown).
    virtual std::vector<std::string> Notes() { return {}; }
};

enum class Kind { Time, Value };

struct BenchmarkInfo
{
    std::string name;
    std::string baseline;          // what the baseline does, in a few words
    double target = 0;             // met when ours / baseline <= target; 0: reported only
    Kind kind = Kind::Time;
    double operationsPerRun = 1;   // a Time run of many operations is shown per operation
    std::string valueUnit;         // Value kind: the unit of Measure's figure
    int repetitions = 9;
    int warmups = 1;
    // A look inside one operation (a breakdown of where its time goes): run only when
    // asked for by name, never in the full table.
    bool profileOnly = false;
    // Benchmarks run in rising order, those of one order as registered. A memory figure
    // runs first (order 0): memory that earlier benchmarks freed would be reused and
    // hide what a new allocation costs.
    int order = 100;
    std::function<std::unique_ptr<Fixture>()> make;
};

// Every benchmark of the program, in the order they were registered.
std::vector<BenchmarkInfo>& Registry();

struct Registrar
{
    explicit Registrar(BenchmarkInfo info) { Registry().push_back(std::move(info)); }
};

// Keeps the compiler from dropping a computation whose result is not otherwise used.
template <typename T>
inline void KeepAlive(T const& value)
{
    asm volatile("" : : "r,m"(value) : "memory");
}

// Raises a BenchFailure when `condition` is false.
void Expect(bool condition, const std::string& what);

}  // namespace bench
