// SPDX-License-Identifier: MIT
// The dictionary meets bad language files, bad arguments and memory that runs out in the
// middle of a load.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "GuiObjects.h"
#include "InstantAnswer.h"
#include "ProcessHandles.h"
#include "TempFolder.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

const wchar_t kNoDictionaryFile[] = L"\u6CA1\u6709\u627E\u5230\u5B57\u5178\u6587\u4EF6";
const wchar_t kFolderOpenFailed[] = L"\u521D\u59CB\u5316\u5B57\u5178\u76EE\u5F55\u5931\u8D25\uFF01";
const wchar_t kLoadingError[] = L"Error in Loading Dictionary ";

const std::string kSmallFile =
    "[DICTIONARY_MAINID]\r\nMAINID=21\r\n[HELLO]\r\n1=Hello\r\n[BYE]\r\n1=Bye\r\n[TWO]\r\n1=two\r\nlines\r\n";

std::string Utf16File(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text)
        bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

// 100 MB: a text at the start, then lines that are no entries, then a text at the end;
// written a megabyte at a time.
void WriteHundredMegabyteFile(const CString& path)
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    const std::string head = "[DICTIONARY_MAINID]\r\nMAINID=26\r\n[FIRST]\r\n1=first\r\n";
    ::WriteFile(file, head.data(), static_cast<DWORD>(head.size()), &written, nullptr);
    std::string block;
    const std::string line = "k=" + std::string(60, 'v') + "\r\n";
    while (block.size() + line.size() <= (1u << 20))
        block += line;
    for (int i = 0; i < 100; ++i)
        ::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr);
    const std::string tail = "[LAST]\r\n1=last\r\n";
    ::WriteFile(file, tail.data(), static_cast<DWORD>(tail.size()), &written, nullptr);
    ::CloseHandle(file);
}

struct FileCase
{
    const char* name;
    std::string bytes;
    unsigned long mainId;
    long verify;              // VerifyDictionary of a dictionary built from the file alone
    const wchar_t* code;      // a code to look up and what it gives
    const wchar_t* text;
};

// Bad files are no error: each gives a record (no text, or the texts it has), and
// lookups answer codes unchanged; nothing is shown.
TEST(DictionaryBadFiles, EachGivesItsDocumentedAnswerWithoutAPrompt)
{
    const FileCase cases[] = {
        {"zero-bytes", "", 0xFFFFFFFFul, -2, L"A", L"A"},
        {"one-byte", "[", 0xFFFFFFFFul, -2, L"[", L"["},
        {"no-cr-lf", "[DICTIONARY_MAINID]\nMAINID=22\n[A]\n1=x\n", 22, -2, L"A", L"A"},
        {"all-nul", std::string(65536, '\0'), 0xFFFFFFFFul, -2, L"A", L"A"},
        {"nul-inside", "[DICTIONARY_MAINID]\r\nMAINID=23\r\n[A]\r\n1=x\0y\r\n[B]\r\n1=b"s, 23, -3, L"A", L"x"},
        {"utf-16", Utf16File(L"[DICTIONARY_MAINID]\r\nMAINID=24\r\n[A]\r\n1=x\r\n"), 24, -2, L"A", L"A"},
        {"hundred-megabytes", "", 26, -3, L"LAST", L"last"},
    };
    TempFolder scratch;
    InstantAnswer answer;
    for (const FileCase& c : cases) {
        CString name(c.name);
        const bool big = c.mainId == 26;
        if (big)
            WriteHundredMegabyteFile(scratch.File(name + L".ini"));
        else
            scratch.WriteBytes(name + L".ini", c.bytes.data(), c.bytes.size());
        auto start = std::chrono::steady_clock::now();
        CTQDictionary dictionary(scratch.File(name + L".ini"), 1);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(c.verify, dictionary.VerifyDictionary()) << c.name;
        EXPECT_STREQ(c.text, dictionary.Translate(c.code, c.mainId, 0)) << c.name;
        EXPECT_STREQ(c.text, dictionary.Translate(c.code, 0, 1)) << c.name;
        if (big) {
            // The lines after FIRST's entry belong to its text, up to the next header: a
            // text of a hundred million characters.
            CString first = dictionary.Translate(L"FIRST", c.mainId, 0);
            EXPECT_TRUE(first.Left(9) == L"first\r\nk=");
            EXPECT_GT(first.GetLength(), 100 * 1000 * 1000);
            std::printf("[ info ] a %lld-byte language file loads in %.1f s\n",
                        GetFileSize(scratch.File(name + L".ini")), seconds);
        }
    }
    EXPECT_TRUE(answer.Texts().empty());

    // All of them in one folder: the files of one main id after the first are not read,
    // every other file gives its record; the first file without text makes the answer -2.
    ::DeleteFileW(scratch.File(L"hundred-megabytes.ini"));
    EXPECT_EQ(-2, LoadDictionarys(scratch.Path()));
    EXPECT_STREQ(L"x", TranslateCode(L"A", 23, 0));
    EXPECT_TRUE(answer.Texts().empty());
    LoadDictionarys(scratch.Path() + L"\\missing");
}

