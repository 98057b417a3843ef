// SPDX-License-Identifier: MIT
// The text rules of paths and sizes, as tables: splitting, completion, quoting, and the
// size text with every unit boundary.
#include "PathText.h"
#include "SizeText.h"
#include "TestText.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// One table row: a path, the folder part up to and including its last separator, and the name
// after it.
struct SplitCase
{
    const wchar_t* path;
    const wchar_t* folder;   // GetFilePath
    const wchar_t* name;     // GetFileName
};

// Either slash kind separates; with none the folder is empty and the whole text is the name, so
// "C:" alone is a name.
const SplitCase kSplitCases[] = {
    {L"C:\\dir\\file.txt", L"C:\\dir\\", L"file.txt"},
    {L"file.txt", L"", L"file.txt"},
    {L"name.txt", L"", L"name.txt"},
    {L"C:/dir/file", L"C:/dir/", L"file"},
    {L"C:\\a/b\\c", L"C:\\a/b\\", L"c"},
    {L"C:\\a\\b/c.txt", L"C:\\a\\b/", L"c.txt"},
    {L"C:\\dir\\", L"C:\\dir\\", L""},
    {L"C:\\", L"C:\\", L""},
    {L"C:", L"", L"C:"},
    {L"\\\\server\\share\\x", L"\\\\server\\share\\", L"x"},
    {L"\\", L"\\", L""},
    {L"", L"", L""},
    {L"..\\up\\..\\f", L"..\\up\\..\\", L"f"},
};

TEST(PathSplitting, FolderAndNameFollowTheLastSeparatorOfEitherKind)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(testing::Message() << "path \"" << Narrow(c.path) << "\"");
        EXPECT_STREQ(c.folder, GetFilePath(c.path));
        EXPECT_STREQ(c.name, GetFileName(c.path));
    }
}

TEST(PathSplitting, FolderAndNameAlwaysJoinBackToThePath)
{
    // Whatever the input, folder plus name rebuilds the path, so splitting neither loses nor adds
    // characters; these cover doubled, mixed and trailing separators, spaces and non-ASCII names.
    const wchar_t* extra[] = {L"/", L"//", L"a\\\\b", L"a/\\", L"x/y/z/", L" spaced \\ name ", L"\x4E2D\\\x6587.txt"};
    for (const SplitCase& c : kSplitCases)
        EXPECT_STREQ(c.path, GetFilePath(c.path) + GetFileName(c.path));
    for (const wchar_t* path : extra)
        EXPECT_STREQ(path, GetFilePath(path) + GetFileName(path));
}

TEST(PathSplitting, CallersStringIsLeftAsItWas)
{
    // Each helper's result is dropped; the path and an earlier copy must both still hold the
    // original text.
    CString path = L"C:\\dir\\file.txt";
    CString copy = path;
    GetFilePath(path);
    GetFileName(path);
    NormalizeFilePath(path);
    ChangeString(path);
    EXPECT_STREQ(L"C:\\dir\\file.txt", path);
    EXPECT_STREQ(L"C:\\dir\\file.txt", copy);
}

// Only a trailing backslash counts: "C:/dir/" still gains one, and an empty path stays empty.
TEST(NormalizeFilePath, AppendsOneBackslashUnlessThereIsOne)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {L"C:\\dir", L"C:\\dir\\"},
        {L"C:\\dir\\", L"C:\\dir\\"},
        {L"C:/dir/", L"C:/dir/\\"},
        {L"C:", L"C:\\"},
        {L"\\", L"\\"},
        {L"dir\\\\", L"dir\\\\"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, NormalizeFilePath(c.first)) << Narrow(c.first);
}

// The text is wrapped in double quotes with each backslash doubled; slashes and quotes inside are
// left as they are.
TEST(ChangeString, DoublesEveryBackslashBetweenQuotes)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\a\\b.txt", L"\"C:\\\\a\\\\b.txt\""},
        {L"abc", L"\"abc\""},
        {L"abc\\", L"\"abc\\\\\""},
        {L"", L"\"\""},
        {L"\\", L"\"\\\\\""},
        {L"\\\\server\\share", L"\"\\\\\\\\server\\\\share\""},
        {L"say \"hi\"/x", L"\"say \"hi\"/x\""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, ChangeString(c.first)) << Narrow(c.first);
}

TEST(ExecutableFolderText, KeepsDriveAndFolderUpToTheLastSeparator)
{
    // The count runs to the last separator of either kind: "C:\Tools\Cleaner\" is 17; "C:app.exe"
    // keeps the drive, 2; no separator and no drive gives 0.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"C:\\Tools\\Cleaner\\app.exe", 17},
        {L"C:\\app.exe", 3},
        {L"\\\\server\\share\\app.exe", 15},
        {L"C:/Tools/app.exe", 9},
        {L"C:app.exe", 2},
        {L"app.exe", 0},
        {L"", 0},
    };
    for (const auto& c : cases) {
        std::wstring text = c.first;
        EXPECT_EQ(c.second, tqbase::FolderPartLength(text.c_str(), static_cast<int>(text.size())))
            << Narrow(c.first);
    }
}

