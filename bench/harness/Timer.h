// SPDX-License-Identifier: MIT
// Wall-clock time from the performance counter.
#pragma once

#include <windows.h>

namespace bench {

// The stopwatch starts when it is built; Seconds() can be called many times, and each call gives
// the time since construction.
class Stopwatch
{
public:
    Stopwatch() { QueryPerformanceCounter(&m_start); }
    double Seconds() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - m_start.QuadPart) / Frequency();
    }

private:
    static double Frequency()
    {
        // The counter frequency is queried only once, on the first call, by the thread-safe
        // initialization of a local static.
        static const double frequency = [] {
            LARGE_INTEGER f;
            QueryPerformanceFrequency(&f);
            return static_cast<double>(f.QuadPart);
        }();
        return frequency;
    }
    LARGE_INTEGER m_start;
};

}  // namespace bench
