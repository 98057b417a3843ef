// SPDX-License-Identifier: MIT
#include "DiskSpace.h"

#include "SizeText.h"

namespace {

// Both counts of one query, zero until the system answers, so any failure reads as 0 for each.
struct DriveSpace
{
    long long total = 0;
    long long free = 0;
};

// Asks the system about the drive whose letter starts `path`; zeros when it cannot.
DriveSpace QueryDrive(const CString& path)
{
    DriveSpace space;
    if (path.IsEmpty())
        return space;
    CString root;
    // Only the first character is used: "D:\Data" asks about "D:\", while "\\server\share" builds
    // "\:\", which the system rejects, leaving zeros.
    root.Format(L"%c:\\", path[0]);
    ULARGE_INTEGER callerFree{}, total{}, totalFree{};
    if (GetDiskFreeSpaceExW(root, &callerFree, &total, &totalFree)) {
        space.total = static_cast<long long>(total.QuadPart);
        // callerFree is requested but never returned.
        space.free = static_cast<long long>(totalFree.QuadPart);
    }
    return space;
}

CString ToCString(const std::wstring& text)
{
    // The explicit length copies exactly the string's characters.
    return CString(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

long long GetDiskTotalSpace(CString path)
{
    return QueryDrive(path).total;
}

long long GetDiskFreeSpaceW(CString path)
{
    return QueryDrive(path).free;
}

CString GetDiskTotalSpaceString(CString path)
{
    return ToCString(tqbase::SizeText(GetDiskTotalSpace(path)));
}

CString GetDiskFreeSpaceString(CString path)
{
    return ToCString(tqbase::SizeText(GetDiskFreeSpaceW(path)));
}
