// SPDX-License-Identifier: MIT
// Named texts of version resources, read from fixture libraries that the test build
// makes with windres (see CMakeLists.txt and fixtures/).
#include "SystemTestHelpers.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Reader { General, Description, Version, Company };

bool Read(Reader reader, const std::wstring& file, const wchar_t* item, CString& value)
{
    wchar_t* path = const_cast<wchar_t*>(file.c_str());
    switch (reader) {
    case Reader::Description: return TQGetFileDescriptionW(path, value);
    case Reader::Version: return TQGetFileVersionW(path, value);
    case Reader::Company: return TQGetFileCompanyW(path, value);
    case Reader::General: break;
    }
    return TQGetFileVersionInfoW(path, const_cast<wchar_t*>(item), value);
}

TEST(FileVersionInfo, ReadsTheFirstTranslationsTextsNormalised)
{
    struct Case { const wchar_t* file; Reader reader; const wchar_t* item; bool found; const wchar_t* value; };
    const Case cases[] = {
        // A US-English Unicode table.
        {L"tq_vfix_us-english.dll", Reader::Version, nullptr, true, L"1.00.00.01"},
        {L"tq_vfix_us-english.dll", Reader::General, L"ProductVersion", true, L"2.5.0.120(build07.0release)"},
        {L"tq_vfix_us-english.dll", Reader::Description, nullptr, true, L"Sample0Tool.0Inc"},
        {L"tq_vfix_us-english.dll", Reader::Company, nullptr, true, L"Example0Works0Ltd"},
        {L"tq_vfix_us-english.dll", Reader::General, L"LegalCopyright", true, L"\u00A9020260\u6CA1\u6709"},
        {L"tq_vfix_us-english.dll", Reader::General, L"LegalTrademarks", false, L""},
        {L"tq_vfix_us-english.dll", Reader::General, L"Comments", true, L""},
        // An empty name would name the string table itself: no text.
        {L"tq_vfix_us-english.dll", Reader::General, L"", false, L""},
        // So would a name of separators only: the table itself is no text either.
        {L"tq_vfix_us-english.dll", Reader::General, L"\\", false, L""},
        {L"tq_vfix_us-english.dll", Reader::General, L"\\\\", false, L""},
        {L"tq_vfix_us-english.dll", Reader::General, L"\\\\\\", false, L""},
        // Two translations with tables: the first one's (German, code page 1252) counts.
        {L"tq_vfix_german-first.dll", Reader::Version, nullptr, true, L"4.02"},
        {L"tq_vfix_german-first.dll", Reader::Company, nullptr, true, L"Beispiel0GmbH"},
        // Only the second translation has a table: nothing is found.
        {L"tq_vfix_second-only.dll", Reader::Version, nullptr, false, L""},
        {L"tq_vfix_second-only.dll", Reader::Description, nullptr, false, L""},
        // No translation table: the table under 00000000 is read.
        {L"tq_vfix_no-translation.dll", Reader::Version, nullptr, true, L"3.01"},
        {L"tq_vfix_no-translation.dll", Reader::Description, nullptr, true, L"Neutral0table"},
        {L"tq_vfix_no-translation.dll", Reader::Company, nullptr, false, L""},
        // No version resource, and no file at all.
        {L"tq_vfix_none.dll", Reader::Version, nullptr, false, L""},
        {L"tq_vfix_none.dll", Reader::General, L"FileVersion", false, L""},
        {L"no-such-file.dll", Reader::Version, nullptr, false, L""},
    };
    for (const Case& c : cases) {
        const std::wstring file = BinFolder() + L"\\" + c.file;
        CString value = L"stale text";
        EXPECT_EQ(c.found, Read(c.reader, file, c.item, value))
            << testing::PrintToString(std::wstring(c.file)) << " " << static_cast<int>(c.reader) << " "
            << testing::PrintToString(std::wstring(c.item ? c.item : L""));
        EXPECT_STREQ(c.value, value.GetString())
            << testing::PrintToString(std::wstring(c.file)) << " " << static_cast<int>(c.reader) << " "
            << testing::PrintToString(std::wstring(c.item ? c.item : L""));
    }
}

// The fixture really holds the text that the first-translation rule does not reach, so
// the false above comes from the rule and not from a broken fixture.
TEST(FileVersionInfo, TheSecondTranslationsTableIsThereButNotRead)
{
    const std::wstring file = BinFolder() + L"\\tq_vfix_second-only.dll";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));
    void* text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\FileVersion", &text, &length));
    EXPECT_STREQ(L"9, 9", static_cast<const wchar_t*>(text));
}

TEST(FileVersionInfo, NullNamesGiveFalseAndAnEmptyValue)
{
    const std::wstring file = BinFolder() + L"\\tq_vfix_us-english.dll";
    CString value = L"stale text";
    EXPECT_FALSE(TQGetFileVersionInfoW(nullptr, const_cast<wchar_t*>(L"FileVersion"), value));
    EXPECT_TRUE(value.IsEmpty());
    value = L"stale text";
    EXPECT_FALSE(TQGetFileVersionInfoW(const_cast<wchar_t*>(file.c_str()), nullptr, value));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_FALSE(TQGetFileVersionW(nullptr, value));
}

}  // namespace
