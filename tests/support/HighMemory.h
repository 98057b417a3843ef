// SPDX-License-Identifier: MIT
// Memory for one test object at an address that needs more than 32 bits, where the process
// has such addresses (a 64-bit process); in a 32-bit process, ordinary memory.
//
// A pointer that passes through a 32-bit field on its way (a window long, a message
// parameter stored in an int, a handle cast to DWORD) loses its upper half. Objects of a
// 64-bit process usually live below 4 GB under Wine, where that loss changes nothing and
// goes unseen; an object placed here makes it fail at once.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

class HighMemory
{
public:
    explicit HighMemory(size_t bytes);
    ~HighMemory();
    HighMemory(const HighMemory&) = delete;
    HighMemory& operator=(const HighMemory&) = delete;

    void* Get() const { return m_p; }
    // True when the block starts at or above 4 GB.
    bool AboveFourGigabytes() const;

    // Builds a T in the block (which must be large enough and unused); the caller ends it
    // with Destroy before the block goes.
    template <class T, class... ARGS>
    T* Construct(ARGS&&... args)
    {
        static_assert(alignof(T) <= 4096, "the block is page-aligned");
        return new (m_p) T(std::forward<ARGS>(args)...);
    }
    template <class T>
    static void Destroy(T* p)
    {
        if (p != nullptr)
            p->~T();
    }

private:
    void* m_p = nullptr;
};
