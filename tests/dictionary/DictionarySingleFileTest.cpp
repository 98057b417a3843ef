// SPDX-License-Identifier: MIT
// One language file named without a folder: the file found in the current folder is the
// file whose main id and texts are read.
#include "DictionaryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the body with the current folder set to `folder`, and restores it.
class CurrentFolder
{
public:
    explicit CurrentFolder(const CString& folder)
    {
        m_previous.resize(MAX_PATH * 4);
        m_previous.resize(GetCurrentDirectoryW(static_cast<DWORD>(m_previous.size()), &m_previous[0]));
        m_set = SetCurrentDirectoryW(folder) != FALSE;
    }
    ~CurrentFolder() { SetCurrentDirectoryW(m_previous.c_str()); }
    bool IsSet() const { return m_set; }

private:
    std::wstring m_previous;
    bool m_set = false;
};

TEST(DictionarySingleFile, ABareNameIsReadFromTheCurrentFolderMainIdIncluded)
{
    TempFolder folder;
    const std::string bytes = LanguageFile(1049, "[GREETING]\r\n1=hello from the current folder\r\n");
    folder.WriteBytes(L"lang-bare.ini", bytes.data(), bytes.size());

    CurrentFolder current(folder.Path());
    ASSERT_TRUE(current.IsSet());
    for (const wchar_t* spelling : {L"lang-bare.ini", L".\\lang-bare.ini"}) {
        BoxAnswers boxes;
        DictionaryProbe dictionary(spelling, 1);
        EXPECT_TRUE(boxes.Finish().empty());
        // Filed under the file's own main id, not under "no main id" (0xFFFFFFFF).
        EXPECT_EQ(std::vector<unsigned long>{1049}, dictionary.MainIds()) << "spelled " << spelling;
        EXPECT_STREQ(L"hello from the current folder", dictionary.Translate(L"GREETING", 1049, 0));
        // The record keeps the full path, so a later write reaches the same file.
        EXPECT_EQ(folder.File(L"lang-bare.ini").CompareNoCase(dictionary.GetDicFileName(1049)), 0)
            << dictionary.GetDicFileName(1049).GetString();
    }
}

}  // namespace
