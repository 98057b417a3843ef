// SPDX-License-Identifier: MIT
#include "EntryHandle.h"

namespace tqbase {

HANDLE OpenWithoutFollowing(const CString& path, DWORD access)
{
    return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

HANDLE OpenForDeletion(const CString& path)
{
    return OpenWithoutFollowing(path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
}

bool ResetAttributes(HANDLE entry)
{
    // Zero times mean "unchanged"; FILE_ATTRIBUTE_NORMAL alone clears every other attribute.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof basic) != 0;
}

bool DeleteThrough(HANDLE entry)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace tqbase
