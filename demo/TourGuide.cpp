// SPDX-License-Identifier: MIT
#include "TourGuide.h"

#include <TQBase.h>

#include <commctrl.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "FilesPage.h"
#include "MainDlg.h"
#include "RegistryPage.h"
#include "SampleHostIds.h"
#include "SampleApp.h"
#include "ServicesPage.h"
#include "WindowPicture.h"

namespace {
// This is the key below HKCU in the form the registry functions take; kTourKeyText names the same
// place in the form the page's parser reads.
const wchar_t kTourKey[] = L"Software\\TQBase sample tour";
const wchar_t kTourKeyText[] = L"HKCU\\Software\\TQBase sample tour";
const wchar_t kDoomedSubkey[] = L"Old settings";
const UINT kYesButton = 7009;   // the library's message box: Yes

// Start creates it and Finish deletes it; the steps run on the user-interface thread, while
// WatchForBoxes runs on watcher and reads folder, uiThread and mainWindow.
struct TourState
{
    CString folder;
    int step = 0;
    int failures = 0;
    DWORD uiThread = 0;
    std::atomic<HWND> mainWindow{nullptr};   // not a message box, though a dialog

    // The message box the tour waits for: its picture's name, empty when none is due.
    std::mutex lock;
    CString expectedBox;
    // The watcher sets this when it gives the expected name to a box, so the step that raised the
    // box can tell that it appeared.
    bool expectedBoxSeen = false;

    std::atomic<bool> stop{false};
    std::thread watcher;
};
TourState* g_tour = nullptr;
CTourGuide* g_guide = nullptr;

void Say(const wchar_t* format, ...)
{
    CString line;
    va_list args;
    va_start(args, format);
    line.FormatV(format, args);
    va_end(args);
    // A console shows text in the OEM code page, which is what WCharToChar gives.
    int length = 0;
    // WCharToChar reports the converted length, and a length of zero prints an empty line without
    // using the pointer.
    std::unique_ptr<char[]> text(WCharToChar(line.GetBuffer(), length));
    line.ReleaseBuffer();
    std::printf("tour: %s\n", length > 0 ? text.get() : "");
    std::fflush(stdout);
}

bool SavePicture(HWND hWnd, const wchar_t* name)
{
    CString path = g_tour->folder + L"\\" + name;
    if (SaveWindowPicture(hWnd, path))
        return true;
    Say(L"could not save %ls", static_cast<LPCWSTR>(path));
    ++g_tour->failures;
    return false;
}

// Lets the dialog finish painting before it is pictured.
void Settle(CWnd& window)
{
    // Forces a repaint of the dialog and all its children now, then pumps pending messages three
    // times with 100 ms pauses, so late paints arrive before the picture is taken.
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    for (int round = 0; round < 3; ++round) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(100);
    }
}

// The visible dialog boxes of the tour's user-interface thread other than the main window.
BOOL CALLBACK CollectBox(HWND hWnd, LPARAM boxes)
{
    // Only standard dialog-class windows ("#32770") count, and the main window is left out, so
    // only boxes opened over it are collected.
    wchar_t className[16] = {};
    ::GetClassNameW(hWnd, className, 16);
    if (hWnd != g_tour->mainWindow && ::IsWindowVisible(hWnd) && wcscmp(className, L"#32770") == 0)
        reinterpret_cast<std::set<HWND>*>(boxes)->insert(hWnd);
    return TRUE;
}

// Joins the non-empty texts of the box's direct children with " | "; children with texts A, B and
// C give "A | B | C", and each text is cut to 511 characters.
CString TextsOf(HWND box)
{
    CString texts;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[512] = {};
        ::GetWindowTextW(child, text, 512);
        if (text[0] != L'\0')
            texts += CString(texts.IsEmpty() ? L"" : L" | ") + text;
    }
    return texts;
}

