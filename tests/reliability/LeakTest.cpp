// SPDX-License-Identifier: MIT
// Handles, GDI objects and USER objects before and after many calls of every family:
// nothing stays behind. Each run starts with a few warm-up rounds, since some pieces set
// themselves up once (the tree deletion's entry point, the message box's skin sizes, the
// framework's handle maps).
#include <TQBase.h>
#include <gtest/gtest.h>

#include "BoxWatchdog.h"
#include "GuiObjects.h"
#include "MessageBoxDriver.h"
#include "RegistrySandbox.h"
#include "ScratchTree.h"
#include "TempFolder.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The exports take non-const wchar_t*, so this lends the CString's own buffer, which is valid only
// while `text` lives.
wchar_t* W(const CString& text) { return const_cast<wchar_t*>(text.GetString()); }

constexpr int kRounds = 1000;

// Runs `round` a few times to warm up, then kRounds times, and compares the counts.
void ExpectNoLeak(const std::function<void(int)>& round, int rounds = kRounds)
{
    // Warm-up rounds get indices 0, 1 and 2, and the measured rounds start again at 0. Setup that
    // a piece does once therefore falls before the first count.
    for (int i = 0; i < 3; ++i)
        round(i);
    // Both counts are taken on this thread after all the rounds have returned, so objects a round
    // frees on its way out are already gone.
    ProcessResources before = ProcessResources::Now();
    for (int i = 0; i < rounds; ++i)
        round(i);
    ProcessResources after = ProcessResources::Now();
    // One object kept per round would show as a difference of 1000 after a default run.
    EXPECT_EQ(before, after);
}

TEST(Leaks, RegistryFamilyKeepsNoKeyOpen)
{
    RegistrySandbox sandbox;
    CString path = sandbox.UserPath(L"Values");
    CString tree = sandbox.UserPath(L"Tree");
    CString missing = sandbox.UserPath(L"Missing");
    ExpectNoLeak([&](int i) {
        CString text;
        unsigned long number = 0;
        // Reset each round because TQRegGetBinValueW writes the size back through `size`.
        unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        unsigned long size = sizeof(bytes);
        CStringArray names;
        TQRegSetStringValueW(HKEY_CURRENT_USER, path, L"s", L"text");
        TQRegGetStringValueW(HKEY_CURRENT_USER, path, L"s", text);
        // The round index is written, so every round actually changes the stored value.
        TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(path), W(CString(L"d")), i);
        TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(path), W(CString(L"d")), &number);
        TQRegSetBinValueW(HKEY_CURRENT_USER, W(path), W(CString(L"b")), bytes, sizeof(bytes));
        TQRegGetBinValueW(HKEY_CURRENT_USER, W(path), W(CString(L"b")), bytes, &size);
        TQRegKeyExistW(HKEY_CURRENT_USER, W(path));
        TQRegValueExistW(HKEY_CURRENT_USER, W(path), W(CString(L"s")));
        TQRegGetKeyValueCountW(HKEY_CURRENT_USER, W(path));
        // Lists the sandbox root, which holds Values and, between the writes and deletions below,
        // Tree.
        TQRegGetSubKeysW(HKEY_CURRENT_USER, W(sandbox.UserPath()), names);
        TQRegGetValuesW(HKEY_CURRENT_USER, W(path), names);
        TQRegDeleteValueW(HKEY_CURRENT_USER, path, L"s");
        TQRegClearValuesW(HKEY_CURRENT_USER, W(path), true);
        // Writing two levels below Tree gives each round's tree deletion nested keys to go
        // through.
        TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(tree + L"\\A\\B"), W(CString(L"d")), i);
        TQRegDeleteTreeW(HKEY_CURRENT_USER, tree);
        // Failure paths are counted too: a call that fails must still close whatever it opened.
        TQRegDeleteTreeW(HKEY_CURRENT_USER, missing);   // fails: a missing key
        TQRegGetStringValueW(HKEY_CURRENT_USER, missing, L"s", text);
        int value = 0;
        SetRegStringValue(HKEY_CURRENT_USER, path, L"c", L"classic");
        GetRegStringValue(HKEY_CURRENT_USER, path, L"c", text);
        SetRegIntValue(HKEY_CURRENT_USER, path, L"i", i);
        GetRegIntValue(HKEY_CURRENT_USER, path, L"i", value);
        RegCreateItem(HKEY_CURRENT_USER, path, L"Item");
        TQRegDeleteKey(HKEY_CURRENT_USER, path, L"c");
        TQRegDeleteKey(HKEY_CURRENT_USER, missing, L"c");   // fails: a missing key
        IsWow64();
    });
}

