// SPDX-License-Identifier: MIT
#include "ProcessMemory.h"

#include <windows.h>
#include <psapi.h>

#include <vector>

namespace bench {

namespace {

// Returns 0 when the query fails, so a difference taken across two calls then shows no change
// rather than a failure.
double Usage()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return static_cast<double>(counters.PrivateUsage);
}

double CommittedPrivate()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    auto* address = static_cast<char*>(system.lpMinimumApplicationAddress);
    auto* last = static_cast<char*>(system.lpMaximumApplicationAddress);
    double total = 0;
    MEMORY_BASIC_INFORMATION region;
    // Each VirtualQuery describes one run of pages that share state and type, and the next query
    // starts right after that run; the walk also ends as soon as a query fails.
    while (address < last && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<double>(region.RegionSize);
        address = static_cast<char*>(region.BaseAddress) + region.RegionSize;
    }
    return total;
}

void HeapBusy(double& bytes, double& blocks)
{
    std::vector<HANDLE> heaps(64);
    // GetProcessHeaps returns the total number of heaps even when the buffer is too small, so a
    // second call with a buffer of that size fetches them all.
    DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (count > heaps.size()) {
        heaps.resize(count);
        count = GetProcessHeaps(count, heaps.data());
    }
    bytes = 0;
    blocks = 0;
    // The bound on heaps.size() keeps the loop inside the buffer if heaps were created between the
    // two calls.
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        // The heap stays locked during the walk so that other threads cannot change it mid-walk; a
        // heap that cannot be locked is skipped and adds nothing.
        if (!HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                bytes += static_cast<double>(entry.cbData);
                blocks += 1;
            }
        }
        HeapUnlock(heaps[i]);
    }
}

}  // namespace

MemoryFigures ProcessMemory()
{
    MemoryFigures figures;
    figures.usage = Usage();
    figures.committedPrivate = CommittedPrivate();
    HeapBusy(figures.heapBusy, figures.heapBlocks);
    return figures;
}

}  // namespace bench
