// SPDX-License-Identifier: MIT
#include "LinkGuard.h"

#include <winternl.h>

#include <cwchar>
#include <vector>

namespace tqbase {

bool ShowsAsLink(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

namespace {

// The object's name as the system keeps it ("\??\C:\dir\name" under Wine), in the form
// GetFinalPathNameByHandleW gives ("\\?\C:\dir\name"); empty for any other form.
CString ObjectPath(HANDLE handle)
{
    std::vector<ULONGLONG> buffer(1024);
    for (int attempt = 0; attempt < 4; ++attempt) {
        ULONG needed = 0;
        const ULONG bytes = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
        NTSTATUS status = NtQueryObject(handle, ObjectNameInformation, buffer.data(), bytes, &needed);
        if (NT_SUCCESS(status)) {
            const auto* info = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
            CString name(info->Name.Buffer, info->Name.Length / static_cast<int>(sizeof(wchar_t)));
            if (name.Left(4) != L"\\??\\")
                return CString();
            return L"\\\\?\\" + name.Mid(4);
        }
        if (needed <= bytes)
            return CString();
        buffer.resize(needed / sizeof(ULONGLONG) + 1);
    }
    return CString();
}

}  // namespace

CString OpenedPath(HANDLE handle)
{
    // Most paths fit the first buffer: one query per entry.
    wchar_t first[MAX_PATH];
    DWORD n = GetFinalPathNameByHandleW(handle, first, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) {
        // Wine answers only for paths shorter than MAX_PATH; the object's name has no limit.
        return ObjectPath(handle);
    }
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