void WatchForBoxes()
{
    // Boxes already pictured are remembered by handle, so each is handled once even though it
    // stays visible across later polls.
    std::set<HWND> handled;
    int unexpected = 0;
    while (!g_tour->stop) {
        ::Sleep(100);
        std::set<HWND> boxes;
        ::EnumThreadWindows(g_tour->uiThread, CollectBox, reinterpret_cast<LPARAM>(&boxes));
        for (HWND box : boxes) {
            if (!handled.insert(box).second)
                continue;
            // Give the box time to paint; the message reaches it once its loop runs.
            ::Sleep(300);
            // The WM_NULL round trip returns only after the box's thread starts handling messages;
            // SMTO_ABORTIFHUNG and the 5-second timeout stop a stuck thread from holding up the
            // watcher.
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
            ::UpdateWindow(box);
            ::Sleep(200);
            // The expected name is taken and cleared in one locked step, so one name matches one
            // box; a second box that comes before the next name is set counts as unexpected.
            CString expected;
            {
                std::lock_guard<std::mutex> guard(g_tour->lock);
                expected = g_tour->expectedBox;
                g_tour->expectedBox.Empty();
                g_tour->expectedBoxSeen = !expected.IsEmpty();
            }
            if (!expected.IsEmpty()) {
                // An expected box is pictured and then answered with a posted click on the
                // library's Yes button, which ends its modal loop so the waiting step can
                // continue.
                SavePicture(box, expected);
                ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(kYesButton, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(box, kYesButton)));
            } else {
                // An unexpected box is pictured, its texts are logged, it counts as a failure, and
                // it is closed with IDCANCEL so the tour does not stall.
                CString name;
                name.Format(L"unexpected-%d.bmp", ++unexpected);
                SavePicture(box, name);
                Say(L"unexpected message box (%ls): %ls", static_cast<LPCWSTR>(name),
                    static_cast<LPCWSTR>(TextsOf(box)));
                ++g_tour->failures;
                ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            }
        }
    }
}

// A text that still reads like a text code (capitals, digits and underscores with at least
// one underscore: REG_OPEN) was not translated: its language file lacks the code.
bool LooksLikeCode(const CString& text)
{
    // Find returns -1 when there is no underscore and 0 when the text starts with one, and both
    // are rejected: "REG_OPEN" is a code, but "ABC", "_A", an empty text and any text with
    // lowercase letters or spaces are not.
    if (text.Find(L'_') <= 0)
        return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t c = text[i];
        if (!((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_'))
            return false;
    }
    return true;
}

BOOL CALLBACK CollectCode(HWND hWnd, LPARAM codes)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    if (LooksLikeCode(text))
        reinterpret_cast<CString*>(codes)->AppendFormat(L" %ls", static_cast<LPCWSTR>(text));
    return TRUE;
}

void CollectMenuCodes(HMENU menu, CString& codes)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        if (LooksLikeCode(text))
            codes.AppendFormat(L" %ls", text);
        if (HMENU sub = ::GetSubMenu(menu, i))
            CollectMenuCodes(sub, codes);
    }
}

// The codes left untranslated in the dialog, its pages, its tabs and its menu.
CString UntranslatedCodes(CMainDlg& dialog)
{
    // Each untranslated text is added with a leading space, so an empty result means none;
    // EnumChildWindows also reaches the pages' controls, because they are descendants of the
    // dialog.
    CString codes;
    CString caption;
    dialog.GetWindowText(caption);
    if (LooksLikeCode(caption))
        codes.AppendFormat(L" %ls", static_cast<LPCWSTR>(caption));
    ::EnumChildWindows(dialog.GetSafeHwnd(), CollectCode, reinterpret_cast<LPARAM>(&codes));
    CollectMenuCodes(::GetMenu(dialog.GetSafeHwnd()), codes);
    HWND tab = ::GetDlgItem(dialog.GetSafeHwnd(), IDC_TAB);
    // Tab labels are not window texts, so each one is read with TCM_GETITEMW into a 256-character
    // buffer.
    for (int i = 0; i < static_cast<int>(::SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)); ++i) {
        wchar_t text[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        ::SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (LooksLikeCode(text))
            codes.AppendFormat(L" %ls", text);
    }
    return codes;
}

