// SPDX-License-Identifier: MIT
// tqdemotour: the sample host's guided tour, from outside. It starts the host (unchanged,
// as a user would, from its program folder with its language folder beside it), shows
// every page in English and in Chinese and one message box through the host's own windows,
// saves a picture of each into a folder as a BMP file (registry-english.bmp, ...,
// message-box.bmp), prints one line per step and exits 0 when every step worked.
//
//   tqdemotour <host program> <picture folder>
//
// Every page is reached as a user reaches it: the Language menu's commands, clicks on the
// tabs and buttons, a typed key path, a folder chosen in the folder browser. Any message
// box the tour did not ask for (a language file the library could not read, say) is
// pictured as unexpected-<n>.bmp, closed, and fails the tour, so it never waits for a user.
// The message box step deletes a registry key that the tour makes for it
// (HKCU\Software\TQBase sample tour) and removes again at the end.
#include <TQBase.h>

#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "HostProcess.h"
#include "MessageBoxDriver.h"
#include "SampleHostIds.h"
#include "TourTexts.h"
#include "WindowPicture.h"

namespace {
class CTourApp : public CWinApp
{
public:
    CTourApp() : CWinApp(L"tqdemotour") {}
};
CTourApp theApp;

const wchar_t kTourKey[] = L"Software\\TQBase sample tour";
const wchar_t kTourKeyText[] = L"HKCU\\Software\\TQBase sample tour";
const wchar_t kDoomedSubkey[] = L"Old settings";
const int kYesButton = 7009;   // the library's message box: Yes
const unsigned long kEnglish = 1033, kChinese = 2052;

enum Page { RegistryPage, FilesPage, ServicesPage };

void Say(const wchar_t* format, ...)
{
    CString line;
    va_list args;
    va_start(args, format);
    line.FormatV(format, args);
    va_end(args);
    // A console shows text in the OEM code page, which is what WCharToChar gives.
    int length = 0;
    std::unique_ptr<char[]> text(WCharToChar(line.GetBuffer(), length));
    line.ReleaseBuffer();
    std::printf("tour: %s\n", length > 0 ? text.get() : "");
    std::fflush(stdout);
}

bool IsDialog(HWND window)
{
    return ClassNameOf(window) == L"#32770";
}

class CTour
{
public:
    CTour(const CString& host, const CString& folder) : m_hostPath(host), m_folder(folder) {}

    int Run();

private:
    bool Fail(const wchar_t* format, ...);
    bool Picture(HWND window, const wchar_t* name);
    int CloseUnexpectedBoxes();
    bool StartHost();
    bool Switch(unsigned long mainId, const wchar_t* language);
    bool ShowPage(int page);
    bool CheckTexts(unsigned long mainId, CString& problems);
    void PageInLanguage(int page, unsigned long mainId, const wchar_t* language, const wchar_t* pageName,
                        const wchar_t* picture);
    bool OpenKey(const CString& text);
    bool ListHostFolder();
    void DeleteQuestion();

    CString m_hostPath;
    CString m_hostFolder;   // without the closing backslash
    CString m_folder;
    CHostProcess m_host;
    HWND m_main = nullptr;
    HWND m_tab = nullptr;
    HWND m_pages[3] = {};
    int m_step = 0;
    int m_failures = 0;
    int m_unexpected = 0;
};

bool CTour::Fail(const wchar_t* format, ...)
{
    CString line;
    va_list args;
    va_start(args, format);
    line.FormatV(format, args);
    va_end(args);
    Say(L"%d. %ls", m_step, static_cast<LPCWSTR>(line));
    ++m_failures;
    return false;
}

bool CTour::Picture(HWND window, const wchar_t* name)
{
    CString path = m_folder + L"\\" + name;
    if (SaveWindowPicture(window, path))
        return true;
    return Fail(L"could not save %ls", static_cast<LPCWSTR>(path));
}

// The host's main dialog is the one that holds the tab control.
bool IsMainDialog(HWND window)
{
    return FindControl(window, IDC_TAB) != nullptr;
}

// Pictures, reports and closes every dialog of the host other than its main one (which may
// show while the tour still waits for it); how many.
int CTour::CloseUnexpectedBoxes()
{
    int found = 0;
    for (HWND box : m_host.TopLevelWindows()) {
        if (!IsDialog(box) || IsMainDialog(box))
            continue;
        ++found;
        CString name, texts;
        name.Format(L"unexpected-%d.bmp", ++m_unexpected);
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            CString text = WindowText(child);
            if (!text.IsEmpty())
                texts += (texts.IsEmpty() ? L"" : L" | ") + text;
        }
        Picture(box, name);
        Fail(L"unexpected message box (%ls): %ls", static_cast<LPCWSTR>(name), static_cast<LPCWSTR>(texts));
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        ::Sleep(300);
    }
    return found;
}

bool CTour::StartHost()
{
    CString why;
    if (!m_host.Start(m_hostPath, why))
        return Fail(L"%ls", static_cast<LPCWSTR>(why));
    // A box before the main dialog is unexpected.
    for (int waited = 0; m_main == nullptr && waited < 60000; waited += 500) {
        m_main = m_host.WaitForWindow(IsMainDialog, 500);
        if (m_main == nullptr && ::WaitForSingleObject(m_host.Process(), 0) == WAIT_OBJECT_0)
            return Fail(L"the sample host ended before it showed its dialog");
        if (m_main == nullptr)
            CloseUnexpectedBoxes();
    }
    if (m_main == nullptr)
        return Fail(L"the sample host showed no main dialog");
    m_tab = FindControl(m_main, IDC_TAB);
    // A page is the parent of one of its controls.
    m_pages[RegistryPage] = ::GetParent(FindControl(m_main, IDC_REG_OPEN));
    m_pages[FilesPage] = ::GetParent(FindControl(m_main, IDC_FILES_READ));
    m_pages[ServicesPage] = ::GetParent(FindControl(m_main, IDC_SVC_REFRESH));
    for (HWND page : m_pages)
        if (page == nullptr || page == m_main)
            return Fail(L"the sample host's dialog lacks a page");
    Settle(m_main);
    return true;
}

// Chooses the language in the Language menu, as a user's click does.
bool CTour::Switch(unsigned long mainId, const wchar_t* language)
{
    bool answered = ChooseCommand(m_main, mainId == kEnglish ? ID_LANGUAGE_ENGLISH : ID_LANGUAGE_CHINESE);
    CloseUnexpectedBoxes();
    if (answered && WindowText(m_main) == TranslateCode(L"APP_TITLE", mainId, 0))
        return true;
    return Fail(L"could not switch to %ls", language);
}

// Clicks the page's tab; true once the page shows.
bool CTour::ShowPage(int page)
{
    if (!ClickTab(m_host.Process(), m_tab, page))
        return Fail(L"the tab of page %d cannot be clicked", page);
    for (int waited = 0; waited < 5000; waited += 50) {
        LRESULT current = -1;
        SendAndWait(m_tab, TCM_GETCURSEL, 0, 0, &current);
        if (current == page && ::IsWindowVisible(m_pages[page])) {
            Settle(m_main);
            return true;
        }
        ::Sleep(50);
    }
    return Fail(L"a click on the tab of page %d did not show it", page);
}

// No code left untranslated, and the caption and a button of each page read as the language
// has them (a switch that left the earlier language's texts in place). The menu is left
// to the pictures: Wine keeps a menu's items inside its process.
bool CTour::CheckTexts(unsigned long mainId, CString& problems)
{
    const ExpectedText expected[] = {
        {m_main, L"APP_TITLE"},
        {FindControl(m_pages[RegistryPage], IDC_REG_OPEN), L"REG_OPEN"},
        {FindControl(m_pages[FilesPage], IDC_FILES_READ), L"FILES_READ"},
        {FindControl(m_pages[ServicesPage], IDC_SVC_REFRESH), L"SVC_REFRESH"},
    };
    CString codes = UntranslatedCodes(m_host.Process(), m_main, m_tab);
    CString wrong = WrongTexts(expected, static_cast<int>(sizeof(expected) / sizeof(expected[0])), mainId);
    if (codes.IsEmpty() && wrong.IsEmpty())
        return true;
    problems.Format(L"codes without text:%ls; texts of another language:%ls", static_cast<LPCWSTR>(codes),
                    static_cast<LPCWSTR>(wrong));
    return false;
}

void CTour::PageInLanguage(int page, unsigned long mainId, const wchar_t* language, const wchar_t* pageName,
                           const wchar_t* picture)
{
    if (WindowText(m_main) != TranslateCode(L"APP_TITLE", mainId, 0) && !Switch(mainId, language))
        return;
    if (!ShowPage(page) || !Picture(m_main, picture))
        return;
    CString problems;
    if (!CheckTexts(mainId, problems)) {
        Fail(L"%ls page in %ls: %ls, but %ls", pageName, language, picture, static_cast<LPCWSTR>(problems));
        return;
    }
    if (CloseUnexpectedBoxes() == 0)
        Say(L"%d. %ls page in %ls: %ls", m_step, pageName, language, picture);
}

// Types the key's path into the registry page and clicks Open.
bool CTour::OpenKey(const CString& text)
{
    HWND page = m_pages[RegistryPage];
    HWND edit = FindControl(page, IDC_REG_KEY);
    bool done = SendAndWait(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text))) &&
                ClickControl(FindControl(page, IDC_REG_OPEN), true);
    CloseUnexpectedBoxes();
    if (done && WindowText(edit).CompareNoCase(text) == 0)
        return true;
    return Fail(L"the registry page did not open %ls", static_cast<LPCWSTR>(text));
}

// Chooses the host's own folder with "Choose folder..." and the folder browser.
bool CTour::ListHostFolder()
{
    HWND page = m_pages[FilesPage];
    ClickControl(FindControl(page, IDC_FILES_PICK), false);
    HWND browser = m_host.WaitForWindow(
        [this](HWND w) { return w != m_main && FindWindowExW(w, nullptr, L"SysTreeView32", nullptr) != nullptr; }, 20000);
    if (browser == nullptr) {
        CloseUnexpectedBoxes();
        return Fail(L"the folder browser did not open");
    }
    // The browser fills its tree once it shows; it takes a selection after that.
    Settle(browser);
    bool selected = SelectInFolderBrowser(m_host.Process(), browser, m_hostFolder);
    Settle(browser);
    ::PostMessageW(browser, WM_COMMAND, IDOK, 0);
    for (int waited = 0; waited < 10000 && ::IsWindow(browser); waited += 50)
        ::Sleep(50);
    Settle(m_main);
    CloseUnexpectedBoxes();
    CString shown = WindowText(FindControl(page, IDC_FILES_FOLDER));
    if (selected && shown.CompareNoCase(m_hostFolder) == 0)
        return true;
    return Fail(L"the folder browser chose \"%ls\", not %ls", static_cast<LPCWSTR>(shown),
                static_cast<LPCWSTR>(m_hostFolder));
}

// A key with a value of each kind and two subkeys, one of which the message-box step
// deletes. HKCU\Software keeps its own keys out of the pictures.
bool MakeTourKey()
{
    CString key = kTourKey;
    CString doomed = key + L"\\" + kDoomedSubkey;
    CString kept = key + L"\\Recent files";
    unsigned char data[] = {0x54, 0x51, 0x01, 0x00, 0xFF, 0x10};
    TQRegDeleteTreeW(HKEY_CURRENT_USER, key);   // left over from a tour that was stopped
    bool made = TQRegSetStringValueW(HKEY_CURRENT_USER, key, L"", L"made by the tour") == ERROR_SUCCESS &&
                TQRegSetStringValueW(HKEY_CURRENT_USER, key, L"Colour", L"blue") == ERROR_SUCCESS &&
                TQRegSetDWORDValueW(HKEY_CURRENT_USER, key.GetBuffer(), const_cast<wchar_t*>(L"Width"), 640) == ERROR_SUCCESS &&
                TQRegSetBinValueW(HKEY_CURRENT_USER, key.GetBuffer(), const_cast<wchar_t*>(L"Layout"), data,
                                  static_cast<int>(sizeof(data))) == ERROR_SUCCESS &&
                TQRegSetStringValueW(HKEY_CURRENT_USER, doomed, L"Colour", L"green") == ERROR_SUCCESS &&
                TQRegSetStringValueW(HKEY_CURRENT_USER, kept, L"1", L"C:\\notes.txt") == ERROR_SUCCESS;
    key.ReleaseBuffer();
    return made;
}

// Selects the doomed subkey on the registry page and clicks "Delete subtree...": the host
// asks, the tour pictures the question and answers Yes, and the key must be gone.
void CTour::DeleteQuestion()
{
    if (!ShowPage(RegistryPage) || !OpenKey(kTourKeyText))
        return;
    HWND subkeys = FindControl(m_pages[RegistryPage], IDC_REG_SUBKEYS);
    LRESULT index = LB_ERR;
    SendAndWait(subkeys, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kDoomedSubkey), &index);
    if (index == LB_ERR || !SendAndWait(subkeys, LB_SETCURSEL, static_cast<WPARAM>(index), 0)) {
        Fail(L"the tour's registry key %ls cannot be shown", kTourKeyText);
        return;
    }
    Settle(m_main);
    CString picture = m_folder + L"\\message-box.bmp";
    bool pictured = false;
    CString question;
    {
        MessageBoxDriver driver(m_host.UiThread(), Inspect(
                                                      [&](HWND box) {
                                                          Settle(box);
                                                          pictured = SaveWindowPicture(box, picture);
                                                      },
                                                      ClickButton(kYesButton)));
        ClickControl(FindControl(m_pages[RegistryPage], IDC_REG_DELETE), false);
        const BoxSnapshot& seen = driver.Seen();
        if (!seen.found) {
            Fail(L"delete question: no message box appeared");
            return;
        }
        question = seen.text;
    }
    Settle(m_main);
    CloseUnexpectedBoxes();
    CString doomed = CString(kTourKey) + L"\\" + kDoomedSubkey;
    bool gone = !TQRegKeyExistW(HKEY_CURRENT_USER, doomed.GetBuffer());
    doomed.ReleaseBuffer();
    if (!pictured)
        Fail(L"could not save %ls", static_cast<LPCWSTR>(picture));
    else if (question.Find(kDoomedSubkey) < 0)
        Fail(L"delete question: the box asks \"%ls\"", static_cast<LPCWSTR>(question));
    else if (!gone)
        Fail(L"delete question: answered Yes, but the key is still there");
    else
        Say(L"%d. message box (delete question, answered Yes; the key is gone): message-box.bmp", m_step);
}

int CTour::Run()
{
    wchar_t absolute[MAX_PATH * 4] = {};
    if (::GetFullPathNameW(m_folder, MAX_PATH * 4, absolute, nullptr) > 0)
        m_folder = absolute;
    m_folder.TrimRight(L'\\');
    if (!RecursiveCreateDirectory(m_folder, 0)) {
        Say(L"cannot make the folder %ls", static_cast<LPCWSTR>(m_folder));
        return 1;
    }
    m_hostFolder = m_hostPath.Left(m_hostPath.ReverseFind(L'\\'));
    Say(L"pictures go to %ls", static_cast<LPCWSTR>(m_folder));
    // The texts the host must show, from its own language folder.
    LoadDictionarys(m_hostFolder + L"\\Language");
    if (!MakeTourKey()) {
        Say(L"the tour's registry key %ls cannot be made", kTourKeyText);
        return 1;
    }
    if (StartHost()) {
        m_step = 1;
        // The registry page starts at HKCU\Software; the tour shows a key of its own.
        if (Switch(kEnglish, L"English") && OpenKey(kTourKeyText))
            PageInLanguage(RegistryPage, kEnglish, L"English", L"registry", L"registry-english.bmp");
        m_step = 2;
        if (ShowPage(FilesPage) && ListHostFolder())
            PageInLanguage(FilesPage, kEnglish, L"English", L"files", L"files-english.bmp");
        m_step = 3;
        PageInLanguage(ServicesPage, kEnglish, L"English", L"services", L"services-english.bmp");
        m_step = 4;
        PageInLanguage(RegistryPage, kChinese, L"Chinese", L"registry", L"registry-chinese.bmp");
        m_step = 5;
        PageInLanguage(FilesPage, kChinese, L"Chinese", L"files", L"files-chinese.bmp");
        m_step = 6;
        PageInLanguage(ServicesPage, kChinese, L"Chinese", L"services", L"services-chinese.bmp");
        m_step = 7;
        if (Switch(kEnglish, L"English")) {
            // Back from Chinese: every text is English again, none is left as a code.
            CString problems;
            if (!CheckTexts(kEnglish, problems))
                Fail(L"back in English, %ls", static_cast<LPCWSTR>(problems));
            DeleteQuestion();
        }
        // File > Exit ends the host as a user would; it must end cleanly.
        ::PostMessageW(m_main, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
        int code = m_host.WaitForExit(15000);
        if (code != 0)
            Fail(L"the sample host ended with %d", code);
    }
    CString key = kTourKey;
    TQRegDeleteTreeW(HKEY_CURRENT_USER, key);
    Say(m_failures == 0 ? L"done" : L"done, %d step(s) failed", m_failures);
    return m_failures == 0 ? 0 : 1;
}
}  // namespace

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(::GetModuleHandleW(nullptr), nullptr, ::GetCommandLineW(), SW_HIDE);
    if (argc != 3) {
        std::printf("usage: tqdemotour <host program> <picture folder>\n");
        return 2;
    }
    CTour tour(argv[1], argv[2]);
    return tour.Run();
}