TEST(DictionaryBadArguments, EmptyLongAndNullArgumentsGiveTheirAnswers)
{
    InstantAnswer answer;
    {
        CTQDictionary single(L"", 1);
        EXPECT_EQ(-1, single.VerifyDictionary());
        CTQDictionary folder(L"", 0);
        EXPECT_EQ(-1, folder.VerifyDictionary());
        CString longest = L"\\\\?\\C:\\" + CString(L'd', 32767 - 7);
        CTQDictionary longFolder(longest, 0);
        EXPECT_EQ(-1, longFolder.VerifyDictionary());
        EXPECT_EQ(-1, longFolder.Add(L"A", L"x", 0));
        EXPECT_STREQ(L"", longFolder.GetDicFileName(0));
        EXPECT_STREQ(L"", longFolder.Translate(L"", 0, 1));
    }
    ASSERT_EQ(3u, answer.Texts().size());
    EXPECT_STREQ(kNoDictionaryFile, answer.Texts()[0]);
    EXPECT_STREQ(kFolderOpenFailed, answer.Texts()[1]);
    EXPECT_STREQ(kFolderOpenFailed, answer.Texts()[2]);

    answer.Clear();
    EXPECT_EQ(-1, LoadDictionarys(L"\\\\?\\C:\\" + CString(L'd', 300)));
    EXPECT_EQ(1u, answer.Texts().size());
    EXPECT_STREQ(L"", TranslateCode(L"", 0, 0));
    EXPECT_STREQ(L"CODE", TranslateCode(L"CODE", 0xFFFFFFFFul, 1));
    EXPECT_EQ(0, TranslateWnd(nullptr, 0, 0));
    EXPECT_EQ(0, TranslateMenu(nullptr, 0, 0));
    CWnd noWindow;
    EXPECT_EQ(0, TranslateWnd(&noWindow, 0, 1));
    CMenu noMenu;
    EXPECT_EQ(0, TranslateMenu(&noMenu, 0, 1));

    // Texts far longer than any code: read whole, found nowhere, left as they are.
    const CString longText(L'w', 100000);
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    HWND child = ::CreateWindowExW(0, L"STATIC", longText, WS_CHILD, 0, 0, 50, 20, window, nullptr,
                                   nullptr, nullptr);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1, CString(L'm', 10000));
    ::AppendMenuW(menu, MF_STRING, 2, L"");
    EXPECT_EQ(1, TranslateWnd(CWnd::FromHandle(window), 0, 1));
    EXPECT_EQ(1, TranslateMenu(CMenu::FromHandle(menu), 0, 1));
    EXPECT_EQ(longText.GetLength(), ::GetWindowTextLengthW(child));
    EXPECT_EQ(10000, ::GetMenuStringW(menu, 1, nullptr, 0, MF_BYCOMMAND));
    ::DestroyMenu(menu);
    ::DestroyWindow(window);
}

// Bytes in use on the runtime's heap, after the framework's idle clean-up (the temporary
// window objects that a host's message loop deletes when it next runs idle).
size_t HeapBytesInUse()
{
    AfxDeleteTempMaps();
    _HEAPINFO info{};
    size_t used = 0;
    while (_heapwalk(&info) == _HEAPOK)
        if (info._useflag == _USEDENTRY)
            used += info._size;
    return used;
}