// Texts that do not read as the current language has them: the caption, the first menu,
// and a button of each page (a switch that left the earlier language's texts in place).
CString WrongTexts(CMainDlg& dialog)
{
    struct Expected
    {
        HWND window;
        const wchar_t* code;
    };
    // One window per page is compared with the current text of its code; the check fails both when
    // a code is left and when an earlier language's text stayed.
    const Expected expected[] = {
        {dialog.GetSafeHwnd(), L"APP_TITLE"},
        {::GetDlgItem(dialog.Registry().GetSafeHwnd(), IDC_REG_OPEN), L"REG_OPEN"},
        {::GetDlgItem(dialog.Files().GetSafeHwnd(), IDC_FILES_READ), L"FILES_READ"},
        {::GetDlgItem(dialog.Services().GetSafeHwnd(), IDC_SVC_REFRESH), L"SVC_REFRESH"},
    };
    CString wrong;
    for (const Expected& e : expected) {
        CString text;
        CWnd::FromHandle(e.window)->GetWindowText(text);
        if (text != AppText(e.code))
            wrong.AppendFormat(L" %ls=\"%ls\"", e.code, static_cast<LPCWSTR>(text));
    }
    wchar_t menu[256] = {};
    ::GetMenuStringW(::GetMenu(dialog.GetSafeHwnd()), 0, menu, 256, MF_BYPOSITION);
    if (AppText(L"MENU_FILE") != menu)
        wrong.AppendFormat(L" MENU_FILE=\"%ls\"", menu);
    return wrong;
}

bool ShowPage(CMainDlg& dialog, int page, const wchar_t* pageName, const wchar_t* language,
              const wchar_t* picture)
{
    // The picture is saved before the texts are checked, so a page with wrong texts still leaves
    // its picture.
    dialog.ShowPage(page);
    Settle(dialog);
    if (!SavePicture(dialog.GetSafeHwnd(), picture))
        return false;
    CString codes = UntranslatedCodes(dialog), wrong = WrongTexts(dialog);
    if (!codes.IsEmpty() || !wrong.IsEmpty()) {
        Say(L"%d. %ls page in %ls: %ls, but codes without text:%ls; texts of another language:%ls", g_tour->step,
            pageName, language, picture, static_cast<LPCWSTR>(codes), static_cast<LPCWSTR>(wrong));
        ++g_tour->failures;
        return false;
    }
    Say(L"%d. %ls page in %ls: %ls", g_tour->step, pageName, language, picture);
    return true;
}

// Chooses the language in the Language menu, as a user's click does.
bool Switch(CMainDlg& dialog, unsigned long mainId, const wchar_t* language)
{
    const HostLanguageInfo* info = CHostLanguage::Find(mainId);
    if (info != nullptr)
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(info->command, 0), 0);
    if (SampleApp().Language().MainId() == mainId)
        return true;
    Say(L"%d. could not switch to %ls", g_tour->step, language);
    ++g_tour->failures;
    return false;
}

bool PageInLanguage(CMainDlg& dialog, int page, unsigned long mainId, const wchar_t* language,
                    const wchar_t* pageName, const wchar_t* picture)
{
    // The switch is skipped when the language is already current, so pages in the same language
    // follow one another without switching again.
    if (SampleApp().Language().MainId() != mainId && !Switch(dialog, mainId, language))
        return false;
    return ShowPage(dialog, page, pageName, language, picture);
}