TEST(Leaks, FilesFoldersAndDisksKeepNoHandleOpen)
{
    TempFolder scratch;
    BoxWatchdog noPrompt;
    scratch.WriteBytes(L"file.txt", "12345", 5);
    CString folder = scratch.File(L"made\\inner");
    // Checked first because DeleteDirectory below removes a folder inside this path.
    ASSERT_TRUE(InsideScratch(scratch, folder));
    ExpectNoLeak([&](int) {
        GetAppPath();
        IsFileExist(scratch.File(L"file.txt"));
        IsFileExist(scratch.File(L"missing"));
        GetFileSize(scratch.File(L"file.txt"));
        GetFileSize(scratch.File(L"missing"));
        GetFilePath(folder);
        GetFileName(folder);
        NormalizeFilePath(folder);
        ChangeString(folder);
        // Rebuilt each round, because DeleteDirectory further down removes it again.
        RecursiveCreateDirectory(folder, 0);
        scratch.WriteBytes(L"made\\inner\\x.txt", "x", 1);
        CStringArray names;
        EnumFiles(scratch.Path(), names, L"");
        EnumFiles(scratch.File(L"missing"), names, L"*.txt");
        DeleteDirectory(scratch.File(L"made"));
        GetDiskTotalSpace(scratch.Path());
        GetDiskFreeSpaceW(scratch.Path());
        GetDiskTotalSpaceString(scratch.Path());
        GetDiskFreeSpaceString(L"Q:\\");
    });
    // None of the calls above may raise a box for the watchdog to close.
    EXPECT_EQ(0, noPrompt.BoxesClosed());
}

TEST(Leaks, ServiceQueriesAndVersionTextsKeepNoHandleOpen)
{
    wchar_t library[MAX_PATH];
    // The library's own file is a path that surely exists while the test runs.
    ASSERT_NE(0u, ::GetModuleFileNameW(::GetModuleHandleW(L"TQBase.dll"), library, MAX_PATH));
    wchar_t item[] = L"CompanyName";
    ExpectNoLeak([&](int) {
        CString value;
        TQGetFileVersionW(library, value);
        TQGetFileDescriptionW(library, value);
        TQGetFileVersionInfoW(library, item, value);
        // A path in a folder that is not there exercises the version reader's failure path.
        TQGetFileCompanyW(const_cast<wchar_t*>(L"C:\\no-such-folder\\such.dll"), value);
        IsSvcRun(L"TQNoSuchService");
        StartService2(L"TQNoSuchService");
    });
}

TEST(Leaks, TextConversionAndControlGeometryKeepNothing)
{
    // A popup without WS_VISIBLE is never shown. Its one child has id 42, so GetCtrlRect meets one
    // id that exists and one (43) that does not.
    HWND frame = ::CreateWindowExW(0, L"STATIC", L"leak probe", WS_POPUP, 0, 0, 200, 100, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, frame);
    HWND child = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD, 5, 5, 50, 20, frame,
                                   reinterpret_cast<HMENU>(42), nullptr, nullptr);
    ASSERT_NE(nullptr, child);
    ExpectNoLeak([&](int) {
        int length = 0;
        // Each returned buffer is released with delete[] through unique_ptr<T[]>. `length`, filled
        // by WCharToChar, tells CharToWChar how much to convert.
        std::unique_ptr<char[]> narrow(WCharToChar(const_cast<wchar_t*>(L"abc \x00E9"), length));
        std::unique_ptr<wchar_t[]> wide(CharToWChar(narrow.get(), length));
        // Even for null input the result is held and released, whatever it is.
        std::unique_ptr<char[]> none(WCharToChar(nullptr, length));
        GetCtrlRect(frame, 42);
        GetCtrlRect(frame, 43);
    });
    ::DestroyWindow(frame);
}

// The suite answers 40 boxes; TQ_LEAK_BOXES sets another count for longer runs by hand.
// On a display without a window manager each box takes about two seconds to go away (Wine
// waits that long for one to confirm the hidden window; the tests' display has one).
TEST(Leaks, ManyMessageBoxesLeaveNoWindowBitmapOrRegion)
{
    const char* wanted = std::getenv("TQ_LEAK_BOXES");
    // atoi gives 0 for text that is not a number, so such a value, or any value of 0 or less,
    // falls back to 40.
    const int boxes = wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 40;
    int answered = 0;
    ExpectNoLeak(
        [&](int i) {
            // Odd indices ask a question and even ones show a notice; the warm-up rounds alternate
            // the same way.
            const bool question = i % 2 == 1;
            // The clicked ids are the values InstantAnswer names kNo and kOk, so each box is
            // answered by the button its kind shows.
            MessageBoxDriver driver(ClickButton(question ? 7010 : 7007));
            unsigned result = MyMessageBox(question ? L"Go on?" : L"Notice", question ? 4 : 0x10);
            // A round counts only when the call returns the button that was pressed.
            answered += result == (question ? IDNO : IDOK);
        },
        boxes);
    // The three warm-up rounds answer boxes too: 40 measured rounds give 43.
    EXPECT_EQ(boxes + 3, answered);
}

}  // namespace
