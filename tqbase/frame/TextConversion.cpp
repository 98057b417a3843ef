// SPDX-License-Identifier: MIT
#include "TextConversion.h"

#include <windows.h>
#include <cstring>

char* WCharToChar(wchar_t* text, int& length)
{
    // With length -1 the call sizes the whole text plus its terminator, so "ab" needs 3; a null
    // text skips the call and leaves n at 0.
    int n = text ? WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
    if (n < 0)
        n = 0;
    // For n of 0 this is still a valid zero-element block, which the caller must release with
    // delete[] like any other.
    char* buffer = new char[n];
    if (n > 0) {
        std::memset(buffer, 0, static_cast<size_t>(n));
        WideCharToMultiByte(CP_OEMCP, 0, text, -1, buffer, n, nullptr, nullptr);
    }
    length = n;
    return buffer;
}

wchar_t* CharToWChar(char* text, int& length)
{
    int n = text ? MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0) : 0;
    if (n < 0)
        n = 0;
    wchar_t* buffer = new wchar_t[n];
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, n);
    length = n;
    return buffer;
}
