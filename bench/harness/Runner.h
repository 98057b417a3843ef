// SPDX-License-Identifier: MIT
// Runs the registered benchmarks and prints their table.
#pragma once

#include <string>

namespace bench {

struct RunOptions
{
    std::string only;        // run only benchmarks whose name contains this; empty: all
    int repetitions = 0;     // overrides every benchmark's count when > 0
    bool list = false;       // print the names and stop
};

// The process's exit code: 0 when every benchmark ran (met or not), 1 when one failed.
int RunBenchmarks(const RunOptions& options);

}  // namespace bench
