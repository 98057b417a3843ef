// SPDX-License-Identifier: MIT
// Wide text as UTF-8, for test failure messages.
#pragma once

#include <windows.h>

#include <string>

inline std::string Narrow(const wchar_t* text)
{
    if (text == nullptr)
        return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return std::string();
    std::string result(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], n, nullptr, nullptr);
    return result;
}
