// SPDX-License-Identifier: MIT
#include "SizeText.h"

#include <cwchar>

namespace tqbase {

namespace {
constexpr long long kKB = 1024LL;
constexpr long long kMB = kKB * 1024;
constexpr long long kGB = kMB * 1024;
constexpr long long kTB = kGB * 1024;

std::wstring Format(const wchar_t* format, double value)
{
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], format, value);
    return text;
}
}  // namespace

std::wstring SizeText(long long bytes)
{
    if (bytes <= kKB)
        return std::to_wstring(bytes);
    if (bytes <= kMB)
        return std::to_wstring(bytes / kKB) + L"KB";
    // Scaling by an exact power of two keeps the quotient exact; only the printing rounds.
    if (bytes <= kGB)
        return Format(L"%5.1fMB", static_cast<double>(bytes) / static_cast<double>(kMB));
    if (bytes <= kTB)
        return Format(L"%5.1fGB", static_cast<double>(bytes) / static_cast<double>(kGB));
    return Format(L"%5.1fTB", static_cast<double>(bytes) / static_cast<double>(kTB));
}

}  // namespace tqbase
