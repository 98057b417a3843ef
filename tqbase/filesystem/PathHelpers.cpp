// SPDX-License-Identifier: MIT
#include "PathHelpers.h"

#include "PathText.h"

#include <io.h>

#include <vector>

namespace {

// The full file name of the process's executable. GetModuleFileNameW cuts a name that
// does not fit (and then fills the whole buffer), so the buffer grows until the name fits.
CString ExecutableFileName()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return CString();
        if (n < buffer.size())
            return CString(buffer.data(), static_cast<int>(n));
        // The longest name the system can hand out is 32767 characters.
        if (buffer.size() > 32768)
            return CString(buffer.data(), static_cast<int>(n));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

CString GetAppPath()
{
    CString fileName = ExecutableFileName();
    int folderLength = tqbase::FolderPartLength(fileName, fileName.GetLength());
    return fileName.Left(folderLength);
}

int IsFileExist(CString path)
{
    return _waccess(path, 0) != -1 ? 1 : 0;
}

CString GetFilePath(CString path)
{
    int last = tqbase::LastSeparator(path, path.GetLength());
    return last < 0 ? CString() : path.Left(last + 1);
}

CString GetFileName(CString path)
{
    int last = tqbase::LastSeparator(path, path.GetLength());
    return last < 0 ? path : path.Mid(last + 1);
}

long long GetFileSize(CString path)
{
    CFileStatus status{};
    if (!CFile::GetStatus(path, status))
        return -1;
    return static_cast<long long>(status.m_size);
}

CString NormalizeFilePath(CString path)
{
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\')
        path += L'\\';
    return path;
}

CString ChangeString(CString text)
{
    CString quoted(L'"');
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t ch = text[i];
        quoted += ch;
        if (ch == L'\\')
            quoted += L'\\';
    }
    quoted += L'"';
    return quoted;
}
