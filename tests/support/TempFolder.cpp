// SPDX-License-Identifier: MIT
#include "TempFolder.h"

#include <shellapi.h>
#include <stdexcept>

namespace {
// Removes the contents depth first and then the folder. Nothing is reported: if anything is left,
// RemoveDirectoryW simply fails.
void RemoveTree(const CString& path)
{
    CString pattern = path + L"\\*";
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW(pattern, &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            CString name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            CString child = path + L"\\" + name;
            // A link is never entered: its target lies elsewhere. A test that makes one
            // removes it itself.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // Clears a read-only attribute, which would make DeleteFileW fail.
                SetFileAttributesW(child, FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child);
            }
        } while (FindNextFileW(hFind, &data));
        FindClose(hFind);
    }
    RemoveDirectoryW(path);
}
}  // namespace

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH];
    // The temp path ends in a backslash, so the format below appends "tq-<process id>-<counter>"
    // directly to it.
    GetTempPathW(MAX_PATH, base);
    // The counter is shared by every instance in the process and incremented atomically, so
    // threads get distinct names.
    static LONG counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString candidate;
        candidate.Format(L"%stq-%lu-%ld", base, GetCurrentProcessId(), InterlockedIncrement(&counter));
        // CreateDirectoryW fails when the name already exists, so a leftover folder moves the loop
        // on to the next counter value, up to 100 tries.
        if (CreateDirectoryW(candidate, nullptr)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() { RemoveTree(m_path); }

void TempFolder::WriteBytes(const wchar_t* name, const void* data, size_t size) const
{
    // CREATE_ALWAYS truncates an existing file. Share mode 0 keeps other openers out while it is
    // written.
    HANDLE h = CreateFileW(File(name), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create a test file");
    DWORD written = 0;
    BOOL ok = WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr);
    // The handle is closed before the check, so a failed write does not leave it open.
    CloseHandle(h);
    if (!ok || written != size)
        throw std::runtime_error("cannot write a test file");
}
