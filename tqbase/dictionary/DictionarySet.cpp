// SPDX-License-Identifier: MIT
#include "Translation.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

// The process-wide dictionary. Deliberately not freed when the library unloads: the
// framework it lives in may be gone by then.
CTQDictionary* g_pDictionary = nullptr;

// The first two characters of the current folder (the drive letter and its colon). A
// current folder longer than the usual buffer is read into a larger one, so the drive is
// never lost.
CString CurrentDrive()
{
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return CString();
        if (length < buffer.size())
            return CString(buffer.data(), length < 2 ? static_cast<int>(length) : 2);
        buffer.assign(length + 1, L'\0');   // the folder changed size meanwhile: again
    }
    return CString();
}

// Drive paths (C:\Lang) and UNC paths (\\server\share) as they are; anything else gets
// the current drive in front.
CString WithDrive(const CString& path)
{
    if (path.Find(L':') == 1)
        return path;
    if (path.GetLength() >= 2 && path[0] == L'\\' && path[1] == L'\\')
        return path;
    return CurrentDrive() + path;
}

}  // namespace

long LoadDictionarys(CString strFolder)
{
    delete g_pDictionary;
    g_pDictionary = nullptr;
    g_pDictionary = new CTQDictionary(WithDrive(strFolder), 0);
    return g_pDictionary->VerifyDictionary();
}

CString TranslateCode(CString strCode, unsigned long nMainId, int bSearchAll)
{
    if (g_pDictionary == nullptr)
        return strCode;
    // Handed on, not copied: a copy of a shared text costs two locked counter changes.
    return g_pDictionary->Translate(std::move(strCode), nMainId, bSearchAll);
}
