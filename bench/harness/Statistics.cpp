// SPDX-License-Identifier: MIT
#include "Statistics.h"

#include <algorithm>

namespace bench {

namespace {
// The value at fraction q (0..1) of the sorted samples, between neighbours linearly.
double Quantile(const std::vector<double>& sorted, double q)
{
    // position = q × (n − 1), e.g. n = 4 and q = 0.5 give 1.5, so the result is sorted[1] + 0.5 ×
    // (sorted[2] − sorted[1]), the mean of the middle two; the samples must not be empty.
    double position = q * static_cast<double>(sorted.size() - 1);
    size_t below = static_cast<size_t>(position);
    // For q = 1, or for a single sample, there is no upper neighbour, so the last value is
    // returned.
    if (below + 1 >= sorted.size())
        return sorted.back();
    double fraction = position - static_cast<double>(below);
    return sorted[below] + (sorted[below + 1] - sorted[below]) * fraction;
}
}  // namespace

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return Quantile(samples, 0.5);
}

double RelativeSpread(std::vector<double> samples)
{
    if (samples.size() < 4)
        return 0;
    std::sort(samples.begin(), samples.end());
    double median = Quantile(samples, 0.5);
    if (median == 0)
        return 0;
    return (Quantile(samples, 0.75) - Quantile(samples, 0.25)) / median;
}

}  // namespace bench
