#include "DirectoryOperations.h"

#include "PathText.h"
#include "../ui/MessageBox.h"

#include <shlwapi.h>

namespace {

constexpr int kNestingLimit = 20;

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

// Deletes a link (reparse point) itself. The link is opened without following it; the
// deletion goes ahead only when the opened object reports itself as a reparse point,
// because a system that followed the link anyway would otherwise delete its target (Wine
// does so for Unix symbolic links to folders, and then removes an empty target folder).
void RemoveLinkItself(const CString& path)
{
    FileHandle link(CreateFileW(path, DELETE | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr));
    if (!link.IsValid())
        return;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(link.Get(), FileAttributeTagInfo, &tag, sizeof tag))
        return;
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(link.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

bool IsLink(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Empties and removes a folder that is known not to be a link.
void DeleteTree(const CString& folder)
{
    CFileFind finder;
    BOOL more = finder.FindFile(folder + L"\\*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        CString entry = finder.GetFilePath();
        if (finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)) {
            RemoveLinkItself(entry);
            continue;
        }
        SetFileAttributesW(entry, FILE_ATTRIBUTE_NORMAL);
        if (finder.IsDirectory())
            DeleteTree(entry);
        else
            DeleteFileW(entry);
    }
    finder.Close();
    RemoveDirectoryW(folder);
}

}  // namespace

int RecursiveCreateDirectory(CString path, int depth)
{
    if (PathIsDirectoryW(path))
        return 1;
    ++depth;
    if (depth > kNestingLimit) {
        MyMessageBox(L"CreateDirectory " + path + L" Failed", 0);
        return 0;
    }
    int last = path.ReverseFind(L'\\');
    if (last < 0) {
        // A bare relative name: nothing above it to create, so it goes into the current
        // folder.
        return CreateDirectoryW(path, nullptr) ? 1 : 0;
    }
    int parentResult = RecursiveCreateDirectory(path.Left(last), depth);
    if (last == path.GetLength() - 1)
        return parentResult;
    BOOL created = CreateDirectoryW(path, nullptr);
    return (parentResult && created) ? 1 : 0;
}

void EnumFiles(CString folder, CStringArray& names, CString pattern)
{
    if (pattern.IsEmpty())
        pattern = L"*.*";
    folder = folder.Left(tqbase::FolderArgumentLength(folder, folder.GetLength()));
    CFileFind finder;
    BOOL more = finder.FindFile(folder + L"\\" + pattern);
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        names.Add(finder.GetFileName());
    }
    finder.Close();
}

void DeleteDirectory(CString folder)
{
    folder = folder.Left(tqbase::FolderArgumentLength(folder, folder.GetLength()));
    // Also catches a lone "\", which would otherwise name the current drive's root.
    if (folder.IsEmpty())
        return;
    DWORD attributes = GetFileAttributesW(folder);
    if (IsLink(attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveLinkItself(folder);
        return;
    }
    DeleteTree(folder);
}
