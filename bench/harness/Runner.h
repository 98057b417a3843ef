// SPDX-License-Identifier: MIT
// Runs the registered benchmarks and prints their table.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct RunOptions
{
    // Run only benchmarks whose name contains one of these (in the usual order, so that
    // one benchmark can be looked at after those that run before it); empty: all.
    std::vector<std::string> only;
    int repetitions = 0;     // overrides every benchmark's count when > 0
    bool list = false;       // print the names and stop
};

// The process's exit code: 0 when every benchmark ran (met or not), 1 when one failed.
int RunBenchmarks(const RunOptions& options);

}  // namespace bench
