// SPDX-License-Identifier: MIT
// Bad input through the path, folder, disk, text-conversion and dialog exports: empty
// texts, null pointers, paths over 260 characters and the 32,767-character "\\?\" form.
// Every folder a call may create or delete lies inside the test's scratch folder, checked
// before the call, and the scratch folder's whole content is compared afterwards.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "BoxWatchdog.h"
#include "MessageBoxDriver.h"
#include "ScratchTree.h"
#include "TempFolder.h"

#include <memory>

namespace {

// Tests the path, disk, text and dialog exports against empty, null and very long input. DeepPath
// builds "\\?\" paths of an exact length under the scratch folder, and DeleteInside refuses any
// deletion that InsideScratch does not confirm. BoxWatchdog, created on the test thread, counts
// and closes any library prompt that should not appear. MessageBoxDriver answers an expected
// prompt by pressing a given control and records its text. 32,767 characters is the "\\?\" form's
// limit.
constexpr int kLongestPath = 32767;

CString Repeat(wchar_t c, int count) { return CString(c, count); }

// "\\?\<scratch>\aaa...\aaa..." of exactly `length` characters, in levels of 200.
CString DeepPath(const TempFolder& scratch, int length)
{
    CString path = L"\\\\?\\" + scratch.Path();
    while (path.GetLength() < length) {
        // The 1 leaves room for the backslash, so the loop stops at exactly `length`: at 290 of
        // 300, room is 9 and "\" plus 9 letters make 300. At 299, room is 0 and only a trailing
        // backslash is added.
        int room = length - path.GetLength() - 1;
        path += L"\\" + Repeat(L'a', room < 200 ? room : 200);
    }
    return path;
}

void DeleteInside(const TempFolder& scratch, const CString& path)
{
    // A failed ASSERT returns from this helper only, so DeleteDirectory is skipped and the test
    // goes on.
    ASSERT_TRUE(InsideScratch(scratch, path)) << "refusing to delete outside the scratch folder";
    DeleteDirectory(path);
}

TEST(FilesBadInput, TextHelpersKeepTheirRulesOnEmptyAndLongestTexts)
{
    // The cases are empty, 32,767 characters with no separator, the "\\?\" form of exactly that
    // length, and one name followed by 1,001 backslashes.
    for (const CString& path : {CString(), Repeat(L'x', kLongestPath),
                                CString(L"\\\\?\\C:\\") + Repeat(L'y', kLongestPath - 7),
                                CString(L"a\\") + Repeat(L'\\', 1000)}) {
        CString folder = GetFilePath(path);
        CString name = GetFileName(path);
        // Splitting into folder and name must lose no character, whatever the path.
        EXPECT_TRUE(folder + name == path) << path.GetLength();
        CString normal = NormalizeFilePath(path);
        EXPECT_TRUE(path.IsEmpty() ? normal.IsEmpty() : normal.Right(1) == L"\\");
        int backslashes = 0;
        for (int i = 0; i < path.GetLength(); ++i)
            backslashes += path[i] == L'\\';
        // The result gains one character per backslash plus two: "a\b" (3 characters, one
        // backslash) gives 6.
        EXPECT_EQ(path.GetLength() + backslashes + 2, ChangeString(path).GetLength());
    }
}

TEST(FilesBadInput, ExistenceAndSizeOfEmptyLongAndMissingPathsAreNoAndMinusOne)
{
    TempFolder scratch;
    for (const CString& path : {CString(), scratch.File(Repeat(L'm', 300)),
                                DeepPath(scratch, 300), DeepPath(scratch, kLongestPath)}) {
        // None of these exists, so each reports 0 and -1 and creates nothing.
        EXPECT_EQ(0, IsFileExist(path)) << path.GetLength();
        EXPECT_EQ(-1, GetFileSize(path)) << path.GetLength();
    }
    EXPECT_TRUE(ListTree(scratch.Path()).empty());
}

TEST(FilesBadInput, DiskFiguresOfEmptyAndUnusualPathsAreZero)
{
    // The cases are empty, a "\\?\" path, nothing but backslashes, and a drive letter that is not
    // ASCII.
    for (const CString& path : {CString(), CString(L"\\\\?\\C:\\x"), Repeat(L'\\', kLongestPath),
                                CString(L"\x4E2D:\\")}) {
        EXPECT_EQ(0, GetDiskTotalSpace(path));
        EXPECT_EQ(0, GetDiskFreeSpaceW(path));
        EXPECT_EQ(CString(L"0"), GetDiskTotalSpaceString(path));
        EXPECT_EQ(CString(L"0"), GetDiskFreeSpaceString(path));
    }
}

TEST(FilesBadInput, FoldersPastTwoHundredSixtyCharactersAreCreatedListedAndDeleted)
{
    TempFolder scratch;
    BoxWatchdog noPrompt;
    CString outer = scratch.File(Repeat(L'p', 150));
    CString path = outer + L"\\" + Repeat(L'q', 150) + L"\\" + Repeat(L'r', 150);
    // Three 150-character levels under the scratch folder pass 360 characters.
    ASSERT_GT(path.GetLength(), 260 + 100);
    ASSERT_TRUE(InsideScratch(scratch, path));
    EXPECT_EQ(1, RecursiveCreateDirectory(path, 0));
    EXPECT_EQ(1, IsFileExist(path));
    {
        HANDLE file = ::CreateFileW(L"\\\\?\\" + path + L"\\f.txt", GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        ::CloseHandle(file);
    }
    CStringArray names;
    EnumFiles(path, names, L"");
    ASSERT_EQ(1, names.GetSize());
    EXPECT_EQ(CString(L"f.txt"), names[0]);
    // The framework's file status holds full names of fewer than 260 characters only.
    EXPECT_EQ(-1, GetFileSize(path + L"\\f.txt"));

    // A name longer than any file system allows: refused, nothing made.
    EXPECT_EQ(0, RecursiveCreateDirectory(scratch.File(Repeat(L's', 300)), 0));
    // The three nested folders and f.txt; the refused 300-character name adds nothing.
    EXPECT_EQ(3u + 1u, ListTree(scratch.Path()).size());

    DeleteInside(scratch, outer);
    EXPECT_TRUE(ListTree(scratch.Path()).empty());
    // Neither the creation nor the deletion of long paths may raise a prompt.
    EXPECT_EQ(0, noPrompt.BoxesClosed());
}

TEST(FilesBadInput, TheLongestPathFormReachesTheNestingLimitAndCreatesNothing)
{
    TempFolder scratch;
    CString path = DeepPath(scratch, kLongestPath);
    ASSERT_EQ(kLongestPath, path.GetLength());
    ASSERT_TRUE(InsideScratch(scratch, path));
    // Over a hundred missing levels: the 21st from the inside is the limit, told to the
    // user; nothing is created below it.
    MessageBoxDriver driver(ClickButton(7007));
    EXPECT_EQ(0, RecursiveCreateDirectory(path, 0));
    ASSERT_TRUE(driver.Seen().found);
    // "CreateDirectory " is 16 characters and "\\?\" is 4, together 20.
    EXPECT_EQ(CString(L"CreateDirectory \\\\?\\"), driver.Seen().text.Left(20));
    EXPECT_EQ(CString(L" Failed"), driver.Seen().text.Right(7));
    EXPECT_TRUE(ListTree(scratch.Path()).empty());

    CStringArray names;
    // The array already holds one name, so a count of 1 shows that the missing folder neither
    // cleared it nor added to it.
    names.Add(L"kept");
    EnumFiles(path, names, L"*.*");
    EXPECT_EQ(1, names.GetSize());
    DeleteInside(scratch, path);
    EXPECT_TRUE(ListTree(scratch.Path()).empty());
}

TEST(FilesBadInput, LongestPathFormOfARealFolderIsDeletedThroughIt)
{
    TempFolder scratch;
    CString folder = scratch.File(L"doomed");
    ASSERT_TRUE(::CreateDirectoryW(folder, nullptr));
    ASSERT_TRUE(::CreateDirectoryW(scratch.File(L"kept"), nullptr));
    scratch.WriteBytes(L"doomed\\x.bin", "x", 1);
    // InsideScratch has to accept the prefixed form here, or the deletion is refused.
    DeleteInside(scratch, L"\\\\?\\" + folder);
    std::set<std::wstring> expected = {L"kept\\"};
    EXPECT_EQ(expected, ListTree(scratch.Path()));
}

TEST(FilesBadInput, TextConversionOfNullEmptyAndLongTexts)
{
    int length = 99;
    // Null input still gives a buffer, and the length becomes 0.
    std::unique_ptr<char[]> narrow(WCharToChar(nullptr, length));
    EXPECT_NE(nullptr, narrow.get());
    EXPECT_EQ(0, length);
    length = 99;
    std::unique_ptr<wchar_t[]> wide(CharToWChar(nullptr, length));
    EXPECT_NE(nullptr, wide.get());
    EXPECT_EQ(0, length);

    // For empty text the length counts the terminator, so it is 1; for 2^20 characters it is 2^20
    // + 1.
    narrow.reset(WCharToChar(const_cast<wchar_t*>(L""), length));
    EXPECT_EQ(1, length);
    EXPECT_EQ('\0', narrow[0]);
    wide.reset(CharToWChar(const_cast<char*>(""), length));
    EXPECT_EQ(1, length);
    EXPECT_EQ(L'\0', wide[0]);

    std::wstring big(1 << 20, L'w');
    narrow.reset(WCharToChar(big.data(), length));
    EXPECT_EQ((1 << 20) + 1, length);
    std::string bigNarrow(1 << 20, 'n');
    wide.reset(CharToWChar(bigNarrow.data(), length));
    EXPECT_EQ((1 << 20) + 1, length);
    EXPECT_EQ(L'n', wide[(1 << 20) - 1]);
}

TEST(FilesBadInput, MessageBoxWithNullEmptyLongTextAndEveryFlagIsAnswered)
{
    struct Case
    {
        const wchar_t* text;
        unsigned flags;
        int button;
        unsigned result;
    };
    CString longText = Repeat(L'L', kLongestPath);
    // Null text, empty text with flags 4, the longest text, and every flag bit set each get a box
    // that the driver answers.
    const Case cases[] = {
        {nullptr, 0, 7007, IDOK},
        {L"", 4, 7010, IDNO},
        {longText, 0, 7007, IDOK},
        {L"all flags", 0xFFFFFFFFu, 7009, IDYES},
    };
    for (const Case& c : cases) {
        MessageBoxDriver driver(ClickButton(c.button));
        EXPECT_EQ(c.result, MyMessageBox(c.text, c.flags)) << c.flags;
        EXPECT_TRUE(driver.Seen().found);
    }
}

TEST(FilesBadInput, ControlRectOfNoWindowIsEmpty)
{
    // Null, a handle value with no window behind it, and the desktop asked for a control id it
    // lacks each give an empty rectangle.
    EXPECT_EQ(CRect(0, 0, 0, 0), GetCtrlRect(nullptr, 0));
    EXPECT_EQ(CRect(0, 0, 0, 0), GetCtrlRect(reinterpret_cast<HWND>(0x1234), 7011));
    EXPECT_EQ(CRect(0, 0, 0, 0), GetCtrlRect(::GetDesktopWindow(), 0xFFFFFFFFu));
}

}  // namespace
