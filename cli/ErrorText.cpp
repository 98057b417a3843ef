// SPDX-License-Identifier: MIT
#include "ErrorText.h"

#include <windows.h>

namespace cli {

// Asks the system's message table in the default language. A status it does not know gives 0
// characters, and so "error <n>".
std::wstring ErrorText(unsigned long status)
{
    wchar_t buffer[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, status, 0, buffer, 512, nullptr);
    std::wstring text(buffer, length);
    // Trailing CR, LF and spaces are trimmed before the number is appended.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    const std::wstring number = std::to_wstring(status);
    return text.empty() ? L"error " + number : text + L" (" + number + L")";
}

}  // namespace cli
