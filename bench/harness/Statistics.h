// SPDX-License-Identifier: MIT
// Summary figures of repeated measurements. Pure arithmetic, no Win32.
//
// The machines these benchmarks run on are shared and noisy, so every figure is a median:
// one slow run (another process took the core) moves it little, unlike a mean.
#pragma once

#include <vector>

namespace bench {

// The median of the samples: the middle one, or the mean of the two middle ones for an
// even count. 0 for no samples.
double Median(std::vector<double> samples);

// The spread of the samples around their median, as (upper quartile - lower quartile) /
// median: a rough measure of how much the machine disturbed the runs. 0 when the median
// is 0 or there are fewer than 4 samples.
double RelativeSpread(std::vector<double> samples);

}  // namespace bench
