// SPDX-License-Identifier: MIT
// The version resources of every DLL and program the project ships, and TQBase.dll's
// manifest. The version is written once, in CMake's project(); the build passes it to
// this test as TQ_PROJECT_VERSION, so the test ties CMake, the installed header and each
// file's resource together.
#include <TQBase.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Folder of the running test program: its module path cut at the last backslash, where the shipped
// files are expected to sit beside it.
CString BinFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path, length);
    return text.substr(0, text.find_last_of(L'\\')).c_str();
}

// `name` is both the file looked up in that folder and the expected OriginalFilename,
// `description` the expected FileDescription, and `fileType` the expected dwFileType.
struct ShippedFile
{
    const wchar_t* name;
    const wchar_t* description;
    DWORD fileType;
};

// Each entry becomes one instance of every VersionResource test.
const ShippedFile kShippedFiles[] = {
    {L"TQBase.dll", L"TQBase common services library", VFT_DLL},
    {L"tqafx.dll", L"TQBase framework layer", VFT_DLL},
    {L"tqbase.exe", L"TQBase command-line host", VFT_APP},
    {L"tqdemo.exe", L"TQBase sample host", VFT_APP},
};

class VersionResource : public testing::TestWithParam<ShippedFile>
{
protected:
    // Loads the whole version block into m_block. A failed ASSERT here skips the test body, so no
    // test reads an empty block.
    void SetUp() override
    {
        m_path = BinFolder() + L"\\" + GetParam().name;
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(m_path, &handle);
        ASSERT_GT(size, 0u) << "no version resource in " << m_path.GetString();
        m_block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(m_path, 0, size, m_block.data()));
    }

    // A text of the US-English Unicode table, exactly as stored (not normalised).
    std::wstring Text(const wchar_t* name)
    {
        // Block 040904b0 is language 0x0409 (US English) with code page 0x04b0, that is 1200
        // (UTF-16).
        CString query = CString(L"\\StringFileInfo\\040904b0\\") + name;
        wchar_t* value = nullptr;
        UINT length = 0;
        // A readable marker instead of an empty string, so a failed comparison shows which entry
        // was absent.
        if (!VerQueryValueW(m_block.data(), query, reinterpret_cast<void**>(&value), &length))
            return L"(missing)";
        // `value` points into m_block and is copied into the returned string.
        return value;
    }

    CString m_path;
    std::vector<char> m_block;
};

TEST_P(VersionResource, TheLibraryReadsTheProjectVersion)
{
    // The packed number holds one field per byte. For example, 1.2.3 gives (1<<16)|(2<<8)|3 =
    // 0x010203.
    static_assert(TQBASE_VERSION == ((TQBASE_VERSION_MAJOR << 16) | (TQBASE_VERSION_MINOR << 8) | TQBASE_VERSION_PATCH));
    EXPECT_STREQ(TQ_PROJECT_VERSION, TQBASE_VERSION_TEXT_W);

    CString version;
    // The path goes in as a raw buffer and is released right after, so m_path stays usable for
    // Text.
    ASSERT_TRUE(TQGetFileVersionW(m_path.GetBuffer(), version));
    m_path.ReleaseBuffer();
    EXPECT_STREQ(TQ_PROJECT_VERSION, version.GetString());
    EXPECT_EQ(TQ_PROJECT_VERSION, Text(L"ProductVersion"));
}

TEST_P(VersionResource, FixedNumbersMatchTheMacros)
{
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(m_block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first. For 1.2.3, MS must be 0x00010002, and LS 0x00030000 with
    // build 0.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(TQBASE_VERSION_MINOR, TQBASE_VERSION_MAJOR)), fixed->dwFileVersionMS);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, TQBASE_VERSION_PATCH)), fixed->dwFileVersionLS);
    // Product and file versions must be identical in both halves.
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
    EXPECT_EQ(GetParam().fileType, fixed->dwFileType);
}

TEST_P(VersionResource, NamesTheFileTheMakersAndTheLicence)
{
    EXPECT_EQ(GetParam().name, Text(L"OriginalFilename"));
    EXPECT_EQ(GetParam().description, Text(L"FileDescription"));
    EXPECT_EQ(L"The TQBase developers", Text(L"CompanyName"));
    EXPECT_EQ(L"TQBase", Text(L"ProductName"));
    const std::wstring copyright = Text(L"LegalCopyright");
    EXPECT_NE(std::wstring::npos, copyright.find(L"The TQBase developers")) << copyright;
    EXPECT_NE(std::wstring::npos, copyright.find(L"MIT")) << copyright;
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, VersionResource, testing::ValuesIn(kShippedFiles),
                         [](const testing::TestParamInfo<ShippedFile>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "TQBase.dll" becomes "TQBase_dll".
                             std::string name;
                             for (const wchar_t* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? static_cast<char>(*c) : '_';
                             return name;
                         });

TEST(LibraryManifest, AsksForNoElevation)
{
    HMODULE library = GetModuleHandleW(L"TQBase.dll");
    // Type 24 is RT_MANIFEST, and id 2 is the manifest id a DLL uses.
    HRSRC res = FindResourceW(library, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24));
    ASSERT_NE(nullptr, res);
    std::string manifest(static_cast<const char*>(LockResource(LoadResource(library, res))),
                         SizeofResource(library, res));
    // asInvoker runs with the caller's rights; requireAdministrator must not appear anywhere.
    EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\""));
    EXPECT_EQ(std::string::npos, manifest.find("requireAdministrator"));
}

}  // namespace
