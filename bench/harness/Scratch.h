// SPDX-License-Identifier: MIT
// Places of the benchmark's own where it may create and delete freely.
//
// ScratchFolder: %TEMP%\TQBaseBench-<pid>, made at start and removed with all its content
// at the end. Every removal it does checks first that the path lies inside that folder.
//
// ScratchKey: HKCU\Software\TQBaseBench-<pid>, likewise made and removed with its subtree.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder itself, without a trailing backslash.
    const std::wstring& Path() const { return m_path; }
    // A path inside the folder.
    std::wstring Inside(const std::wstring& relative) const { return m_path + L"\\" + relative; }
    // True when `path` lies strictly inside the scratch folder.
    bool Contains(const std::wstring& path) const;
    // Removes `path` (a file or a folder with its content) when it lies inside the scratch
    // folder; raises a BenchFailure for any other path. Links are removed, never entered.
    void Remove(const std::wstring& path) const;

private:
    std::wstring m_path;
};

class ScratchKey
{
public:
    ScratchKey();
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    // "Software\TQBaseBench-<pid>", below HKEY_CURRENT_USER.
    const std::wstring& Path() const { return m_path; }
    std::wstring Inside(const std::wstring& relative) const { return m_path + L"\\" + relative; }
    // Removes HKCU\`path` with its subtree when it lies inside the scratch key; raises a
    // BenchFailure for any other path.
    void Remove(const std::wstring& path) const;

private:
    std::wstring m_path;
};

// Makes `path` (creating the key with every missing key above it) and closes it.
void CreateKey(HKEY root, const std::wstring& path);
bool KeyExists(HKEY root, const std::wstring& path);

// Writes a file of `size` bytes (a repeated pattern).
void WriteFileOfSize(const std::wstring& path, size_t size);
void WriteFileBytes(const std::wstring& path, const void* data, size_t size);
bool PathExists(const std::wstring& path);

}  // namespace bench
