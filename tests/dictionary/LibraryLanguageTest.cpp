// SPDX-License-Identifier: MIT
// The library's own words in the host's language: SetLibraryLanguage takes the texts of the
// documented codes from the process-wide dictionary; messages and the box's buttons use
// them, and fall back to the written texts where a code is missing or unusable.
#include "DictionaryTestSupport.h"

#include "LanguageFileParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kGerman = 1031, kPartial = 7;

std::string ReadSourceFile(const char* name)
{
    std::ifstream in(std::string(TQ_LIBRARY_LANGUAGE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a box showed: its text and the texts of its visible buttons.
struct Shown
{
    std::wstring text;
    std::vector<std::wstring> buttons;
};

BoxAction Record(std::vector<Shown>& shown, BoxAction then)
{
    return Inspect(
        [&shown](HWND box) {
            Shown one;
            wchar_t buffer[1024] = {};
            ::GetDlgItemTextW(box, 7011, buffer, 1024);
            one.text = buffer;
            for (int id : {7007, 7009, 7010}) {
                HWND button = ::GetDlgItem(box, id);
                if (button != nullptr && ::IsWindowVisible(button)) {
                    ::GetWindowTextW(button, buffer, 1024);
                    one.buttons.push_back(buffer);
                }
            }
            shown.push_back(one);
        },
        then);
}

class LibraryLanguage : public testing::Test
{
protected:
    void SetUp() override
    {
        if (::GetACP() != 1252)
            GTEST_SKIP() << "the German fragment is written in code page 1252";
        CString lang = scratch.File(L"lang");
        ::CreateDirectoryW(lang, nullptr);
        Write(lang + L"\\German.ini", LanguageFile(kGerman, ReadSourceFile("TQBase.German.ini")));
        // A language whose file lacks most codes, and spoils the place of the path in one.
        Write(lang + L"\\Partial.ini", LanguageFile(kPartial,
                                                    "[TQBASE_MSG_NO_DICTIONARY_FILE]\r\n1=Nothing here\r\n"
                                                    "[TQBASE_MSG_CREATE_DIRECTORY_FAILED]\r\n1=%s and %s\r\n"
                                                    "[TQBASE_BUTTON_OK]\r\n1=Fine\r\n"));
        BoxAnswers boxes;
        ASSERT_EQ(0, LoadDictionarys(lang));
        ASSERT_TRUE(boxes.Finish().empty());
        empty = scratch.File(L"empty");
        ::CreateDirectoryW(empty, nullptr);
    }
    void TearDown() override { ResetLibraryLanguage(); }
    static void Write(const CString& path, const std::string& bytes)
    {
        HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(h);
    }
    // The box that LoadDictionarys shows for a folder without language files.
    Shown NotFoundBox()
    {
        std::vector<Shown> shown;
        {
            MessageBoxDriver driver(Record(shown, ClickButton(7007)));
            LoadDictionarys(empty);
        }
        return shown.empty() ? Shown{L"<no box>", {}} : shown.front();
    }

    TempFolder scratch;
    CString empty;
};

TEST_F(LibraryLanguage, WithoutTheCallTheWrittenTextsShow)
{
    Shown box = NotFoundBox();
    EXPECT_EQ(std::wstring(kNoDictionaryFile), box.text);
    EXPECT_EQ(std::vector<std::wstring>{L"OK"}, box.buttons);
}

// The continue question: a German message with a file name in its place, and German Yes
// and No buttons; the texts were taken when the language was set, so they hold while the
// process-wide dictionary is being replaced.
TEST_F(LibraryLanguage, GermanMessagesAndButtons)
{
    SetLibraryLanguage(kGerman);
    CString broken = scratch.File(L"broken");
    ::CreateDirectoryW(broken, nullptr);
    Write(broken + L"\\ broken.ini", LanguageFile(1, "[A]\r\n1=a\r\n"));
    std::vector<Shown> shown;
    {
        MessageBoxDriver driver(Record(shown, ClickButton(7010)));
        LoadDictionarys(broken);
    }
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(L"Beim Laden des W\u00F6rterbuchs broken.ini ist ein Fehler aufgetreten. Die \u00FCbrigen weiter laden?",
              shown[0].text);
    EXPECT_EQ((std::vector<std::wstring>{L"Ja", L"Nein"}), shown[0].buttons);

    Shown box = NotFoundBox();
    EXPECT_EQ(L"Es wurde keine W\u00F6rterbuchdatei gefunden.", box.text);
    EXPECT_EQ(std::vector<std::wstring>{L"OK"}, box.buttons);

    ResetLibraryLanguage();
    EXPECT_EQ(std::wstring(kNoDictionaryFile), NotFoundBox().text);
}

TEST_F(LibraryLanguage, MissingOrSpoiltCodesFallBackToTheWrittenTexts)
{
    SetLibraryLanguage(kPartial);
    Shown box = NotFoundBox();
    EXPECT_EQ(L"Nothing here", box.text);
    EXPECT_EQ(std::vector<std::wstring>{L"Fine"}, box.buttons);

    // Two places for one path: not used.
    std::vector<Shown> shown;
    {
        MessageBoxDriver driver(Record(shown, ClickButton(7007)));
        // Already at the nesting limit: the message comes before anything is created.
        EXPECT_EQ(0, RecursiveCreateDirectory(scratch.File(L"new"), 20));
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(0u, shown[0].text.rfind(L"CreateDirectory ", 0)) << testing::PrintToString(shown[0].text);

    // A main id without a file: everything written.
    SetLibraryLanguage(12345);
    EXPECT_EQ(std::wstring(kNoDictionaryFile), NotFoundBox().text);
}

class FragmentDecoder final : public tqdict::ChunkDecoder
{
public:
    explicit FragmentDecoder(UINT codePage) : m_codePage(codePage) {}
    void Decode(const unsigned char* chunk, size_t length, std::wstring& text) override
    {
        text.assign(length, L'\0');
        int n = length == 0 ? 0
                            : ::MultiByteToWideChar(m_codePage, 0, reinterpret_cast<const char*>(chunk),
                                                    static_cast<int>(length), &text[0], static_cast<int>(length));
        text.resize(static_cast<size_t>(n));
    }

private:
    UINT m_codePage;
};

class FragmentTexts final : public tqdict::TextSink
{
public:
    void Store(const std::wstring& code, const std::wstring& text) override { texts[code] = text; }
    std::map<std::wstring, std::wstring> texts;
};

// The shipped fragments hold every documented code, each read back by the dictionary's own
// reader in its language's code page, with "%s" exactly once where a path or name goes.
TEST(LibraryLanguageFragments, ReadBackWithEveryCode)
{
    const std::map<std::wstring, bool> codes = {
        {L"TQBASE_MSG_NO_DICTIONARY_FILE", false}, {L"TQBASE_MSG_FOLDER_OPEN_FAILED", false},
        {L"TQBASE_MSG_CONTINUE_LOADING", true},    {L"TQBASE_MSG_LOADING_ERROR", true},
        {L"TQBASE_MSG_ADD_ERROR", true},           {L"TQBASE_MSG_CREATE_DIRECTORY_FAILED", true},
        {L"TQBASE_MSG_WOW64_ERROR", false},        {L"TQBASE_BUTTON_OK", false},
        {L"TQBASE_BUTTON_YES", false},             {L"TQBASE_BUTTON_NO", false}};
    const std::pair<const char*, UINT> files[] = {
        {"TQBase.English.ini", 1252}, {"TQBase.German.ini", 1252}, {"TQBase.Chinese.ini", 936}};
    for (const auto& file : files) {
        std::string bytes = ReadSourceFile(file.first);
        ASSERT_FALSE(bytes.empty()) << file.first;
        std::vector<unsigned char> copy(bytes.size());
        size_t n = tqdict::CutIntoChunks(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), copy.data());
        FragmentDecoder decoder(file.second);
        FragmentTexts sink;
        tqdict::CollectTexts(copy.data(), n, decoder, sink);
        EXPECT_EQ(codes.size(), sink.texts.size()) << file.first;
        if (file.second == 936) {
            EXPECT_EQ(L"\u662F", sink.texts[L"TQBASE_BUTTON_YES"]);
            EXPECT_EQ(L"\u5426", sink.texts[L"TQBASE_BUTTON_NO"]);
        }
        for (const auto& code : codes) {
            auto found = sink.texts.find(code.first);
            ASSERT_NE(sink.texts.end(), found) << file.first << " lacks " << testing::PrintToString(code.first);
            EXPECT_FALSE(found->second.empty());
            size_t places = 0;
            for (size_t at = found->second.find(L"%s"); at != std::wstring::npos; at = found->second.find(L"%s", at + 2))
                ++places;
            EXPECT_EQ(code.second ? 1u : 0u, places) << file.first << " " << testing::PrintToString(code.first);
        }
    }
}

// Kept for the fragments' first line: a fragment starts with a section, so that it can be
// appended to a language file whatever that file's last line is.
TEST(LibraryLanguageFragments, StartWithASection)
{
    for (const char* file : {"TQBase.English.ini", "TQBase.German.ini", "TQBase.Chinese.ini"}) {
        std::string bytes = ReadSourceFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_EQ('[', bytes[0]) << file;
    }
}

}  // namespace
