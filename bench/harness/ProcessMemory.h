// SPDX-License-Identifier: MIT
// How much private memory this process holds, by three counters, so that a benchmark can
// take the difference before and after building something.
//
// - Usage(): what the system reports as the process's private bytes
//   (GetProcessMemoryInfo, PrivateUsage).
// - CommittedPrivate(): the sum of the committed private regions of the address space
//   (VirtualQuery over the whole range): every heap block lives in one.
// - HeapBusy(): the bytes of the busy blocks of every heap of the process (HeapWalk): what
//   allocations hold, without the heaps' free space.
// Under Wine the first may not follow allocations at all; a benchmark checks each counter
// against an allocation of known size before trusting it.
#pragma once

#include <cstddef>

namespace bench {

struct MemoryFigures
{
    double usage = 0;
    double committedPrivate = 0;
    double heapBusy = 0;
    double heapBlocks = 0;   // how many busy blocks make up heapBusy
};

MemoryFigures ProcessMemory();

}  // namespace bench
