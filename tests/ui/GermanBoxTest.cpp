// SPDX-License-Identifier: MIT
// The library's own words in German: a question that the library asks while loading, with
// its German Yes and No buttons, saved as a screenshot beside the other boxes.
#include "MessageBoxDriver.h"
#include "TempFolder.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Control IDs of the message box: its text, then its OK, Yes and No buttons.
constexpr int kText = 7011, kOk = 7007, kYes = 7009, kNo = 7010;

std::string GermanFragment()
{
    // The file is read in binary mode, so its bytes reach the new file unchanged, line endings
    // included.
    std::ifstream in(std::string(TQ_LIBRARY_LANGUAGE_DIR) + "/TQBase.German.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const CString& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces any file of that name. A failed ASSERT returns only from this helper,
    // not from the test.
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD written = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
}

std::wstring TextOf(HWND hWnd)
{
    // Texts longer than 1023 characters are cut.
    wchar_t text[1024] = {};
    ::GetWindowTextW(hWnd, text, 1024);
    return text;
}

TEST(LibraryLanguageBox, GermanQuestionWithGermanButtonsIsSavedAsAScreenshot)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the German fragment is written in code page 1252";
    std::string fragment = GermanFragment();
    ASSERT_FALSE(fragment.empty());
    TempFolder scratch;
    CString lang = scratch.File(L"lang"), broken = scratch.File(L"broken");
    ASSERT_TRUE(::CreateDirectoryW(lang, nullptr));
    ASSERT_TRUE(::CreateDirectoryW(broken, nullptr));
    // A section header with MAINID=1031 is put before the library's fragment, so the file is a
    // whole dictionary for the language chosen below.
    WriteFile(lang + L"\\German.ini", "[DICTIONARY_MAINID]\r\nMAINID=1031\r\n" + fragment);
    // Listed, but its name trimmed names no file: loading it fails, and the library asks.
    WriteFile(broken + L"\\ broken.ini", "[DICTIONARY_MAINID]\r\nMAINID=1\r\n");
    ASSERT_EQ(0, LoadDictionarys(lang));
    // This switches the library's own words to that dictionary, so the question is asked in
    // German.
    SetLibraryLanguage(1031);

    bool saved = false;
    std::wstring text;
    std::vector<std::wstring> buttons;
    {
        // The inspector saves the box and reads its text and visible buttons before No is clicked.
        // The driver lives only in this block, so the box is handled before the language is reset.
        MessageBoxDriver driver(Inspect(
            [&](HWND box) {
                saved = SaveWindowPicture(box, L"box-german.bmp");
                text = TextOf(::GetDlgItem(box, kText));
                for (int id : {kOk, kYes, kNo})
                    if (::IsWindowVisible(::GetDlgItem(box, id)))
                        buttons.push_back(TextOf(::GetDlgItem(box, id)));
            },
            ClickButton(kNo)));
        // This load hits the broken entry and asks the question. Its result is not checked.
        LoadDictionarys(broken);
    }
    // The language is reset before the expectations, so a failure cannot leave German in place for
    // later tests.
    ResetLibraryLanguage();
    EXPECT_TRUE(saved);
    EXPECT_EQ(L"Beim Laden des W\u00F6rterbuchs broken.ini ist ein Fehler aufgetreten. Die \u00FCbrigen weiter laden?",
              text);
    // The OK button is hidden, so only Yes and No must show, in that order.
    EXPECT_EQ((std::vector<std::wstring>{L"Ja", L"Nein"}), buttons);
}

}  // namespace
