// SPDX-License-Identifier: MIT
// Shows that the memory counters follow allocations here before the dictionary's memory
// figure trusts them: 16 MB requested in blocks of 100 bytes (the size of a short text
// with its string header), taken by each counter as the difference before and after.
#include "../harness/Benchmark.h"
#include "../harness/ProcessMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bench {
namespace {

constexpr size_t kBlock = 100;
constexpr size_t kBlocks = 16 * 1024 * 1024 / kBlock;

class MemoryProbeFixture : public Fixture
{
public:
    double Measure(Side side) override
    {
        if (side == Side::Baseline)
            return static_cast<double>(kBlock * kBlocks);
        std::vector<void*> blocks;
        blocks.reserve(kBlocks);
        MemoryFigures before = ProcessMemory();
        for (size_t i = 0; i < kBlocks; ++i) {
            void* block = std::malloc(kBlock);
            Expect(block != nullptr, "out of memory");
            std::memset(block, 0x5A, kBlock);
            blocks.push_back(block);
        }
        MemoryFigures after = ProcessMemory();
        for (void* block : blocks)
            std::free(block);
        m_usage.push_back(after.usage - before.usage);
        m_committed.push_back(after.committedPrivate - before.committedPrivate);
        m_heap.push_back(after.heapBusy - before.heapBusy);
        return after.committedPrivate - before.committedPrivate;
    }

    std::vector<std::string> Notes() override
    {
        char text[256];
        std::snprintf(text, sizeof text,
                      "added by 16.0 MB in 100-byte blocks (last run): PrivateUsage %.1f MB, committed "
                      "private regions %.1f MB, busy heap blocks %.1f MB",
                      m_usage.back() / 1048576, m_committed.back() / 1048576, m_heap.back() / 1048576);
        return {text};
    }

private:
    std::vector<double> m_usage, m_committed, m_heap;
};

Registrar memoryProbe([] {
    BenchmarkInfo info;
    info.name = "memory counter check, 16 MB in 100-byte blocks";
    info.baseline = "the bytes requested";
    info.kind = Kind::Value;
    info.valueUnit = "bytes";
    info.repetitions = 3;
    info.warmups = 0;
    info.order = 1;   // after the dictionary's memory figure, which its freed blocks would flatter
    info.make = [] { return std::make_unique<MemoryProbeFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench
