#include "HostLanguage.h"

#include <TQBase.h>

#include <vector>

#include "SampleHostIds.h"

namespace {
const HostLanguageInfo kLanguages[] = {
    {1033, 1252, ID_LANGUAGE_ENGLISH, L"English.ini"},
    {2052, 936, ID_LANGUAGE_CHINESE, L"Chinese.ini"},
};

// True when the file holds a byte outside ASCII (or cannot be read: then nothing is
// known, and the dictionary decides what shows).
bool HoldsNonAscii(const CString& path)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    unsigned char buffer[4096];
    DWORD read = 0;
    while (!found && ::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        for (DWORD i = 0; i < read && !found; ++i)
            found = buffer[i] >= 0x80;
    }
    ::CloseHandle(file);
    return found;
}

BOOL CALLBACK CollectWindow(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// Every descendant of hWnd, in any order.
std::vector<HWND> Descendants(HWND hWnd)
{
    std::vector<HWND> windows;
    ::EnumChildWindows(hWnd, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

CString TextOf(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}
}  // namespace

const HostLanguageInfo* CHostLanguage::Languages(int& count)
{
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
    if (TranslateCode(L"APP_TITLE", language.mainId, 0) == L"APP_TITLE") {
        message.Format(Text(L"MSG_LANGUAGE_MISSING"), static_cast<LPCWSTR>(m_folder));
        return message;
    }
    const unsigned int systemCodePage = ::GetACP();
    if (language.codePage != systemCodePage && HoldsNonAscii(m_folder + L"\\" + language.fileName))
        message.Format(Text(L"MSG_LANGUAGE_CODE_PAGE"), language.codePage, systemCodePage);
    return message;
}

void CHostLanguage::TranslateChildren(CWnd* pWnd)
{
    std::vector<HWND> windows = Descendants(pWnd->GetSafeHwnd());
    // Back to the codes, where the translation still shows.
    for (HWND hWnd : windows) {
        auto shown = m_shown.find(hWnd);
        if (shown != m_shown.end() && TextOf(hWnd) == shown->second.text)
            ::SetWindowTextW(hWnd, shown->second.code);
    }
    std::map<HWND, Shown> now;
    for (HWND hWnd : windows)
        now[hWnd].code = TextOf(hWnd);
    TranslateWnd(pWnd, m_mainId, 0);
    for (auto& entry : now)
        entry.second.text = TextOf(entry.first);
    m_shown.swap(now);   // windows destroyed meanwhile drop out
}

BOOL CHostLanguage::LoadTranslatedMenu(CMenu& menu, UINT nIDResource) const
{
    if (!menu.LoadMenu(nIDResource))
        return FALSE;
    TranslateMenu(&menu, m_mainId, 0);
    return TRUE;
}
