// SPDX-License-Identifier: MIT
#include "TestFiles.h"

#include <windows.h>

// The copy is converted in place and then prefixed with the Z: drive.
std::wstring WinePath(std::wstring unixPath)
{
    for (wchar_t& c : unixPath)
        if (c == L'/')
            c = L'\\';
    return L"Z:" + unixPath;
}

std::string ReadAll(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    // Only the low 32 bits of the size are asked for. The string is then cut to what ReadFile
    // reports, so a failed read returns empty.
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}
