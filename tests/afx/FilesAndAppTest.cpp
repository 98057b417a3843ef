// SPDX-License-Identifier: MIT
// CFileFind, CFile::GetStatus and the application object.
#include "TempFolder.h"
#include "TestApp.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

namespace {

TEST(CFileFindTest, ListsMatchesWithFullPaths)
{
    // The next test expects a new TempFolder to start empty, and this test expects File(name) to
    // give the same full path that the finder reports for that name.
    TempFolder folder;
    folder.WriteBytes(L"en.ini", "x", 1);
    // The upper-case extension checks that "*.ini" matches without regard to case, since zh.INI
    // must be listed.
    folder.WriteBytes(L"zh.INI", "xy", 2);
    folder.WriteBytes(L"notes.txt", "", 0);
    // A folder whose name matches the pattern is listed too, and is told apart with IsDirectory;
    // notes.txt must not appear at all.
    CreateDirectoryW(folder.File(L"sub.ini"), nullptr);

    CFileFind finder;
    // FindFile only starts the search, and no entry is current until FindNextFile is called, so
    // the loop calls FindNextFile before reading anything.
    BOOL more = finder.FindFile(folder.Path() + L"\\*.ini");
    ASSERT_TRUE(more);
    std::set<CString> files, folders;
    while (more) {
        // FindNextFile returns FALSE when it moves onto the last match, and that match is still
        // current, so the body runs once more after more turns false; testing more before reading
        // would drop the last entry.
        more = finder.FindNextFile();
        EXPECT_STREQ(folder.File(finder.GetFileName()), finder.GetFilePath());
        (finder.IsDirectory() ? folders : files).insert(finder.GetFileName());
        if (finder.GetFileName() == L"zh.INI") {
            // GetLength is the 2 bytes written above, and GetFileTitle drops the extension, so
            // "zh.INI" gives "zh".
            EXPECT_EQ(2u, finder.GetLength());
            EXPECT_STREQ(L"zh", finder.GetFileTitle());
        }
    }
    // The extra parentheses stop the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::set<CString>{L"en.ini", L"zh.INI"}), files);
    EXPECT_EQ((std::set<CString>{L"sub.ini"}), folders);
}

TEST(CFileFindTest, ReportsNoMatchAndRecognisesDots)
{
    TempFolder folder;
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile(folder.Path() + L"\\*.ini"));
    // After a failed search, FindNextFile reports FALSE as well, rather than some earlier entry.
    EXPECT_FALSE(finder.FindNextFile());

    // "*" also lists the "." and ".." entries of the folder, and the test expects exactly those
    // two to be recognised.
    ASSERT_TRUE(finder.FindFile(folder.Path() + L"\\*"));
    int dots = 0;
    // more starts TRUE because FindFile succeeded, and the same last-entry rule as above applies.
    BOOL more = TRUE;
    while (more) {
        more = finder.FindNextFile();
        dots += finder.IsDots() ? 1 : 0;
    }
    EXPECT_EQ(2, dots);
}

