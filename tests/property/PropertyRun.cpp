// SPDX-License-Identifier: MIT
#include "PropertyRun.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace property {

namespace {

// Returns false when the variable is unset or empty, or is too long for the buffer (then
// GetEnvironmentVariableA returns the size it needs, which is at least 32). Returns true once
// strtoul reads at least one digit; any text after the digits is ignored.
bool ReadNumber(const char* name, unsigned long& value)
{
    char text[32] = {};
    DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
    if (n == 0 || n >= sizeof text)
        return false;
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    return end != text;
}

}  // namespace

RunPlan PlanFor(const char* property, int defaultCases)
{
    // The process id is shifted into the high bits and mixed with the tick count, so two processes
    // started in the same tick still get different seeds.
    RunPlan plan{static_cast<std::uint32_t>(GetTickCount() ^ (GetCurrentProcessId() << 16)), defaultCases};
    unsigned long value = 0;
    if (ReadNumber("TQ_PROPERTY_SEED", value))
        plan.firstSeed = static_cast<std::uint32_t>(value);
    if (ReadNumber("TQ_PROPERTY_CASES", value))
        plan.cases = static_cast<int>(value);
    std::printf("[property] %s: %d cases from seed %lu (replay: TQ_PROPERTY_SEED=%lu)\n", property, plan.cases,
                static_cast<unsigned long>(plan.firstSeed), static_cast<unsigned long>(plan.firstSeed));
    std::fflush(stdout);
    return plan;
}

std::string Replay(const char* property, std::uint32_t seed)
{
    return std::string(property) + " case seed " + std::to_string(seed) + " (replay alone: TQ_PROPERTY_SEED=" +
           std::to_string(seed) + " TQ_PROPERTY_CASES=1)";
}

}  // namespace property
