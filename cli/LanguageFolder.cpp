// SPDX-License-Identifier: MIT
#include "LanguageFolder.h"

#include "Console.h"
#include "ErrorText.h"

#include <windows.h>

namespace cli {
namespace {

class FindHandle
{
public:
    explicit FindHandle(HANDLE handle) : m_handle(handle) {}
    ~FindHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& error)
{
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        error = L"cannot open " + path + L": " + ErrorText(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) {
        error = L"cannot read " + path + L": too large";
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read,
                      nullptr)) {
            error = L"cannot read " + path + L": " + ErrorText(GetLastError());
            return false;
        }
        if (read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    return true;
}

bool EndsWithIni(const std::wstring& name)
{
    return name.size() >= 4 && _wcsicmp(name.c_str() + name.size() - 4, L".ini") == 0;
}

}  // namespace

bool ReadLanguageFolder(const std::wstring& folder, std::vector<dictcheck::LanguageFile>& files,
                        std::wstring& error)
{
    std::wstring base = folder;
    while (base.size() > 1 && (base.back() == L'\\' || base.back() == L'/'))
        base.pop_back();
    const DWORD attributes = GetFileAttributesW(base.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = L"no folder " + folder;
        return false;
    }
    WIN32_FIND_DATAW entry{};
    FindHandle find(FindFirstFileW((base + L"\\*.ini").c_str(), &entry));
    if (find.get() == INVALID_HANDLE_VALUE)
        return true;  // no language file: the caller says so
    do {
        const std::wstring name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !EndsWithIni(name))
            continue;
        dictcheck::LanguageFile file;
        file.name = ToUtf8(name);
        if (!ReadWholeFile(base + L"\\" + name, file.bytes, error))
            return false;
        files.push_back(std::move(file));
    } while (FindNextFileW(find.get(), &entry));
    return true;
}

}  // namespace cli
