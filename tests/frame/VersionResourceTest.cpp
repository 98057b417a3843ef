// TQBase.dll's version resource and manifest.
#include <TQBase.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CString LibraryPath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(GetModuleHandleW(L"TQBase.dll"), path, MAX_PATH);
    return path;
}

TEST(VersionResource, NamesTheFileAndVersionOneZeroZeroOne)
{
    CString path = LibraryPath();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(MAKELONG(0, 1), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);

    struct Entry { const wchar_t* name; const wchar_t* expected; };
    const Entry entries[] = {{L"FileVersion", L"1.0.0.1"},
                             {L"ProductVersion", L"1.0.0.1"},
                             {L"InternalName", L"TQBase.dll"},
                             {L"OriginalFilename", L"TQBase.dll"}};
    for (const Entry& e : entries) {
        CString query = CString(L"\\StringFileInfo\\040904b0\\") + e.name;
        wchar_t* value = nullptr;
        ASSERT_TRUE(VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &length)) << query.GetString();
        EXPECT_STREQ(e.expected, value);
    }
}

TEST(VersionResource, TheManifestAsksForNoElevation)
{
    HMODULE library = GetModuleHandleW(L"TQBase.dll");
    HRSRC res = FindResourceW(library, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24));
    ASSERT_NE(nullptr, res);
    std::string manifest(static_cast<const char*>(LockResource(LoadResource(library, res))),
                         SizeofResource(library, res));
    EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\""));
    EXPECT_EQ(std::string::npos, manifest.find("requireAdministrator"));
}

}  // namespace