TEST(FolderArgument, DropsOneTrailingBackslashSoALoneBackslashIsNoFolder)
{
    // Only one trailing backslash goes: "C:\dir\\" keeps 7 of 8 characters, and "C:\" keeps "C:",
    // 2.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"", 0}, {L"\\", 0}, {L"C:\\dir\\", 6}, {L"C:\\dir", 6}, {L"C:\\dir\\\\", 7}, {L"C:\\", 2},
    };
    for (const auto& c : cases) {
        std::wstring text = c.first;
        EXPECT_EQ(c.second, tqbase::FolderArgumentLength(text.c_str(), static_cast<int>(text.size())))
            << Narrow(c.first);
    }
}

TEST(FolderLevels, TheRootIsWhatNoFolderOperationMayTakeAway)
{
    // The root covers drive, leading separator, device prefix or server and share:
    // "\\?\UNC\server\share\x" keeps 21, that is 8 for "\\?\UNC\", 7 for "server\" and 6 for
    // "share\"; relative paths give 0.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"", 0}, {L"dir", 0}, {L"..\\dir", 0}, {L"\\", 1}, {L"/", 1}, {L"\\dir", 1},
        {L"C:", 2}, {L"C:dir", 2}, {L"c:\\", 3}, {L"C:/dir", 3},
        {L"\\\\?\\C:\\dir", 7}, {L"//?/C:", 6}, {L"\\\\.\\D:\\", 7},
        {L"\\\\server\\share\\dir", 15}, {L"\\\\server\\share", 14}, {L"\\\\?\\UNC\\server\\share\\x", 21},
    };
    for (const auto& c : cases) {
        std::wstring text = c.first;
        EXPECT_EQ(c.second, tqbase::RootLength(text.c_str(), static_cast<int>(text.size()))) << Narrow(c.first);
    }
}

TEST(FolderLevels, EndingsThatNameNoLevelAreDroppedDownToTheRoot)
{
    // Trailing separators and "." levels are cut, but ".." and names with dots stay; cutting stops
    // at the root, so "C:\\.\" ends at "C:\" and "//" stays whole.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\a\\b", L"C:\\a\\b"},       {L"C:\\a\\b\\", L"C:\\a\\b"},    {L"C:\\a\\b\\\\", L"C:\\a\\b"},
        {L"C:\\a\\b/", L"C:\\a\\b"},      {L"C:\\a\\b\\.", L"C:\\a\\b"},   {L"C:\\a\\b/.", L"C:\\a\\b"},
        {L"C:\\a\\b\\.\\./", L"C:\\a\\b"}, {L"C:\\a\\b\\..", L"C:\\a\\b\\.."}, {L"C:\\a\\b.", L"C:\\a\\b."},
        {L"C:\\a\\.b", L"C:\\a\\.b"},     {L"C:\\", L"C:\\"},              {L"C:\\\\.\\", L"C:\\"},
        {L"C:.", L"C:"},                  {L"\\", L"\\"},                  {L"\\.", L"\\"},
        {L"//", L"//"},                   {L".", L"."},                    {L".\\", L"."},
        {L"a\\.", L"a"},                  {L"", L""},                      {L"\\\\?\\C:\\x\\", L"\\\\?\\C:\\x"},
    };
    for (const auto& c : cases) {
        std::wstring text = c.first;
        int length = tqbase::FolderLevelsLength(text.c_str(), static_cast<int>(text.size()));
        EXPECT_EQ(std::wstring(c.second), text.substr(0, static_cast<size_t>(length))) << Narrow(c.first);
    }
}

TEST(SizeText, EachBoundaryBelongsToTheSmallerUnit)
{
    // A unit holds values up to 1024 of itself: 1024 stays "1024", 1025 is "1KB". KB drops the
    // fraction (2047 gives "1KB"); larger units show one decimal, right-aligned in five places:
    // 1610612736 / 2^30 = 1.5 gives "  1.5GB". TB is the last unit, so 2^63 - 1 gives 2^23,
    // "8388608.0TB".
    const std::pair<long long, const wchar_t*> cases[] = {
        {0LL, L"0"},
        {1LL, L"1"},
        {1024LL, L"1024"},
        {1025LL, L"1KB"},
        {2047LL, L"1KB"},
        {1048575LL, L"1023KB"},
        {1048576LL, L"1024KB"},
        {1048577LL, L"  1.0MB"},
        {1073741823LL, L"1024.0MB"},
        {1073741824LL, L"1024.0MB"},
        {1073741825LL, L"  1.0GB"},
        {1610612736LL, L"  1.5GB"},
        {500107862016LL, L"465.8GB"},
        {1099511627775LL, L"1024.0GB"},
        {1099511627776LL, L"1024.0GB"},
        {1099511627777LL, L"  1.0TB"},
        {2199023255552LL, L"  2.0TB"},
        {1125899906842624LL, L"1024.0TB"},
        {9223372036854775807LL, L"8388608.0TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.second), tqbase::SizeText(c.first)) << c.first;
}

}  // namespace
