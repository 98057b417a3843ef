// SPDX-License-Identifier: MIT
#include "LinkGuard.h"

#include <vector>

namespace tqbase {

namespace {

// A file handle closed on every path.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (IsValid())
            CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

HANDLE OpenWithoutFollowing(const CString& path, DWORD access)
{
    return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

bool ShowsAsLink(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

CString OpenedPath(const CString& path)
{
    FileHandle handle(OpenWithoutFollowing(path, FILE_READ_ATTRIBUTES));
    if (!handle.IsValid())
        return CString();
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetFinalPathNameByHandleW(handle.Get(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            return CString();
        if (n < buffer.size())
            return CString(buffer.data(), static_cast<int>(n));
        buffer.resize(n + 1);
    }
}

bool OpensAsItself(const CString& folderOpened, const CString& entry, const CString& name)
{
    if (folderOpened.IsEmpty())
        return true;
    CString opened = OpenedPath(entry);
    if (opened.IsEmpty())
        return true;
    CString expected = folderOpened;
    if (expected[expected.GetLength() - 1] != L'\\')
        expected += L'\\';
    expected += name;
    return opened.CompareNoCase(expected) == 0;
}

void RemoveLinkItself(const CString& path)
{
    FileHandle link(OpenWithoutFollowing(path, DELETE | FILE_READ_ATTRIBUTES));
    if (!link.IsValid())
        return;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(link.Get(), FileAttributeTagInfo, &tag, sizeof tag))
        return;
    // Wine opens the target of a Unix symbolic link to a folder: it does not report a
    // reparse point, and deleting through it would empty and remove the target.
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(link.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace tqbase
