// SPDX-License-Identifier: MIT
#include "LinkGuard.h"

#include <cwchar>
#include <vector>

namespace tqbase {

bool ShowsAsLink(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

CString OpenedPath(HANDLE handle)
{
    // Most paths fit the first buffer: one query per entry.
    wchar_t first[MAX_PATH];
    DWORD n = GetFinalPathNameByHandleW(handle, first, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0)
        return CString();
    if (n < MAX_PATH)
        return CString(first, static_cast<int>(n));
    std::vector<wchar_t> buffer;
    while (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            return CString();
    }
    return CString(buffer.data(), static_cast<int>(n));
}

bool OpenedAsItself(const CString& folderOpened, const CString& opened, const CString& name)
{
    if (folderOpened.IsEmpty() || opened.IsEmpty() || name.IsEmpty())
        return false;
    // Compared piece by piece: no joined path is built for every entry.
    int folderLength = folderOpened.GetLength();
    const bool separated = folderOpened[folderLength - 1] == L'\\';
    const int nameAt = separated ? folderLength : folderLength + 1;
    if (opened.GetLength() != nameAt + name.GetLength())
        return false;
    if (!separated && opened[folderLength] != L'\\')
        return false;
    // The case rule of CString::CompareNoCase.
    return _wcsnicmp(opened, folderOpened, static_cast<size_t>(folderLength)) == 0 &&
           _wcsnicmp(static_cast<const wchar_t*>(opened) + nameAt, name, static_cast<size_t>(name.GetLength())) == 0;
}

}  // namespace tqbase