// A key with a value of each kind and two subkeys, one of which the message-box step
// deletes. HKCU\Software keeps its own keys out of the pictures.
bool MakeTourKey()
{
    CString key = kTourKey;
    CString doomed = key + L"\\" + kDoomedSubkey;
    CString kept = key + L"\\Recent files";
    unsigned char data[] = {0x54, 0x51, 0x01, 0x00, 0xFF, 0x10};
    // Deleting first gives the key the same contents on every run; the result is ignored, because
    // the key may not exist.
    TQRegDeleteTreeW(HKEY_CURRENT_USER, key);   // left over from a tour that was stopped
    // The && chain stops at the first write that fails, so made is true only when all six writes
    // return ERROR_SUCCESS.
    bool made = TQRegSetStringValueW(HKEY_CURRENT_USER, key, L"", L"made by the tour") == ERROR_SUCCESS &&
                TQRegSetStringValueW(HKEY_CURRENT_USER, key, L"Colour", L"blue") == ERROR_SUCCESS &&
                TQRegSetDWORDValueW(HKEY_CURRENT_USER, key.GetBuffer(), const_cast<wchar_t*>(L"Width"), 640) == ERROR_SUCCESS &&
                TQRegSetBinValueW(HKEY_CURRENT_USER, key.GetBuffer(), const_cast<wchar_t*>(L"Layout"), data,
                                  static_cast<int>(sizeof(data))) == ERROR_SUCCESS &&
                TQRegSetStringValueW(HKEY_CURRENT_USER, doomed, L"Colour", L"green") == ERROR_SUCCESS &&
                TQRegSetStringValueW(HKEY_CURRENT_USER, kept, L"1", L"C:\\notes.txt") == ERROR_SUCCESS;
    key.ReleaseBuffer();
    if (!made) {
        Say(L"the tour's registry key %ls cannot be made", kTourKeyText);
        ++g_tour->failures;
    }
    return made;
}

// Asks the delete question through the page as a user's click would, and checks that the
// Yes answer deleted the key.
void DeleteQuestion(CMainDlg& dialog)
{
    CString doomed = CString(kTourKey) + L"\\" + kDoomedSubkey;
    dialog.ShowPage(CMainDlg::RegistryPage);
    CRegistryPage& page = dialog.Registry();
    // Both the open and the selection must succeed before the question is asked; otherwise the
    // step fails with no box expected.
    if (!page.OpenKey(kTourKeyText) || !page.SelectSubkey(kDoomedSubkey)) {
        Say(L"%d. the tour's registry key %ls cannot be shown", g_tour->step, kTourKeyText);
        ++g_tour->failures;
        return;
    }
    Settle(dialog);
    {
        std::lock_guard<std::mutex> guard(g_tour->lock);
        // The name is set before the call that asks, because the watcher takes it as soon as a box
        // appears.
        g_tour->expectedBox = L"message-box.bmp";
        g_tour->expectedBoxSeen = false;
    }
    page.DeleteSelectedSubkey();
    bool seen;
    {
        std::lock_guard<std::mutex> guard(g_tour->lock);
        seen = g_tour->expectedBoxSeen;
        g_tour->expectedBox.Empty();
    }
    // The deletion is checked in the registry itself, so a Yes that deleted nothing is still
    // caught.
    bool gone = !TQRegKeyExistW(HKEY_CURRENT_USER, doomed.GetBuffer());
    doomed.ReleaseBuffer();
    if (!seen || !gone) {
        Say(L"%d. delete question: %ls", g_tour->step,
            !seen ? L"no message box appeared" : L"answered Yes, but the key is still there");
        ++g_tour->failures;
        return;
    }
    Say(L"%d. message box (delete question, answered Yes; the key is gone): message-box.bmp", g_tour->step);
}
}  // namespace

