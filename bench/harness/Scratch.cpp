// SPDX-License-Identifier: MIT
#include "Scratch.h"

#include "Benchmark.h"

#include <string>
#include <vector>

namespace bench {

namespace {

// Each UTF-16 code unit is cut to one byte; here it only builds the text of failure messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Removes a folder's content and the folder, depth first; links are removed as links.
void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW data;
    // FindExInfoBasic skips the short names, and a large fetch reads many entries per call, which
    // helps with big folders.
    HANDLE find = FindFirstFileExW((path + L"\\*").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            // A folder that is a reparse point goes to RemoveDirectoryW, which removes the link
            // itself, so the walk never enters its target.
            if (folder && !link) {
                RemoveTree(child);
            } else if (folder) {
                RemoveDirectoryW(child.c_str());
            } else {
                // DeleteFileW does not remove a read-only file, so its attributes are cleared
                // first.
                if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                    SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // The results of the single removals are not checked; if anything is left inside, this last
    // call also fails and the folder stays.
    RemoveDirectoryW(path.c_str());
}

}  // namespace

ScratchFolder::ScratchFolder()
{
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW returns the size it needs when the buffer is too small, so n <= MAX_PATH also
    // confirms the path fit; n > 3 rules out a bare root such as "C:\".
    Expect(n > 3 && n <= MAX_PATH, "no temporary folder");
    std::wstring base(temp, n);
    // The trailing backslash is dropped so that Path() has none and Inside() adds exactly one.
    if (base.back() == L'\\')
        base.pop_back();
    m_path = base + L"\\TQBaseBench-" + std::to_wstring(GetCurrentProcessId());
    // Left over from an earlier run of a process with the same id: start clean.
    if (PathExists(m_path))
        RemoveTree(m_path);
    Expect(CreateDirectoryW(m_path.c_str(), nullptr) != 0, "cannot create " + Narrow(m_path));
}

ScratchFolder::~ScratchFolder() { RemoveTree(m_path); }

bool ScratchFolder::Contains(const std::wstring& path) const
{
    // With the root C:\T\B-7: "C:\T\B-7\a" passes; "C:\T\B-70\a" fails, because the character
    // after the prefix is '0'; "C:\T\B-7\..\x" fails on the "\.."; the root itself fails the
    // length test. The comparison is case-sensitive.
    return path.size() > m_path.size() + 1 && path.compare(0, m_path.size(), m_path) == 0 &&
           path[m_path.size()] == L'\\' && path.find(L"\\..") == std::wstring::npos;
}

void ScratchFolder::Remove(const std::wstring& path) const
{
    Expect(Contains(path), "refusing to remove " + Narrow(path) + ": outside the scratch folder");
    DWORD attributes = GetFileAttributesW(path.c_str());
    // A path that does not exist leaves nothing to remove, so this is no failure.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveTree(path);
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(path.c_str());
    else
        DeleteFileW(path.c_str());
}

ScratchKey::ScratchKey() : m_path(L"Software\\TQBaseBench-" + std::to_wstring(GetCurrentProcessId()))
{
    // Both deletions ignore their results, so a key missing from an earlier run with the same
    // process id is no error.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, m_path.c_str());
    CreateKey(HKEY_CURRENT_USER, m_path);
}

ScratchKey::~ScratchKey()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, m_path.c_str());
}

void ScratchKey::Remove(const std::wstring& path) const
{
    Expect(path.size() > m_path.size() + 1 && path.compare(0, m_path.size(), m_path) == 0 &&
               path[m_path.size()] == L'\\',
           "refusing to remove HKCU\\" + Narrow(path) + ": outside the scratch key");
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
}

void CreateKey(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    // RegCreateKeyExW also opens a key that already exists, so creating the same key twice
    // succeeds.
    LONG status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    Expect(status == ERROR_SUCCESS, "cannot create key " + Narrow(path));
    RegCloseKey(key);
}

bool KeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void WriteFileBytes(const std::wstring& path, const void* data, size_t size)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    Expect(file != INVALID_HANDLE_VALUE, "cannot create " + Narrow(path));
    DWORD written = 0;
    // A size of 0 skips WriteFile; written stays 0, which equals the size, so the empty file
    // passes the check below.
    BOOL ok = size == 0 || WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr);
    // The handle is closed before the check, so a write failure that throws still releases the
    // file.
    CloseHandle(file);
    Expect(ok && written == size, "cannot write " + Narrow(path));
}

void WriteFileOfSize(const std::wstring& path, size_t size)
{
    std::vector<char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    WriteFileBytes(path, bytes.data(), bytes.size());
}

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace bench
