// SPDX-License-Identifier: MIT
// SelFolder with Wine's real folder browser under the test display, answered from a
// watcher thread as a user would: Cancel, or opening the tree down to a folder and OK.
#include "FolderBrowserDriver.h"
#include "ScratchFolder.h"
#include "TestText.h"

#include <TQBase.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <iostream>

namespace {

// The browser's new style needs COM on the calling thread; the library leaves that to the
// host.
class FolderBrowserTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }

    static void Show(const BrowserSnapshot& seen)
    {
        for (const std::wstring& text : seen.texts)
            std::cout << "[ browser  ] text: " << Narrow(text.c_str()) << std::endl;
        for (const std::wstring& item : seen.topItems)
            std::cout << "[ browser  ] item: " << Narrow(item.c_str()) << std::endl;
    }
};

TEST_F(FolderBrowserTest, CancelGivesOneAndAnEmptyFolder)
{
    CString folder = L"left over from before";
    FolderBrowserDriver driver(FolderBrowserDriver::Cancel());
    int result = SelFolder(nullptr, folder, L"Choose the folder to scan");
    const BrowserSnapshot& seen = driver.Seen();
    Show(seen);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(1, result);
    EXPECT_STREQ(L"", folder);
    ASSERT_FALSE(seen.texts.empty());
    EXPECT_EQ(std::wstring(L"Choose the folder to scan"), seen.texts.front());
}

TEST_F(FolderBrowserTest, ChoosingAFolderGivesOneAndItsPath)
{
    TempFolder scratch;
    CString data = scratch.File(L"Data");
    ASSERT_TRUE(CreateDirectoryW(data, nullptr));
    CString folder = L"left over from before";
    FolderBrowserDriver driver(FolderBrowserDriver::Choose(static_cast<const wchar_t*>(data)));
    int result = SelFolder(nullptr, folder, L"Choose the folder to scan");
    const BrowserSnapshot& seen = driver.Seen();
    ASSERT_TRUE(seen.found);
    ASSERT_TRUE(seen.chosen) << "the tree did not lead to " << Narrow(data);
    EXPECT_EQ(std::wstring(L"Data"), seen.selectedText);
    EXPECT_EQ(1, result);
    EXPECT_STREQ(data, folder);
}

TEST_F(FolderBrowserTest, ChoosingADriveGivesItsRoot)
{
    CString folder;
    FolderBrowserDriver driver(FolderBrowserDriver::Choose(L"C:\\"));
    int result = SelFolder(nullptr, folder, L"Choose a drive");
    const BrowserSnapshot& seen = driver.Seen();
    ASSERT_TRUE(seen.chosen);
    std::cout << "[ browser  ] drive item: " << Narrow(seen.selectedText.c_str()) << std::endl;
    EXPECT_EQ(1, result);
    EXPECT_STREQ(L"C:\\", folder);
}

}  // namespace
