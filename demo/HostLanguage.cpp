// SPDX-License-Identifier: MIT
#include "HostLanguage.h"

#include <TQBase.h>

#include "SampleHostIds.h"

namespace {
// The main ids are the ones the Language menu handlers pass (1033, 2052); each code page is the
// one its file is written in.
const HostLanguageInfo kLanguages[] = {
    {1033, 1252, ID_LANGUAGE_ENGLISH, L"English.ini"},
    {2052, 936, ID_LANGUAGE_CHINESE, L"Chinese.ini"},
};

// True when the file holds a byte outside ASCII (or cannot be read: then nothing is
// known, and the dictionary decides what shows).
bool HoldsNonAscii(const CString& path)
{
    // Write sharing lets a file that is open elsewhere for writing still be read.
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened gives false, so no code-page message names it.
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    unsigned char buffer[4096];
    DWORD read = 0;
    // Reading stops at the first byte of 0x80 or above, at end of file (zero bytes read), or when
    // a read fails.
    while (!found && ::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        for (DWORD i = 0; i < read && !found; ++i)
            found = buffer[i] >= 0x80;
    }
    ::CloseHandle(file);
    return found;
}
}  // namespace

const HostLanguageInfo* CHostLanguage::Languages(int& count)
{
    // The count comes from the array itself, so a new row needs no change here.
    count = static_cast<int>(sizeof(kLanguages) / sizeof(kLanguages[0]));
    return kLanguages;
}

const HostLanguageInfo* CHostLanguage::Find(unsigned long mainId)
{
    for (const HostLanguageInfo& language : kLanguages) {
        if (language.mainId == mainId)
            return &language;
    }
    return nullptr;
}

long CHostLanguage::Load(const CString& folder)
{
    // Kept for WhyNotShown, which builds file paths and its message from it.
    m_folder = folder;
    return LoadDictionarys(folder);
}

CString CHostLanguage::Text(const wchar_t* code) const
{
    return TranslateCode(code, m_mainId, 0);
}

CString CHostLanguage::WhyNotShown(const HostLanguageInfo& language) const
{
    CString message;
    // A language is missing when APP_TITLE comes back as the code itself, which is what Text
    // yields when no text exists.
    if (TranslateCode(L"APP_TITLE", language.mainId, 0) == L"APP_TITLE") {
        message.Format(Text(L"MSG_LANGUAGE_MISSING"), static_cast<LPCWSTR>(m_folder));
        return message;
    }
    const unsigned int systemCodePage = ::GetACP();
    // Only a file with a byte of 0x80 or above is refused on a mismatch. For example, Chinese.ini
    // (936) holding such bytes on a 1252 system gives the message with 936 and 1252.
    if (language.codePage != systemCodePage && HoldsNonAscii(m_folder + L"\\" + language.fileName))
        message.Format(Text(L"MSG_LANGUAGE_CODE_PAGE"), language.codePage, systemCodePage);
    return message;
}

void CHostLanguage::TranslateChildren(CWnd* pWnd) const
{
    RetranslateWnd(pWnd, m_mainId, 0);
}

void CHostLanguage::TranslateMenuTexts(CMenu& menu) const
{
    RetranslateMenu(&menu, m_mainId, 0);
}
