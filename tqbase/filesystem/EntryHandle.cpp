// SPDX-License-Identifier: MIT
#include "EntryHandle.h"

#include <winternl.h>

#include <cwchar>

// Listing through a handle, from ntdll (the platform headers do not declare it).
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE folder, HANDLE event, PIO_APC_ROUTINE apc, PVOID apcContext,
                                               PIO_STATUS_BLOCK io, PVOID buffer, ULONG length,
                                               FILE_INFORMATION_CLASS what, BOOLEAN singleEntry,
                                               PUNICODE_STRING mask, BOOLEAN restartScan);

namespace tqbase {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The listing buffer: large enough for a few hundred entries a call.
constexpr DWORD kListingBytes = 64 * 1024;

bool IsDotOrDotDot(const wchar_t* name, size_t length)
{
    return (length == 1 && name[0] == L'.') || (length == 2 && name[0] == L'.' && name[1] == L'.');
}

constexpr NTSTATUS kNoMoreFiles = static_cast<NTSTATUS>(0x80000006L);   // STATUS_NO_MORE_FILES

// `text` as a counted string (no copy); false when it is too long for one.
bool Counted(const CString& text, UNICODE_STRING& counted)
{
    const size_t bytes = static_cast<size_t>(text.GetLength()) * sizeof(wchar_t);
    if (text.IsEmpty() || bytes > 0xFFFE)
        return false;
    counted.Buffer = const_cast<wchar_t*>(text.GetString());
    counted.Length = static_cast<USHORT>(bytes);
    counted.MaximumLength = static_cast<USHORT>(bytes);
    return true;
}

// Calls `take` with every record of a listing buffer but "." and "..".
template <typename Take>
void ForEachRecord(const void* buffer, Take take)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    for (size_t offset = 0;;) {
        const auto* record = reinterpret_cast<const FILE_ID_BOTH_DIR_INFORMATION*>(bytes + offset);
        const size_t length = record->FileNameLength / sizeof(wchar_t);
        if (!IsDotOrDotDot(record->FileName, length))
            take(ListedEntry{CString(record->FileName, static_cast<int>(length)), record->FileAttributes,
                             record->FileId.QuadPart});
        if (record->NextEntryOffset == 0)
            return;
        offset += record->NextEntryOffset;
    }
}

}  // namespace

HANDLE OpenChild(HANDLE folder, const CString& name, DWORD access)
{
    UNICODE_STRING counted;
    if (!Counted(name, counted)) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    // The exact name that the listing returned; no case folding asked for.
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &counted, 0, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE handle = INVALID_HANDLE_VALUE;
    NTSTATUS status = NtCreateFile(&handle, access, &attributes, &io, nullptr, 0, kShareAll, FILE_OPEN,
                                   FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT | FILE_SYNCHRONOUS_IO_NONALERT,
                                   nullptr, 0);
    if (!NT_SUCCESS(status)) {
        SetLastError(RtlNtStatusToDosError(status));
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

HANDLE OpenFolderByPath(const CString& path, DWORD access)
{
    return CreateFileW(path, access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool ListEntries(HANDLE folder, std::vector<ListedEntry>& entries)
{
    // ULONGLONG elements keep the records aligned as the system writes them.
    std::vector<ULONGLONG> buffer(kListingBytes / sizeof(ULONGLONG));
    for (BOOLEAN restart = TRUE;; restart = FALSE) {
        IO_STATUS_BLOCK io{};
        NTSTATUS status = NtQueryDirectoryFile(folder, nullptr, nullptr, nullptr, &io, buffer.data(), kListingBytes,
                                               FileIdBothDirectoryInformation, FALSE, nullptr, restart);
        if (status == kNoMoreFiles)
            return true;
        if (!NT_SUCCESS(status))
            return false;
        ForEachRecord(buffer.data(), [&entries](const ListedEntry& entry) { entries.push_back(entry); });
    }
}

bool FindEntry(HANDLE folder, const CString& name, ListedEntry& entry)
{
    UNICODE_STRING mask;
    if (!Counted(name, mask))
        return false;
    // A name without wildcards matches that one entry (by its short name too); a name
    // with them is no folder's own name.
    if (wcspbrk(name, L"*?<>\"") != nullptr)
        return false;
    std::vector<ULONGLONG> buffer(kListingBytes / sizeof(ULONGLONG));
    IO_STATUS_BLOCK io{};
    NTSTATUS status = NtQueryDirectoryFile(folder, nullptr, nullptr, nullptr, &io, buffer.data(), kListingBytes,
                                           FileIdBothDirectoryInformation, TRUE, &mask, TRUE);
    if (!NT_SUCCESS(status))
        return false;
    bool found = false;
    ForEachRecord(buffer.data(), [&](const ListedEntry& listed) {
        if (!found) {
            entry = listed;
            found = true;
        }
    });
    return found;
}

bool IsListedEntry(HANDLE entry, const ListedEntry& listed)
{
    if (listed.fileId == 0)
        return true;   // the file system gives no ids: the path check has to do
    IO_STATUS_BLOCK io{};
    FILE_INTERNAL_INFORMATION internal{};
    NTSTATUS status = NtQueryInformationFile(entry, &io, &internal, sizeof internal, FileInternalInformation);
    return NT_SUCCESS(status) && internal.IndexNumber.QuadPart == listed.fileId;
}

DWORD AttributesOf(HANDLE entry)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag))
        return INVALID_FILE_ATTRIBUTES;
    return tag.FileAttributes;
}

bool SetAttributes(HANDLE entry, DWORD attributes)
{
    // Zero times mean "unchanged".
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof basic) != 0;
}

bool ResetAttributes(HANDLE entry)
{
    // FILE_ATTRIBUTE_NORMAL alone clears every other attribute.
    return SetAttributes(entry, FILE_ATTRIBUTE_NORMAL);
}

DWORD LinkCount(HANDLE entry)
{
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(entry, FileStandardInfo, &standard, sizeof standard))
        return 1;
    return standard.NumberOfLinks;
}

bool DeleteThrough(HANDLE entry)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace tqbase
