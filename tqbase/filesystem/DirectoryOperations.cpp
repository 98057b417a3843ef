#include "DirectoryOperations.h"

#include "../dictionary/LibraryTexts.h"
#include "PathText.h"
#include "../ui/MessageBox.h"

#include <shlwapi.h>

#include <vector>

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

// The full path of what the system opens for `path`, links resolved; empty when it cannot
// tell.
CString OpenedPath(const CString& path)
{
    FileHandle handle(CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr));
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

// Whether the entry `name` of a folder (whose opened path is `folderOpened`) is what the
// system opens under its name. An entry that opens somewhere else is a link whose target
// lies elsewhere, even when it does not carry the reparse-point attribute: Wine shows a
// Unix symbolic link to a file as a plain file, and deleting it by name deletes its target.
// When the system cannot tell, there is no sign of a link and the entry counts as itself.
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

bool IsLink(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Empties and removes a folder that is known not to be a link.
void DeleteTree(const CString& folder)
{
    CString folderOpened = OpenedPath(folder);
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
        // A link the system does not show as one cannot be removed without its target:
        // it stays, untouched.
        if (!OpensAsItself(folderOpened, entry, finder.GetFileName()))
            continue;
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
        MyMessageBox(tqtext::TextWith(tqtext::LibraryText::CreateDirectoryFailed, path), 0);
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