// Every allocation of a load fails once, in turn: the load reports "Error in Loading
// Dictionary <path>" (or the constructor lets the framework's exception through, outside
// the load's guard), and the dictionary that results answers lookups and goes away
// cleanly. Afterwards no handle is left open and the heap holds what it held before.
TEST(DictionaryFaults, EveryAllocationOfALoadFailingGivesTheMessageThenAUsableDictionary)
{
    TempFolder scratch;
    scratch.WriteBytes(L"a.ini", kSmallFile.data(), kSmallFile.size());
    const std::string second = "[DICTIONARY_MAINID]\r\nMAINID=31\r\n[HELLO]\r\n1=Hallo\r\n";
    scratch.WriteBytes(L"b.ini", second.data(), second.size());
    InstantAnswer answer(true);   // "go on?" after a failed file: yes
    {
        CTQDictionary warmUp(scratch.Path(), 0);
        ASSERT_EQ(0, warmUp.VerifyDictionary());
    }
    answer.Reserve(16);
    // Three sweeps: the first also sets up what the first prompts of a process set up
    // once, the second gives the counts, the third must keep them.
    long handlesAfterSweep = 0;
    size_t heapAfterSweep = 0;
    for (int sweep = 0; sweep < 3; ++sweep) {
        int failuresShown = 0, failuresThrown = 0, step = 0;
        for (; step < 5000; ++step) {
            answer.Clear();
            bool thrown = false;
            long verify = 0;
            CString hello, bye;
            AfxTestFailAllocation(step);
            try {
                CTQDictionary dictionary(scratch.Path(), 0);
                AfxTestFailAllocation(-1);
                verify = dictionary.VerifyDictionary();
                hello = dictionary.Translate(L"HELLO", 0, 1);
                bye = dictionary.Translate(L"BYE", 21, 0);
            } catch (CMemoryException* e) {
                AfxTestFailAllocation(-1);
                e->Delete();
                thrown = true;
            }
            if (thrown) {
                ++failuresThrown;
                continue;
            }
            if (answer.Texts().empty()) {
                // The countdown outlasted the load: every allocation has had its turn.
                EXPECT_EQ(0, verify);
                break;
            }
            ++failuresShown;
            EXPECT_EQ(0, answer.Texts()[0].Find(kLoadingError)) << step;
            EXPECT_NE(-1, answer.Texts()[0].Find(L".ini")) << step;
            // The other file still loaded: its texts answer.
            EXPECT_TRUE(verify == 0 || verify == -2) << step << " " << verify;
            EXPECT_TRUE(hello == L"Hello" || hello == L"Hallo") << step;
            EXPECT_TRUE(bye == L"Bye" || bye == L"BYE") << step;
        }
        if (sweep == 0) {
            std::printf("[ info ] %d allocations of a two-file load failed in turn: %d reported, %d thrown\n",
                        step, failuresShown, failuresThrown);
            EXPECT_GT(failuresShown, 10);
            EXPECT_LT(step, 5000);
        }
        std::printf("[ info ] after sweep %d: %ld handles, %zu heap bytes\n", sweep,
                    CountProcessHandles(), HeapBytesInUse());
        if (sweep == 1) {
            handlesAfterSweep = CountProcessHandles();
            heapAfterSweep = HeapBytesInUse();
        }
    }
    // A handle or block lost at any failing step would make the last sweep leave more.
    EXPECT_EQ(handlesAfterSweep, CountProcessHandles());
    EXPECT_EQ(heapAfterSweep, HeapBytesInUse());
}

TEST(DictionaryLeaks, HundredLoadsAndHundredTranslationsLeaveNothing)
{
    TempFolder scratch;
    scratch.WriteBytes(L"a.ini", kSmallFile.data(), kSmallFile.size());
    InstantAnswer answer;
    HWND dialog = ::CreateWindowExW(0, L"STATIC", L"HELLO", WS_POPUP, 0, 0, 300, 200, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, dialog);
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"HELLO", WS_CHILD, 5, 5, 80, 20, dialog, nullptr,
                                    nullptr, nullptr);
    HWND label = ::CreateWindowExW(0, L"STATIC", L"BYE", WS_CHILD, 5, 30, 80, 20, dialog, nullptr,
                                   nullptr, nullptr);
    HMENU menu = ::CreateMenu();
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, 1, L"BYE");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"HELLO");
    auto round = [&] {
        EXPECT_EQ(0, LoadDictionarys(scratch.Path()));
        ::SetWindowTextW(button, L"HELLO");
        ::SetWindowTextW(label, L"BYE");
        EXPECT_EQ(1, TranslateWnd(CWnd::FromHandle(dialog), 21, 0));
        ::ModifyMenuW(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"HELLO");
        EXPECT_EQ(1, TranslateMenu(CMenu::FromHandle(menu), 0, 1));
    };
    for (int i = 0; i < 3; ++i)
        round();
    ProcessResources before = ProcessResources::Now();
    size_t heapBefore = HeapBytesInUse();
    for (int i = 0; i < 100; ++i)
        round();
    EXPECT_EQ(before, ProcessResources::Now());
    EXPECT_EQ(heapBefore, HeapBytesInUse());
    wchar_t text[32];
    ::GetWindowTextW(button, text, 32);
    EXPECT_STREQ(L"Hello", text);
    ::GetMenuStringW(popup, 1, text, 32, MF_BYCOMMAND);
    EXPECT_STREQ(L"Bye", text);
    ::DestroyMenu(menu);
    ::DestroyWindow(dialog);
    EXPECT_TRUE(answer.Texts().empty());
}

}  // namespace
