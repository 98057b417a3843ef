// SPDX-License-Identifier: MIT
// Folder creation with its nesting limit (answered through the real message box), file
// listing, and deletion of whole trees, links included. Every path handed to a creating or
// deleting call is checked to lie inside the test's own scratch folder first.
#include "MessageBoxDriver.h"
#include "ScratchFolder.h"
#include "TestText.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kOkButton = 7007;
constexpr int kBoxTextControl = 7011;

// Watches, while it lives, for a message box of the calling thread; one that appears is
// recorded and closed, so a call that should show nothing fails the test instead of
// hanging it. Unlike MessageBoxDriver it does not wait for a box that never comes.
class NoBoxSentinel
{
public:
    NoBoxSentinel() : m_uiThread(GetCurrentThreadId()), m_watcher([this] { Watch(); }) {}
    ~NoBoxSentinel() { Stop(); }

    // Whether a box appeared; stops watching.
    bool BoxAppeared()
    {
        Stop();
        return m_appeared;
    }

private:
    void Stop()
    {
        m_stop = true;
        if (m_watcher.joinable())
            m_watcher.join();
    }
    static BOOL CALLBACK Find(HWND hWnd, LPARAM found)
    {
        if (IsWindowVisible(hWnd) && GetDlgItem(hWnd, kBoxTextControl) != nullptr) {
            *reinterpret_cast<HWND*>(found) = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    void Watch()
    {
        while (!m_stop) {
            HWND box = nullptr;
            EnumThreadWindows(m_uiThread, &Find, reinterpret_cast<LPARAM>(&box));
            if (box != nullptr) {
                m_appeared = true;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
            Sleep(20);
        }
    }

    DWORD m_uiThread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_appeared{false};
    std::thread m_watcher;
};

bool IsFolder(const CString& path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// `levels` nested folder names below `base`: base\l01\l02...
CString NestedPath(const CString& base, int levels)
{
    CString path = base;
    for (int i = 1; i <= levels; ++i) {
        CString level;
        level.Format(L"\\l%02d", i);
        path += level;
    }
    return path;
}

std::vector<std::wstring> Sorted(const CStringArray& names, INT_PTR from = 0)
{
    std::vector<std::wstring> result;
    for (INT_PTR i = from; i < names.GetSize(); ++i)
        result.emplace_back(static_cast<const wchar_t*>(names.GetAt(i)));
    std::sort(result.begin(), result.end());
    return result;
}

class ScratchTest : public testing::Test
{
protected:
    // Creation and deletion in these tests go through here: a path outside the scratch
    // folder fails the test instead of reaching the library.
    int Create(const CString& path, int depth = 0)
    {
        if (!IsInsideScratch(scratch, path)) {
            ADD_FAILURE() << "refused outside the scratch folder: " << Narrow(path);
            return -1;
        }
        return RecursiveCreateDirectory(path, depth);
    }
    void Delete(const CString& path)
    {
        if (!IsInsideScratch(scratch, path)) {
            ADD_FAILURE() << "refused outside the scratch folder: " << Narrow(path);
            return;
        }
        DeleteDirectory(path);
    }
    void WriteFile(const CString& path, const char* text = "data")
    {
        HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h) << Narrow(path);
        DWORD written = 0;
        ::WriteFile(h, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
        CloseHandle(h);
    }

    TempFolder scratch;
};

// ---------------------------------------------------------------------------------------
// RecursiveCreateDirectory

using RecursiveCreateDirectoryTest = ScratchTest;

TEST(NoBoxSentinelTest, SeesAMessageBoxThatAppears)
{
    NoBoxSentinel sentinel;
    MyMessageBox(L"a box the sentinel must notice", 0);
    EXPECT_TRUE(sentinel.BoxAppeared());
}

TEST_F(RecursiveCreateDirectoryTest, CreatesTwentyMissingLevelsWithoutAMessage)
{
    CString deepest = NestedPath(scratch.Path(), 20);
    NoBoxSentinel sentinel;
    EXPECT_EQ(1, Create(deepest));
    EXPECT_TRUE(IsFolder(deepest));
    EXPECT_FALSE(sentinel.BoxAppeared());
}

TEST_F(RecursiveCreateDirectoryTest, TheTwentyFirstMissingLevelShowsTheLimitMessageAndNothingIsCreated)
{
    CString deepest = NestedPath(scratch.Path(), 21);
    MessageBoxDriver driver(ClickButton(kOkButton));
    EXPECT_EQ(0, Create(deepest));
    const BoxSnapshot& seen = driver.Seen();
    ASSERT_TRUE(seen.found);
    // The outermost missing level is the one at which the count passed the limit.
    EXPECT_STREQ(L"CreateDirectory " + NestedPath(scratch.Path(), 1) + L" Failed", seen.text);
    EXPECT_EQ(std::vector<int>{kOkButton}, seen.visibleButtons);
    EXPECT_FALSE(IsFolder(NestedPath(scratch.Path(), 1)));
}

TEST_F(RecursiveCreateDirectoryTest, TheCountGivenByTheCallerCountsTowardsTheLimit)
{
    // Starting at 18, two missing levels are the most that fit.
    NoBoxSentinel sentinel;
    EXPECT_EQ(1, Create(NestedPath(scratch.Path(), 2), 18));
    EXPECT_FALSE(sentinel.BoxAppeared());

    CString third = scratch.Path() + L"\\m1\\m2\\m3";
    MessageBoxDriver limit(ClickButton(kOkButton));
    EXPECT_EQ(0, Create(third, 18));
    ASSERT_TRUE(limit.Seen().found);
    EXPECT_STREQ(L"CreateDirectory " + scratch.Path() + L"\\m1 Failed", limit.Seen().text);
}

TEST_F(RecursiveCreateDirectoryTest, ATrailingSeparatorCreatesTheSameFolders)
{
    CString folder = scratch.Path() + L"\\a\\b";
    EXPECT_EQ(1, Create(folder + L"\\"));
    EXPECT_TRUE(IsFolder(scratch.Path() + L"\\a"));
    EXPECT_TRUE(IsFolder(folder));
}

TEST_F(RecursiveCreateDirectoryTest, AnExistingFolderGivesOneAtAnyDepthWithoutAMessage)
{
    NoBoxSentinel sentinel;
    EXPECT_EQ(1, Create(scratch.Path() + L"\\x", 0));
    for (int depth : {0, 20, 21, 1000})
        EXPECT_EQ(1, Create(scratch.Path() + L"\\x", depth)) << depth;
    EXPECT_EQ(1, Create(scratch.Path() + L"\\x\\", 25));
    EXPECT_FALSE(sentinel.BoxAppeared());
}

TEST_F(RecursiveCreateDirectoryTest, AFileInTheWayFailsWithoutAMessage)
{
    WriteFile(scratch.File(L"taken"));
    NoBoxSentinel sentinel;
    EXPECT_EQ(0, Create(scratch.File(L"taken")));
    EXPECT_EQ(0, Create(scratch.File(L"taken\\below")));
    EXPECT_FALSE(sentinel.BoxAppeared());
    EXPECT_FALSE(IsFolder(scratch.File(L"taken")));
}

TEST_F(RecursiveCreateDirectoryTest, ABareNameIsCreatedInTheCurrentFolder)
{
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(scratch.Path()));
    int result = RecursiveCreateDirectory(L"bare", 0);
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(1, result);
    EXPECT_TRUE(IsFolder(scratch.File(L"bare")));
}

// Separators and "." at the end name no level: they are neither counted towards the limit
// nor reported as a failure once every folder is there.
TEST_F(RecursiveCreateDirectoryTest, EndingsThatNameNoLevelAreNotCountedNorFailed)
{
    struct Case { const char* label; const wchar_t* ending; };
    const Case cases[] = {
        {"trailing \\", L"\\"}, {"two trailing \\", L"\\\\"}, {"trailing /", L"/"},
        {"trailing \\.", L"\\."}, {"trailing \\.\\", L"\\.\\"}, {"trailing /.", L"/."},
    };
    int index = 0;
    for (const Case& c : cases) {
        CString base;
        base.Format(L"%s\\case%d", scratch.Path().GetString(), index++);
        ASSERT_TRUE(CreateDirectoryW(base, nullptr));
        // Twenty missing levels, the most that fit, with the ending after them.
        CString deepest = NestedPath(base, 20);
        NoBoxSentinel sentinel;
        EXPECT_EQ(1, Create(deepest + c.ending)) << c.label;
        EXPECT_FALSE(sentinel.BoxAppeared()) << c.label;
        EXPECT_TRUE(IsFolder(deepest)) << c.label;
        // Three missing levels and the ending: created, and answered as created.
        CString three = base + L"\\f\\g\\h";
        EXPECT_EQ(1, Create(three + c.ending)) << c.label;
        EXPECT_TRUE(IsFolder(three)) << c.label;
    }
}

TEST_F(RecursiveCreateDirectoryTest, ForwardSlashesAndDoubledSeparatorsSeparateLevels)
{
    NoBoxSentinel sentinel;
    CString base = scratch.Path();
    EXPECT_EQ(1, Create(base + L"/s1/s2/s3"));
    EXPECT_TRUE(IsFolder(base + L"\\s1\\s2\\s3"));
    EXPECT_EQ(1, Create(base + L"\\d1\\\\d2\\.\\d3"));
    EXPECT_TRUE(IsFolder(base + L"\\d1\\d2\\d3"));
    EXPECT_FALSE(sentinel.BoxAppeared());
}

// A drive letter whose root is the scratch folder (or a folder inside it), made as Wine
// keeps its drives: a symbolic link in the prefix's "dosdevices" folder. Removed (the link
// only) at the end.
class ScratchDrive
{
public:
    explicit ScratchDrive(const TempFolder& scratch) : ScratchDrive(scratch, scratch.Path()) {}
    ScratchDrive(const TempFolder& scratch, const CString& rootFolder) : m_scratch(scratch)
    {
        std::string cDrive = UnixFileName(L"C:\\");
        size_t at = cDrive.rfind("/dosdevices/");
        DWORD used = GetLogicalDrives();
        for (wchar_t letter = L'Y'; letter >= L'P' && at != std::string::npos; --letter) {
            if (used & (1u << (letter - L'A')))
                continue;
            m_link = cDrive.substr(0, at) + "/dosdevices/" + static_cast<char>(letter - L'A' + 'a') + ":";
            RunUnixShell(scratch, "ln -s '" + UnixFileName(rootFolder) + "' '" + m_link + "'");
            m_root = CString(letter) + L":\\";
            break;
        }
    }
    ~ScratchDrive()
    {
        if (!m_link.empty())
            RunUnixShell(m_scratch, "rm '" + m_link + "'");
    }
    // "X:\", or empty when no drive could be made.
    const CString& Root() const { return m_root; }

private:
    const TempFolder& m_scratch;
    std::string m_link;
    CString m_root;
};

// "\x\y" names x and y below the root of the current drive: the root is no level, and
// both folders are answered as created. The current drive here is one whose root is the
// scratch folder.
TEST_F(RecursiveCreateDirectoryTest, APathFromTheCurrentDrivesRootCreatesEveryLevel)
{
    ScratchDrive drive(scratch);
    ASSERT_FALSE(drive.Root().IsEmpty());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(drive.Root())) << "the drive does not work";
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(drive.Root()));
    // The guard: the root of the current drive is the scratch folder (its marker file is
    // there).
    WriteFile(scratch.File(L"drive-marker"));
    const bool rootIsScratch = GetFileAttributesW(L"\\drive-marker") != INVALID_FILE_ATTRIBUTES;
    int result = rootIsScratch ? RecursiveCreateDirectory(L"\\x\\y", 0) : -1;
    int again = rootIsScratch ? RecursiveCreateDirectory(L"\\x\\y\\", 0) : -1;
    SetCurrentDirectoryW(previous);
    ASSERT_TRUE(rootIsScratch);
    EXPECT_EQ(1, result);
    EXPECT_EQ(1, again);
    EXPECT_TRUE(IsFolder(scratch.File(L"x\\y")));
}

// ---------------------------------------------------------------------------------------
// EnumFiles

class EnumFilesTest : public ScratchTest
{
protected:
    void SetUp() override
    {
        WriteFile(scratch.File(L"one.txt"));
        WriteFile(scratch.File(L"two.txt"));
        WriteFile(scratch.File(L"three.log"));
        WriteFile(scratch.File(L"hidden.txt"));
        SetFileAttributesW(scratch.File(L"hidden.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        CreateDirectoryW(scratch.File(L"sub.txt"), nullptr);
        WriteFile(scratch.File(L"sub.txt\\inner.txt"));
    }
};

TEST_F(EnumFilesTest, AnEmptyPatternListsEveryFileButNoFolder)
{
    CStringArray names;
    EnumFiles(scratch.Path(), names, L"");
    EXPECT_EQ((std::vector<std::wstring>{L"hidden.txt", L"one.txt", L"three.log", L"two.txt"}), Sorted(names));
}

TEST_F(EnumFilesTest, APatternListsOnlyMatchingFiles)
{
    CStringArray names;
    EnumFiles(scratch.Path(), names, L"*.txt");
    EXPECT_EQ((std::vector<std::wstring>{L"hidden.txt", L"one.txt", L"two.txt"}), Sorted(names));
    CStringArray logs;
    EnumFiles(scratch.Path(), logs, L"t*.log");
    EXPECT_EQ((std::vector<std::wstring>{L"three.log"}), Sorted(logs));
}

TEST_F(EnumFilesTest, AppendsAfterWhatTheArrayHolds)
{
    CStringArray names;
    names.Add(L"kept");
    EnumFiles(scratch.Path(), names, L"*.txt");
    EnumFiles(scratch.Path() + L"\\", names, L"*.txt");
    ASSERT_EQ(7, names.GetSize());
    EXPECT_STREQ(L"kept", names.GetAt(0));
    EXPECT_EQ((std::vector<std::wstring>{L"hidden.txt", L"hidden.txt", L"one.txt", L"one.txt", L"two.txt",
                                         L"two.txt"}),
              Sorted(names, 1));
}

TEST_F(EnumFilesTest, WithAndWithoutTheTrailingSeparatorGiveTheSameNames)
{
    CStringArray plain, trailing;
    EnumFiles(scratch.Path(), plain, L"");
    EnumFiles(scratch.Path() + L"\\", trailing, L"");
    EXPECT_EQ(Sorted(plain), Sorted(trailing));
    EXPECT_EQ(4u, Sorted(plain).size());
}

TEST_F(EnumFilesTest, AMissingFolderOrNoMatchLeavesTheArrayAlone)
{
    CStringArray names;
    names.Add(L"kept");
    EnumFiles(scratch.File(L"missing"), names, L"");
    EnumFiles(scratch.Path(), names, L"*.none");
    EnumFiles(scratch.File(L"one.txt"), names, L"");
    ASSERT_EQ(1, names.GetSize());
    EXPECT_STREQ(L"kept", names.GetAt(0));
}

// ---------------------------------------------------------------------------------------
// DeleteDirectory

using DeleteDirectoryTest = ScratchTest;

TEST_F(DeleteDirectoryTest, RemovesATreeWithReadOnlyHiddenAndSystemEntries)
{
    CString tree = scratch.File(L"tree");
    ASSERT_EQ(1, Create(tree + L"\\a\\b\\c"));
    ASSERT_EQ(1, Create(tree + L"\\d"));
    WriteFile(tree + L"\\top.txt");
    WriteFile(tree + L"\\a\\readonly.txt");
    WriteFile(tree + L"\\a\\b\\hidden.txt");
    WriteFile(tree + L"\\a\\b\\c\\system.txt");
    SetFileAttributesW(tree + L"\\a\\readonly.txt", FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(tree + L"\\a\\b\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(tree + L"\\a\\b\\c\\system.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(tree + L"\\d", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    ASSERT_EQ(DWORD{FILE_ATTRIBUTE_READONLY}, GetFileAttributesW(tree + L"\\a\\readonly.txt") & FILE_ATTRIBUTE_READONLY);

    Delete(tree + L"\\");
    EXPECT_EQ(0, IsFileExist(tree));
    EXPECT_EQ(1, IsFileExist(scratch.Path()));
}

TEST_F(DeleteDirectoryTest, AFilesPathDeletesNothing)
{
    CString file = scratch.File(L"keep.txt");
    WriteFile(file);
    Delete(file);
    Delete(file + L"\\");
    EXPECT_EQ(1, IsFileExist(file));
    EXPECT_EQ(4, GetFileSize(file));
}

TEST_F(DeleteDirectoryTest, AMissingFolderChangesNothing)
{
    WriteFile(scratch.File(L"neighbour.txt"));
    Delete(scratch.File(L"missing"));
    EXPECT_EQ(1, IsFileExist(scratch.File(L"neighbour.txt")));
}

// A folder link inside the tree points at a folder outside it. Wine offers Unix symbolic
// links (made here from the Unix side); they show as folders with the reparse-point
// attribute, as junctions and folder symbolic links do on Windows.
class DeleteDirectoryLinkTest : public ScratchTest
{
protected:
    void SetUp() override
    {
        tree = scratch.File(L"tree");
        outside = scratch.File(L"outside");
        link = tree + L"\\link";
        ASSERT_TRUE(CreateDirectoryW(tree, nullptr));
        ASSERT_TRUE(CreateDirectoryW(outside, nullptr));
        ASSERT_TRUE(MakeUnixSymlink(scratch, outside, link));
        DWORD attributes = GetFileAttributesW(link);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
        ASSERT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
        ASSERT_TRUE(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }
    void TearDown() override { RemoveUnixSymlink(scratch, link); }

    // Whether the system can delete the link through a handle on the link itself.
    bool SystemOpensTheLinkItself()
    {
        HANDLE h = CreateFileW(link, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        FILE_ATTRIBUTE_TAG_INFO tag{};
        bool itself = GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) &&
                      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        CloseHandle(h);
        return itself;
    }

    CString tree, outside, link;
};

TEST_F(DeleteDirectoryLinkTest, NeverEntersALinkAndLeavesItsTargetWithItsContent)
{
    WriteFile(outside + L"\\precious.txt");
    CreateDirectoryW(outside + L"\\inner", nullptr);
    WriteFile(outside + L"\\inner\\also.txt");
    SetFileAttributesW(outside + L"\\precious.txt", FILE_ATTRIBUTE_READONLY);
    WriteFile(tree + L"\\own.txt");

    Delete(tree);

    EXPECT_EQ(1, IsFileExist(outside + L"\\precious.txt"));
    EXPECT_EQ(1, IsFileExist(outside + L"\\inner\\also.txt"));
    // Its attributes were not reset through the link either.
    EXPECT_EQ(DWORD{FILE_ATTRIBUTE_READONLY}, GetFileAttributesW(outside + L"\\precious.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0, IsFileExist(tree + L"\\own.txt"));
    if (SystemOpensTheLinkItself()) {
        EXPECT_EQ(0, IsFileExist(link));
        EXPECT_EQ(0, IsFileExist(tree));
    } else {
        // Wine opens the target instead of a Unix symbolic link: the link cannot be deleted
        // without deleting its target, so it stays, and the folder holding it too.
        EXPECT_EQ(1, IsFileExist(link));
        EXPECT_EQ(1, IsFileExist(tree));
    }
    SetFileAttributesW(outside + L"\\precious.txt", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DeleteDirectoryLinkTest, AnEmptyTargetFolderSurvivesToo)
{
    // Removing the link by its name would remove an empty target on a system that follows
    // the link.
    Delete(tree);
    EXPECT_TRUE(IsFolder(outside));
}

TEST_F(DeleteDirectoryLinkTest, ALinkGivenAsTheFolderIsNotEntered)
{
    WriteFile(outside + L"\\precious.txt");
    Delete(link);
    EXPECT_EQ(1, IsFileExist(outside + L"\\precious.txt"));
    Delete(link + L"\\");
    EXPECT_EQ(1, IsFileExist(outside + L"\\precious.txt"));
    EXPECT_TRUE(IsFolder(outside));
}

// Wine shows a Unix symbolic link to a file as a plain file, and deleting it by its name
// deletes its target: the file outside the tree must survive, attributes included.
TEST_F(DeleteDirectoryTest, AFileLinkInTheTreeLeavesItsTargetUntouched)
{
    CString tree = scratch.File(L"tree");
    CString outsideFile = scratch.File(L"outside.txt");
    CString link = tree + L"\\link.txt";
    ASSERT_TRUE(CreateDirectoryW(tree, nullptr));
    WriteFile(outsideFile, "precious");
    SetFileAttributesW(outsideFile, FILE_ATTRIBUTE_READONLY);
    WriteFile(tree + L"\\own.txt");
    ASSERT_TRUE(IsInsideScratch(scratch, link));
    std::string unixTarget = UnixFileName(outsideFile), unixLink = UnixFileName(link);
    RunUnixShell(scratch, "ln -s '" + unixTarget + "' '" + unixLink + "'");
    ASSERT_EQ(8, GetFileSize(link)) << "the link was not made";

    Delete(tree);

    EXPECT_EQ(8, GetFileSize(outsideFile));
    EXPECT_EQ(DWORD{FILE_ATTRIBUTE_READONLY}, GetFileAttributesW(outsideFile) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0, IsFileExist(tree + L"\\own.txt"));
    RemoveUnixSymlink(scratch, link);
    SetFileAttributesW(outsideFile, FILE_ATTRIBUTE_NORMAL);
}

// A drive's root, in every spelling, loses its content and stays itself, as the system
// keeps a drive's root. The drive here is a letter whose root is a folder inside the
// scratch folder, proved by a marker file before anything is deleted.
TEST_F(DeleteDirectoryTest, ADriveRootIsEmptiedAndKept)
{
    const CString rootFolder = scratch.File(L"drive-root");
    ASSERT_TRUE(CreateDirectoryW(rootFolder, nullptr));
    ScratchDrive drive(scratch, rootFolder);
    ASSERT_FALSE(drive.Root().IsEmpty());
    const CString letter = drive.Root().Left(2);   // "Q:"
    const CString spellings[] = {letter + L"\\", letter, letter + L".", L"\\\\?\\" + letter + L"\\",
                                 L"\\\\.\\" + letter + L"\\", letter + L"\\sub\\.."};
    for (const CString& spelling : spellings) {
        ASSERT_TRUE(CreateDirectoryW(rootFolder + L"\\sub", nullptr) || IsFolder(rootFolder + L"\\sub"));
        WriteFile(rootFolder + L"\\marker.txt");
        WriteFile(rootFolder + L"\\sub\\inner.txt");
        SetFileAttributesW(rootFolder + L"\\sub\\inner.txt", FILE_ATTRIBUTE_READONLY);
        // The guard: this spelling's drive root is the folder made for it.
        ASSERT_EQ(1, IsFileExist(drive.Root() + L"marker.txt")) << Narrow(spelling);

        DeleteDirectory(spelling);

        EXPECT_TRUE(IsFolder(rootFolder)) << Narrow(spelling) << ": the root itself went";
        EXPECT_EQ(0, IsFileExist(rootFolder + L"\\marker.txt")) << Narrow(spelling);
        EXPECT_FALSE(IsFolder(rootFolder + L"\\sub")) << Narrow(spelling);
        ASSERT_TRUE(IsFolder(rootFolder));
    }
    EXPECT_EQ(1, IsFileExist(scratch.Path()));
}

// A read-only file outside the tree with a second name (a hard link) inside it: the name
// in the tree goes, and the file keeps its content and its read-only attribute, which are
// its other name's too.
TEST_F(DeleteDirectoryTest, AHardLinkedFileKeepsItsAttributesOutside)
{
    const CString tree = scratch.File(L"tree");
    const CString outsideFile = scratch.File(L"outside.txt");
    ASSERT_TRUE(CreateDirectoryW(tree, nullptr));
    WriteFile(outsideFile, "precious");
    ASSERT_TRUE(CreateHardLinkW(tree + L"\\linked.txt", outsideFile, nullptr));
    const DWORD marked = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    ASSERT_TRUE(SetFileAttributesW(outsideFile, marked));
    ASSERT_EQ(marked, GetFileAttributesW(tree + L"\\linked.txt") & marked) << "the names share no attributes here";

    Delete(tree);

    EXPECT_EQ(0, IsFileExist(tree));
    EXPECT_EQ(8, GetFileSize(outsideFile));
    EXPECT_EQ(marked, GetFileAttributesW(outsideFile) & marked);
    SetFileAttributesW(outsideFile, FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
