// SPDX-License-Identifier: MIT
#include "ScratchFolder.h"

#include <vector>

namespace {

// Resolves `path` against the current folder, which also folds "." and ".." segments. It returns
// empty when the call fails or the result does not fit: on a short buffer GetFullPathNameW returns
// the size it needs, terminator included, so n >= 1024.
CString FullPath(const CString& path)
{
    wchar_t buffer[1024];
    DWORD n = GetFullPathNameW(path, 1024, buffer, nullptr);
    if (n == 0 || n >= 1024)
        return CString();
    return CString(buffer, static_cast<int>(n));
}

// Each char becomes one wchar_t of the same value, with no code-page conversion.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// A handle closed when it leaves scope.
struct Handle
{
    HANDLE h = nullptr;
    ~Handle()
    {
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, so both that and the default null
        // are left unclosed.
        if (h != nullptr && h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

}  // namespace

bool IsInsideScratch(const TempFolder& scratch, const CString& path)
{
    // Scratch spellings under four characters, such as "\" or "C:\", are refused before any
    // resolving.
    if (path.IsEmpty() || scratch.Path().GetLength() < 4)
        return false;
    CString root = FullPath(scratch.Path());
    CString full = FullPath(path);
    if (root.IsEmpty() || full.IsEmpty())
        return false;
    // Trimming first gives the prefix exactly one trailing separator even when the root was
    // spelled with one.
    root.TrimRight(L'\\');
    CString prefix = root + L"\\";
    // Equal length means the scratch folder itself. For example, with prefix "C:\T\" (5
    // characters), "C:\T\a" (6) passes and "C:\T" or "C:\T\" do not.
    if (full.GetLength() <= prefix.GetLength())
        return false;
    if (full.Left(prefix.GetLength()).CompareNoCase(prefix) != 0)
        return false;
    // No climbing back out through "..": the full path has those resolved already.
    return full.Find(L"\\..") < 0;
}

std::string UnixFileName(const CString& windowsPath)
{
    using UnixNameFn = char*(CDECL*)(LPCWSTR);
    // The function is looked up at run time, so where kernel32 does not export it the result is
    // simply empty.
    auto fn = reinterpret_cast<UnixNameFn>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    if (fn == nullptr)
        return std::string();
    char* name = fn(windowsPath);
    if (name == nullptr)
        return std::string();
    std::string result = name;
    // The Unix name is copied into `result` before its buffer is released on the process heap.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::string RunUnixShell(const TempFolder& scratch, const std::string& command)
{
    CString outputFile = scratch.File(L"unix-output.txt");
    std::string unixOutput = UnixFileName(outputFile);
    if (unixOutput.empty())
        return std::string();
    // The wait below ends as soon as this file exists, so a leftover from an earlier call must go
    // first.
    DeleteFileW(outputFile);
    // The output appears under its final name only once the command has finished.
    std::string script = "{ " + command + "; } > '" + unixOutput + ".part' 2>&1; mv '" + unixOutput + ".part' '" +
                         unixOutput + "'";
    if (!StartUnixProgram("/bin/sh -c \"" + script + "\""))
        return std::string();
    // Wine does not let us wait for a Unix process through its handle.
    for (int waited = 0; waited < 30000 && GetFileAttributesW(outputFile) == INVALID_FILE_ATTRIBUTES; waited += 20)
        Sleep(20);
    std::string output = ReadWholeFile(outputFile);
    // Removed after reading so the next call starts its wait on a missing file.
    DeleteFileW(outputFile);
    return output;
}

bool StartUnixProgram(const std::string& commandLine)
{
    std::wstring line = Widen(commandLine);
    // CreateProcessW may write into its command line, so it gets a writable, NUL-terminated copy.
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Both handles are closed at once; the caller learns only whether the start succeeded.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

std::string ReadWholeFile(const CString& path)
{
    std::string text;
    // FILE_SHARE_DELETE lets the file be deleted while it is still open here.
    Handle file{CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                            nullptr)};
    if (file.h == INVALID_HANDLE_VALUE)
        return text;
    char chunk[512];
    DWORD got = 0;
    // The loop stops at end of file, where ReadFile succeeds with 0 bytes, or on the first failed
    // read.
    while (ReadFile(file.h, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    return text;
}

bool MakeUnixSymlink(const TempFolder& scratch, const CString& target, const CString& link)
{
    // Both ends must lie inside the scratch folder before any shell command runs.
    if (!IsInsideScratch(scratch, target) || !IsInsideScratch(scratch, link))
        return false;
    std::string unixTarget = UnixFileName(target), unixLink = UnixFileName(link);
    if (unixTarget.empty() || unixLink.empty())
        return false;
    // The output of ln is ignored; success is judged only by the link's attributes below.
    RunUnixShell(scratch, "ln -s '" + unixTarget + "' '" + unixLink + "'");
    return (GetFileAttributesW(link) & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           GetFileAttributesW(link) != INVALID_FILE_ATTRIBUTES;
}

void RemoveUnixSymlink(const TempFolder& scratch, const CString& link)
{
    // Paths outside the scratch folder are ignored without notice.
    if (!IsInsideScratch(scratch, link))
        return;
    std::string unixLink = UnixFileName(link);
    if (unixLink.empty())
        return;
    // unlink(1) removes the link itself and refuses anything that is a folder.
    RunUnixShell(scratch, "unlink '" + unixLink + "'");
}