TEST(CFileStatusTest, GivesTheFull64BitSize)
{
    TempFolder folder;
    CString path = folder.File(L"big.bin");
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // 5 * 1073741824 + 3 = 5368709123 bytes. This does not fit in 32 bits, so a size cut to a
    // DWORD would read 1073741827 and fail the check below.
    const LONGLONG size = 5LL * 1024 * 1024 * 1024 + 3;   // past 4 GiB; sparse on disk
    LARGE_INTEGER end;
    end.QuadPart = size;
    // Moving the file pointer past the end and then calling SetEndOfFile extends the file without
    // writing any data.
    ASSERT_TRUE(SetFilePointerEx(h, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(h));
    CloseHandle(h);

    // The status is value-initialised so that any field GetStatus leaves alone is zero.
    CFileStatus status{};
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(static_cast<ULONGLONG>(size), status.m_size);
    EXPECT_STREQ(path, status.m_szFullName);
    EXPECT_FALSE(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_GT(status.m_mtime.GetTime(), 1500000000);

    CFileStatus missing{};
    EXPECT_FALSE(CFile::GetStatus(folder.File(L"missing.bin"), missing));
    // An empty name must be refused, just like a missing file.
    EXPECT_FALSE(CFile::GetStatus(L"", missing));
}

// GetStatus answers for exactly the file or folder named: never for the first match of a
// pattern, and for folders however they are written.
TEST(CFileStatusTest, AnswersForExactlyTheFileOrFolderNamed)
{
    TempFolder folder;
    folder.WriteBytes(L"a.txt", "abc", 3);
    struct Case
    {
        const char* name;
        CString path;
        bool found;
        bool folder;
    };
    const Case cases[] = {
        {"a folder", folder.Path(), true, true},
        {"a folder with a trailing backslash", folder.Path() + L"\\", true, true},
        {"a drive's root folder", L"C:\\", true, true},
        {"a drive alone (its current folder)", L"C:", true, true},
        {"a file", folder.File(L"a.txt"), true, false},
        {"a pattern with *", folder.File(L"*.txt"), false, false},
        {"a pattern with ?", folder.File(L"?.txt"), false, false},
        {"a file named as a folder", folder.File(L"a.txt") + L"\\", false, false},
        {"a missing file", folder.File(L"b.txt"), false, false},
    };
    // Each case checks found or not, the full name, the directory bit and, for the file, its
    // 3-byte size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileStatus status{};
        // Comparing against FALSE turns any nonzero BOOL into true, so ASSERT_EQ compares two
        // bools.
        ASSERT_EQ(c.found, CFile::GetStatus(c.path, status) != FALSE);
        // For a name that is not found, only the return value is checked, not the fields.
        if (!c.found)
            continue;
        wchar_t full[MAX_PATH];
        // The expected full name comes from GetFullPathNameW, so forms such as "C:" or a trailing
        // backslash are judged by the platform's own expansion of the same text.
        ASSERT_NE(0u, GetFullPathNameW(c.path, MAX_PATH, full, nullptr));
        EXPECT_STREQ(full, status.m_szFullName);
        EXPECT_EQ(c.folder, (status.m_attribute & FILE_ATTRIBUTE_DIRECTORY) != 0);
        if (!c.folder) {
            EXPECT_EQ(3u, status.m_size);
        }
        EXPECT_GT(status.m_mtime.GetTime(), 0);
    }
}

// A time that is really 1970-01-01 00:00:00 UTC (0 seconds) is reported as it is, not taken
// for a missing one and replaced by the modification time.
TEST(CFileStatusTest, KeepsATimeAtTheStartOf1970)
{
    TempFolder folder;
    CString path = folder.File(L"old.txt");
    folder.WriteBytes(L"old.txt", "x", 1);
    HANDLE h = CreateFileW(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    const ULONGLONG k1970 = 116444736000000000ULL;               // in 100 ns since 1601
    // 946684800 seconds times 10000000 turns seconds into 100-ns units before adding them to the
    // base.
    const ULONGLONG k2000 = k1970 + 946684800ULL * 10000000ULL;   // 2000-01-01
    // A FILETIME is stored as its low 32 bits first and then its high 32 bits.
    FILETIME start1970{static_cast<DWORD>(k1970), static_cast<DWORD>(k1970 >> 32)};
    FILETIME start2000{static_cast<DWORD>(k2000), static_cast<DWORD>(k2000 >> 32)};
    // SetFileTime takes the creation, last-access and last-write times in that order. Passing
    // nullptr leaves creation alone, so access gets the zero time and write gets the later one.
    BOOL set = SetFileTime(h, nullptr, &start1970, &start2000);
    CloseHandle(h);
    ASSERT_TRUE(set);

    CFileStatus status{};
    ASSERT_TRUE(CFile::GetStatus(path, status));
    // m_mtime comes from the last-write time. m_atime must be exactly 0, not a copy of m_mtime.
    EXPECT_EQ(946684800, status.m_mtime.GetTime());
    EXPECT_EQ(0, status.m_atime.GetTime());
}

// Framework objects own handles and windows: a copy would free them a second time.
TEST(CObjectTest, FrameworkObjectsCannotBeCopied)
{
    struct Case
    {
        const char* name;
        bool copyable;
    };
// The macro turns the type into a string for the failure message. It counts a type as copyable if
// either copy construction or copy assignment exists, so both must be unavailable for the check to
// pass.
#define TQ_COPYABLE(T) {#T, std::is_copy_constructible<T>::value || std::is_copy_assignable<T>::value}
    const Case cases[] = {
        TQ_COPYABLE(CFileFind), TQ_COPYABLE(CFile),   TQ_COPYABLE(CWnd),
        TQ_COPYABLE(CDialog),   TQ_COPYABLE(CButton), TQ_COPYABLE(CWinApp),
        TQ_COPYABLE(CCmdTarget), TQ_COPYABLE(CException), TQ_COPYABLE(CDynLinkLibrary),
    };
#undef TQ_COPYABLE
    for (const Case& c : cases)
        EXPECT_FALSE(c.copyable) << c.name;
}

TEST(CWinAppTest, TheTestProgramIsAnOrdinaryHost)
{
    // Both calls must give the same application object.
    EXPECT_EQ(&TestApp(), AfxGetApp());
    // In a plain executable, the instance handle and the resource handle are both the module
    // handle of the program itself.
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetInstanceHandle());
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle());
    EXPECT_EQ(GetModuleHandleW(nullptr), TestApp().m_hInstance);
    EXPECT_STREQ(L"TQBase tests", AfxGetAppName());
}

TEST(CWinAppTest, WaitCursorCallsNest)
{
    CWinApp* app = AfxGetApp();
    app->BeginWaitCursor();
    app->BeginWaitCursor();
    // Each BeginWaitCursor raises a nesting count by one, and each EndWaitCursor lowers it by one.
    EXPECT_EQ(2, app->GetWaitCursorCount());
    app->EndWaitCursor();
    EXPECT_EQ(1, app->GetWaitCursorCount());
    app->EndWaitCursor();
    app->EndWaitCursor();   // one too many is harmless
    // The surplus EndWaitCursor leaves the count at 0 rather than going negative.
    EXPECT_EQ(0, app->GetWaitCursorCount());
}

}  // namespace
