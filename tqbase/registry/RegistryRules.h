// SPDX-License-Identifier: MIT
// RegistryRules: the plain arithmetic of the registry functions, free of platform calls so
// it can be tested with plain data.
//
// - The view rule: a 32-bit process under WOW64 adds KEY_WOW64_64KEY to every access of
//   the TQReg family, so it reaches the keys that 64-bit programs see; elsewhere nothing is
//   added.
// - String data: a stored string counts only as far as the data that the query returned.
//   It ends at its first null character or at the end of that data, whichever comes first,
//   so a value stored without its terminator still reads correctly and nothing beyond the
//   returned bytes is ever looked at. An odd last byte is not a whole character and is
//   left out.
#pragma once

#include <cstddef>

namespace tqreg {

constexpr unsigned long kWow64_64Key = 0x0100;  // KEY_WOW64_64KEY

constexpr unsigned long AccessInView(unsigned long baseAccess, int wow64)
{
    return wow64 != 0 ? (baseAccess | kWow64_64Key) : baseAccess;
}

// Characters of the string held in the first `byteCount` bytes of `data`.
inline std::size_t StoredTextLength(const wchar_t* data, std::size_t byteCount)
{
    std::size_t available = byteCount / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < available && data[length] != L'\0')
        ++length;
    return length;
}

}  // namespace tqreg
