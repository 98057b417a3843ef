// CFileFind, CFile::GetStatus and the application object.
#include "TempFolder.h"
#include "TestApp.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CFileFindTest, ListsMatchesWithFullPaths)
{
    TempFolder folder;
    folder.WriteBytes(L"en.ini", "x", 1);
    folder.WriteBytes(L"zh.INI", "xy", 2);
    folder.WriteBytes(L"notes.txt", "", 0);
    CreateDirectoryW(folder.File(L"sub.ini"), nullptr);

    CFileFind finder;
    BOOL more = finder.FindFile(folder.Path() + L"\\*.ini");
    ASSERT_TRUE(more);
    std::set<CString> files, folders;
    while (more) {
        more = finder.FindNextFile();
        EXPECT_STREQ(folder.File(finder.GetFileName()), finder.GetFilePath());
        (finder.IsDirectory() ? folders : files).insert(finder.GetFileName());
        if (finder.GetFileName() == L"zh.INI") {
            EXPECT_EQ(2u, finder.GetLength());
            EXPECT_STREQ(L"zh", finder.GetFileTitle());
        }
    }
    EXPECT_EQ((std::set<CString>{L"en.ini", L"zh.INI"}), files);
    EXPECT_EQ((std::set<CString>{L"sub.ini"}), folders);
}

TEST(CFileFindTest, ReportsNoMatchAndRecognisesDots)
{
    TempFolder folder;
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile(folder.Path() + L"\\*.ini"));
    EXPECT_FALSE(finder.FindNextFile());

    ASSERT_TRUE(finder.FindFile(folder.Path() + L"\\*"));
    int dots = 0;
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
    const LONGLONG size = 5LL * 1024 * 1024 * 1024 + 3;   // past 4 GiB; sparse on disk
    LARGE_INTEGER end;
    end.QuadPart = size;
    ASSERT_TRUE(SetFilePointerEx(h, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(h));
    CloseHandle(h);

    CFileStatus status{};
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(static_cast<ULONGLONG>(size), status.m_size);
    EXPECT_STREQ(path, status.m_szFullName);
    EXPECT_FALSE(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_GT(status.m_mtime.GetTime(), 1500000000);

    CFileStatus missing{};
    EXPECT_FALSE(CFile::GetStatus(folder.File(L"missing.bin"), missing));
    EXPECT_FALSE(CFile::GetStatus(L"", missing));
}

TEST(CWinAppTest, TheTestProgramIsAnOrdinaryHost)
{
    EXPECT_EQ(&TestApp(), AfxGetApp());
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
    EXPECT_EQ(2, app->GetWaitCursorCount());
    app->EndWaitCursor();
    EXPECT_EQ(1, app->GetWaitCursorCount());
    app->EndWaitCursor();
    app->EndWaitCursor();   // one too many is harmless
    EXPECT_EQ(0, app->GetWaitCursorCount());
}

}  // namespace