CTourGuide* CTourGuide::Start(const CString& folder)
{
    CString full = folder;
    wchar_t absolute[MAX_PATH * 4] = {};
    // A relative folder is made absolute, so the logged picture paths are complete; if that fails,
    // the text is used as given.
    if (::GetFullPathNameW(folder, MAX_PATH * 4, absolute, nullptr) > 0)
        full = absolute;
    full.TrimRight(L'\\');
    // No state is created when the folder cannot be made; Finish then finds g_tour null and
    // returns 1.
    if (!RecursiveCreateDirectory(full, 0)) {
        std::printf("tour: cannot make the folder %ls\n", static_cast<LPCWSTR>(full));
        std::fflush(stdout);
        return nullptr;
    }
    g_tour = new TourState;
    g_tour->folder = full;
    // The calling thread becomes the one whose boxes the watcher looks for, so Start must run on
    // the thread that will own the dialog.
    g_tour->uiThread = ::GetCurrentThreadId();
    g_tour->watcher = std::thread(WatchForBoxes);
    g_guide = new CTourGuide;
    Say(L"pictures go to %ls", static_cast<LPCWSTR>(full));
    return g_guide;
}

void CTourGuide::Attach(HWND mainWindow)
{
    // This must happen before the main window is visible: until then the watcher's comparison
    // excludes no window, and the main dialog, also a dialog-class window, would be taken for a
    // box.
    g_tour->mainWindow = mainWindow;
}

bool CTourGuide::RunStep(CMainDlg& dialog)
{
    // Each call moves to the next step and runs it; once all seven have run, the call returns
    // false.
    switch (++g_tour->step) {
    case 1:
        // The page starts at HKCU\Software; the tour shows a key of its own.
        if (MakeTourKey())
            dialog.Registry().OpenKey(kTourKeyText);
        // The page steps log and count their own failures; the result is ignored so the later
        // steps still run.
        PageInLanguage(dialog, CMainDlg::RegistryPage, 1033, L"English", L"registry", L"registry-english.bmp");
        return true;
    case 2:
        dialog.Files().ListFolder(GetAppPath());
        PageInLanguage(dialog, CMainDlg::FilesPage, 1033, L"English", L"files", L"files-english.bmp");
        return true;
    case 3: PageInLanguage(dialog, CMainDlg::ServicesPage, 1033, L"English", L"services", L"services-english.bmp"); return true;
    // Steps 4 to 6 repeat the pages in the other language, and only step 4 switches, because
    // PageInLanguage skips a switch to the current language.
    case 4: PageInLanguage(dialog, CMainDlg::RegistryPage, 2052, L"Chinese", L"registry", L"registry-chinese.bmp"); return true;
    case 5: PageInLanguage(dialog, CMainDlg::FilesPage, 2052, L"Chinese", L"files", L"files-chinese.bmp"); return true;
    case 6: PageInLanguage(dialog, CMainDlg::ServicesPage, 2052, L"Chinese", L"services", L"services-chinese.bmp"); return true;
    case 7:
        if (Switch(dialog, 1033, L"English")) {
            // Back from Chinese: every text is English again, none is left as a code.
            CString codes = UntranslatedCodes(dialog), wrong = WrongTexts(dialog);
            if (!codes.IsEmpty() || !wrong.IsEmpty()) {
                Say(L"%d. back in English, codes without text:%ls; texts of another language:%ls", g_tour->step,
                    static_cast<LPCWSTR>(codes), static_cast<LPCWSTR>(wrong));
                ++g_tour->failures;
            }
            DeleteQuestion(dialog);
        }
        return true;
    default: return false;
    }
}

int CTourGuide::Finish()
{
    if (g_tour == nullptr)
        return 1;
    g_tour->stop = true;
    // The watcher is stopped and joined before g_tour is deleted, because it reads that state on
    // every poll.
    g_tour->watcher.join();
    CString key = kTourKey;
    // The tour's key is deleted here as well, so it is removed even when the tour stopped before
    // the delete question.
    TQRegDeleteTreeW(HKEY_CURRENT_USER, key);
    int failures = g_tour->failures;
    // A tour that ended before step 7 counts one more failure, even if every step it ran passed.
    if (g_tour->step < 7)
        ++failures;
    Say(failures == 0 ? L"done" : L"done, %d step(s) failed", failures);
    delete g_tour;
    g_tour = nullptr;
    delete g_guide;
    g_guide = nullptr;
    return failures == 0 ? 0 : 1;
}
