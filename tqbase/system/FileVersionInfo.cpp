// SPDX-License-Identifier: MIT
#include "FileVersionInfo.h"

#include <windows.h>

#include <cwchar>
#include <new>
#include <vector>

namespace {

// "\StringFileInfo\<language><code page>\<item>" for the first translation, or for
// language and code page 0 when the resource has no translation table.
CString StringQuery(const void* block, const wchar_t* item)
{
    unsigned language = 0;
    unsigned codePage = 0;
    void* translation = nullptr;
    UINT bytes = 0;
    if (VerQueryValueW(block, L"\\VarFileInfo\\Translation", &translation, &bytes) &&
        translation != nullptr && bytes / 4 >= 1) {
        // Each entry: the language, then the code page, 16 bits each.
        language = static_cast<const WORD*>(translation)[0];
        codePage = static_cast<const WORD*>(translation)[1];
    }
    CString query;
    query.Format(L"\\StringFileInfo\\%04x%04x\\", language, codePage);
    query += item;
    return query;
}

bool ReadVersionText(const wchar_t* file, const wchar_t* item, CString& value)
{
    // An empty name, or one of separators only ("\", "\\"), would make the query name
    // the string table itself, which the platform "finds": that is no text.
    if (wcsspn(item, L"\\") == wcslen(item))
        return false;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0)
        return false;
    std::vector<BYTE> block(static_cast<size_t>(size) + 1);
    if (!GetFileVersionInfoW(file, 0, size, block.data()))
        return false;

    void* found = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), StringQuery(block.data(), item), &found, &length) || found == nullptr)
        return false;
    const wchar_t* text = static_cast<const wchar_t*>(found);

    // length counts characters, the terminator included when there is one; never read
    // past it.
    value = CString(text, static_cast<int>(wcsnlen(text, length)));
    value.Replace(L',', L'.');
    value.Replace(L' ', L'0');
    return true;
}

}  // namespace

bool TQGetFileVersionInfoW(wchar_t* file, wchar_t* item, CString& value)
{
    value.Empty();
    if (file == nullptr || item == nullptr)
        return false;
    try {
        return ReadVersionText(file, item, value);
    } catch (const std::bad_alloc&) {
        value.Empty();   // no room for the version data
        return false;
    }
}

bool TQGetFileDescriptionW(wchar_t* file, CString& value)
{
    return TQGetFileVersionInfoW(file, const_cast<wchar_t*>(L"FileDescription"), value);
}

bool TQGetFileVersionW(wchar_t* file, CString& value)
{
    return TQGetFileVersionInfoW(file, const_cast<wchar_t*>(L"FileVersion"), value);
}

bool TQGetFileCompanyW(wchar_t* file, CString& value)
{
    return TQGetFileVersionInfoW(file, const_cast<wchar_t*>(L"CompanyName"), value);
}
