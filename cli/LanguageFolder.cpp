// SPDX-License-Identifier: MIT
#include "LanguageFolder.h"

#include "Console.h"
#include "ErrorText.h"
#include "Win32Handles.h"
#include "po/PoFileIo.h"

#include <windows.h>

namespace cli {
namespace {

bool EndsWithIni(const std::wstring& name)
{
    return name.size() >= 4 && _wcsicmp(name.c_str() + name.size() - 4, L".ini") == 0;
}

}  // namespace

bool ReadLanguageFolder(const std::wstring& folder, std::vector<dictcheck::LanguageFile>& files,
                        std::wstring& error)
{
    std::wstring base = folder;
    // Trailing separators are removed so that "lang\" and "lang" name the same folder and the
    // pattern below gets a single separator. A lone "\" is kept.
    while (base.size() > 1 && (base.back() == L'\\' || base.back() == L'/'))
        base.pop_back();
    const DWORD attributes = GetFileAttributesW(base.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = L"no folder " + folder;
        return false;
    }
    WIN32_FIND_DATAW entry{};
    FindHandle find(FindFirstFileW((base + L"\\*.ini").c_str(), &entry));
    // FindFirstFileW also fails when nothing matches, so this returns true with no files added.
    if (find.get() == INVALID_HANDLE_VALUE)
        return true;  // no language file: the caller says so
    do {
        const std::wstring name = entry.cFileName;
        // Folders are skipped, and so are names that the pattern matched through their short form
        // without really ending in .ini.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !EndsWithIni(name))
            continue;
        dictcheck::LanguageFile file;
        file.name = ToUtf8(name);
        // 0x7FFFFFFF is the largest byte count an int holds. A file that fails to read aborts the
        // whole folder.
        if (!ReadBytesUpTo(base + L"\\" + name, 0x7FFFFFFF, L"too large", file.bytes, error))
            return false;
        files.push_back(std::move(file));
    } while (FindNextFileW(find.get(), &entry));
    return true;
}

}  // namespace cli
