// SPDX-License-Identifier: MIT
// Dialog data exchange's number rules (see ddxtext.h).
#include "ddxtext.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace afx_ddx {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The number's characters without the blanks around it; false when empty.
bool Trim(const wchar_t* text, const wchar_t*& begin, const wchar_t*& end)
{
    if (text == nullptr)
        return false;
    begin = text;
    while (IsBlank(*begin))
        ++begin;
    end = begin + std::wcslen(begin);
    while (end > begin && IsBlank(end[-1]))
        --end;
    return end > begin;
}

// Decimal digits [p, end) into magnitude; false when there are none, another character,
// or more than limit.
bool ReadDigits(const wchar_t* p, const wchar_t* end, std::uint64_t limit, std::uint64_t& magnitude)
{
    if (p == end)
        return false;
    magnitude = 0;
    for (; p < end; ++p) {
        if (!IsDigit(*p))
            return false;
        unsigned digit = static_cast<unsigned>(*p - L'0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

}  // namespace

bool ParseSigned(const wchar_t* text, std::int64_t minValue, std::int64_t maxValue, std::int64_t& value)
{
    const wchar_t *p, *end;
    if (!Trim(text, p, end))
        return false;
    bool negative = false;
    if (*p == L'+' || *p == L'-') {
        negative = *p == L'-';
        ++p;
    }
    // The magnitude of the most negative int64 is one more than the largest.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(INT64_MAX) + 1 : static_cast<std::uint64_t>(INT64_MAX);
    std::uint64_t magnitude;
    if (!ReadDigits(p, end, limit, magnitude))
        return false;
    std::int64_t result;
    if (negative)
        result = magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    else
        result = static_cast<std::int64_t>(magnitude);
    if (result < minValue || result > maxValue)
        return false;
    value = result;
    return true;
}

bool ParseUnsigned(const wchar_t* text, std::uint64_t maxValue, std::uint64_t& value)
{
    const wchar_t *p, *end;
    if (!Trim(text, p, end))
        return false;
    if (*p == L'+')
        ++p;
    std::uint64_t magnitude;
    if (!ReadDigits(p, end, maxValue, magnitude))
        return false;
    value = magnitude;
    return true;
}

bool ParseDouble(const wchar_t* text, double& value)
{
    const wchar_t *begin, *end;
    if (!Trim(text, begin, end))
        return false;
    // The form first: [sign] digits [. digits] [e [sign] digits], with a digit somewhere
    // in the mantissa. This keeps out "inf", "nan" and "0x1p3", which wcstod would take.
    const wchar_t* p = begin;
    if (*p == L'+' || *p == L'-')
        ++p;
    bool mantissaDigit = false;
    while (p < end && IsDigit(*p)) {
        ++p;
        mantissaDigit = true;
    }
    if (p < end && *p == L'.') {
        ++p;
        while (p < end && IsDigit(*p)) {
            ++p;
            mantissaDigit = true;
        }
    }
    if (!mantissaDigit)
        return false;
    if (p < end && (*p == L'e' || *p == L'E')) {
        ++p;
        if (p < end && (*p == L'+' || *p == L'-'))
            ++p;
        if (p == end || !IsDigit(*p))
            return false;
        while (p < end && IsDigit(*p))
            ++p;
    }
    if (p != end)
        return false;
    std::wstring number(begin, end);
    errno = 0;
    wchar_t* stop = nullptr;
    double result = std::wcstod(number.c_str(), &stop);
    if (stop != number.c_str() + number.size() || !std::isfinite(result))
        return false;
    // ERANGE also reports underflow, which gives a usable (tiny or zero) value.
    if (errno == ERANGE && std::fabs(result) > 1.0)
        return false;
    value = result;
    return true;
}

std::wstring FormatDouble(double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.*g", 15, value);
    return buffer;
}

}  // namespace afx_ddx
