// SPDX-License-Identifier: MIT
#include "TextMapSink.h"

namespace tqdict {

namespace {

UINT PrimeAtLeast(UINT n)
{
    // Starts at the odd n | 1 and tries odd divisors up to the square root: for 120 it tests 121
    // (11 divides), 123, 125, and returns 127.
    for (UINT candidate = n | 1;; candidate += 2) {
        bool prime = true;
        for (UINT divisor = 3; divisor * divisor <= candidate && prime; divisor += 2)
            prime = candidate % divisor != 0;
        if (prime)
            return candidate;
    }
}

}  // namespace

void TextMapSink::Reserve(size_t sections)
{
    constexpr size_t kLargestTable = 1u << 24;   // 16 M buckets: far beyond any real file
    // For example, 100 sections ask for 120 buckets, which become 127.
    size_t wanted = sections + sections / 5;
    if (!m_texts.IsEmpty() || wanted <= m_texts.GetHashTableSize())
        return;
    // The count is capped at kLargestTable before it narrows to UINT.
    m_texts.InitHashTable(PrimeAtLeast(static_cast<UINT>(wanted < kLargestTable ? wanted : kLargestTable)));
}

void TextMapSink::Store(const std::wstring& code, const std::wstring& text)
{
    // operator[] adds the code or overwrites its text, so the last section of a code wins.
    m_texts[code.c_str()] = CString(text.data(), static_cast<int>(text.size()));
}

}  // namespace tqdict
