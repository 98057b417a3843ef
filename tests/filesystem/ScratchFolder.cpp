#include "ScratchFolder.h"

#include <vector>

namespace {

CString FullPath(const CString& path)
{
    wchar_t buffer[1024];
    DWORD n = GetFullPathNameW(path, 1024, buffer, nullptr);
    if (n == 0 || n >= 1024)
        return CString();
    return CString(buffer, static_cast<int>(n));
}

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
        if (h != nullptr && h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

}  // namespace

bool IsInsideScratch(const TempFolder& scratch, const CString& path)
{
    if (path.IsEmpty() || scratch.Path().GetLength() < 4)
        return false;
    CString root = FullPath(scratch.Path());
    CString full = FullPath(path);
    if (root.IsEmpty() || full.IsEmpty())
        return false;
    root.TrimRight(L'\\');
    CString prefix = root + L"\\";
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
    auto fn = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (fn == nullptr)
        return std::string();
    char* name = fn(windowsPath);
    if (name == nullptr)
        return std::string();
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::string RunUnixProgram(const std::wstring& commandLine, int& exitCode)
{
    exitCode = -1;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle readEnd, writeEnd;
    if (!CreatePipe(&readEnd.h, &writeEnd.h, &inherit, 0))
        return std::string();
    SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd.h;
    startup.hStdError = writeEnd.h;
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return std::string();
    Handle processHandle{process.hProcess}, threadHandle{process.hThread};
    CloseHandle(writeEnd.h);
    writeEnd.h = nullptr;

    std::string output;
    char chunk[512];
    DWORD got = 0;
    while (ReadFile(readEnd.h, chunk, sizeof chunk, &got, nullptr) && got > 0)
        output.append(chunk, got);
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code))
        exitCode = static_cast<int>(code);
    return output;
}

bool MakeUnixSymlink(const TempFolder& scratch, const CString& target, const CString& link)
{
    if (!IsInsideScratch(scratch, target) || !IsInsideScratch(scratch, link))
        return false;
    std::string unixTarget = UnixFileName(target), unixLink = UnixFileName(link);
    if (unixTarget.empty() || unixLink.empty())
        return false;
    int code = -1;
    RunUnixProgram(L"/bin/ln -s \"" + Widen(unixTarget) + L"\" \"" + Widen(unixLink) + L"\"", code);
    return code == 0;
}

void RemoveUnixSymlink(const TempFolder& scratch, const CString& link)
{
    if (!IsInsideScratch(scratch, link))
        return;
    std::string unixLink = UnixFileName(link);
    if (unixLink.empty())
        return;
    // unlink(1) removes the link itself and refuses anything that is a folder.
    int code = -1;
    RunUnixProgram(L"/usr/bin/unlink \"" + Widen(unixLink) + L"\"", code);
}
