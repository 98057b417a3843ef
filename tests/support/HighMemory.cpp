// SPDX-License-Identifier: MIT
#include "HighMemory.h"

#include <cstdint>
#include <stdexcept>
#include <windows.h>

HighMemory::HighMemory(size_t bytes)
{
    if (sizeof(void*) == 8) {
        // The first free place from 64 GB up, in steps of 64 GB, well inside the user
        // address space.
        const uint64_t step = uint64_t{64} << 30;
        for (uint64_t at = step; at < (uint64_t{0x7F00} << 32) && m_p == nullptr; at += step)
            m_p = VirtualAlloc(reinterpret_cast<void*>(static_cast<uintptr_t>(at)), bytes,
                               MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    } else {
        m_p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    if (m_p == nullptr)
        throw std::runtime_error("HighMemory: no block could be reserved");
}

HighMemory::~HighMemory()
{
    VirtualFree(m_p, 0, MEM_RELEASE);
}

bool HighMemory::AboveFourGigabytes() const
{
    return reinterpret_cast<uintptr_t>(m_p) > 0xFFFFFFFFu;
}
