// SPDX-License-Identifier: MIT
// Language files made from real translations (tools/corpus) read back under their own
// code page. Run once per language, each in a process of that language's locale
// (tests/CMakeLists.txt); TQ_CORPUS_LANGUAGE names the language.
#include "DictionaryTestSupport.h"
#include "LanguageFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// One language the test can run as: the name given in TQ_CORPUS_LANGUAGE, the main id its texts
// are looked up under, and the ANSI code page the process must run under.
struct CorpusLanguage
{
    const char* name;
    unsigned long mainId;
    UINT codePage;
};

const CorpusLanguage kLanguages[] = {
    {"chinese", 2052, 936},
    {"japanese", 1041, 932},
    {"russian", 1049, 1251},
    {"german", 1031, 1252},
};

// Maps a Unix path onto drive Z: with backslashes; for example "/src/corpus" gives
// "Z:\src\corpus".
CString WinePath(const char* unixPath)
{
    CString path = L"Z:" + CString(unixPath);
    path.Replace(L'/', L'\\');
    return path;
}

// A file that cannot be opened gives an empty string, and since read starts at 0, a failed read
// also ends in an empty result.
std::string ReadAll(const CString& path)
{
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes(::GetFileSize(h, nullptr), '\0');
    DWORD read = 0;
    if (!bytes.empty())
        ::ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(h);
    bytes.resize(read);
    return bytes;
}

// The wide buffer has one unit per input byte, which is enough because UTF-8 never yields more
// UTF-16 units than bytes; it is then cut to the count converted.
std::wstring FromUtf8(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                          &wide[0], static_cast<int>(wide.size()))));
    return wide;
}

// code NUL text NUL ...
std::vector<std::pair<std::wstring, std::wstring>> ReadExpected(const CString& path)
{
    std::string bytes = ReadAll(path);
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    size_t start = 0;
    // Each record is a code and a text, each ended by a NUL. A trailing record without its second
    // NUL is dropped; for example "A\0x\0B\0" gives the single pair (A, x).
    while (start < bytes.size()) {
        size_t codeEnd = bytes.find('\0', start);
        size_t textEnd = bytes.find('\0', codeEnd + 1);
        if (codeEnd == std::string::npos || textEnd == std::string::npos)
            break;
        pairs.emplace_back(FromUtf8(bytes.substr(start, codeEnd - start)),
                           FromUtf8(bytes.substr(codeEnd + 1, textEnd - codeEnd - 1)));
        start = textEnd + 1;
    }
    return pairs;
}

// Converts the tick difference to seconds by dividing by the performance counter frequency.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

TEST(LanguageCorpus, EveryTextTheCodePageHoldsComesBackExactly)
{
    const char* name = std::getenv("TQ_CORPUS_LANGUAGE");
    ASSERT_NE(nullptr, name) << "run through CTest, which names the language";
    const CorpusLanguage* language = nullptr;
    for (const CorpusLanguage& l : kLanguages)
        if (std::string(l.name) == name)
            language = &l;
    ASSERT_NE(nullptr, language) << name;
    // The files are read under the process's code page, so a process in the wrong locale would
    // make every comparison meaningless.
    ASSERT_EQ(language->codePage, ::GetACP()) << "the process runs under the wrong locale";

    // This process has not loaded the process-wide dictionary yet.
    EXPECT_STREQ(L"CODE", TranslateCode(L"CODE", language->mainId, 0));
    EXPECT_STREQ(L"CODE", TranslateCode(L"CODE", language->mainId, 1));

    const CString corpus = WinePath(TQ_CORPUS_DIR);
    const CString file = corpus + L"\\lang\\" + CString(name) + L".ini";
    auto expected = ReadExpected(corpus + L"\\expected\\" + CString(name) + L".txt");
    // Fewer than 1000 expected pairs means the corpus files were not generated.
    ASSERT_GT(expected.size(), 1000u) << "the corpus is missing: build the language_corpus target";

    // With no actions, any box the load shows is cancelled and recorded, and a clean load must
    // show none.
    BoxAnswers boxes;
    ASSERT_EQ(0, LoadDictionarys(corpus + L"\\lang"));
    EXPECT_TRUE(boxes.Finish().empty());

    size_t same = 0, nonAscii = 0, multiLine = 0;
    int shown = 0;
    // Counts texts that come back exactly, and among those the ones with a non-ASCII character or
    // a CR LF. Only the first five mismatches are reported, so a broken load does not flood the
    // output.
    for (const auto& [code, text] : expected) {
        CString got = TranslateCode(code.c_str(), language->mainId, 0);
        if (text == got.GetString()) {
            ++same;
            nonAscii += std::any_of(text.begin(), text.end(), [](wchar_t c) { return c > 0x7F; }) ? 1 : 0;
            multiLine += text.find(L"\r\n") != std::wstring::npos ? 1 : 0;
        } else if (shown++ < 5) {
            ADD_FAILURE() << "code " << testing::PrintToString(code) << "\n expected "
                          << testing::PrintToString(text) << "\n got " << testing::PrintToString(std::wstring(got));
        }
    }
    EXPECT_EQ(expected.size(), same);

    // How fast a file loads (the constructor alone), against one plain conversion of the
    // same bytes to wide text; and where a load spends its time.
    std::string bytes = ReadAll(file);
    const int rounds = 5;
    double loading = 0;
    size_t texts = 0;
    // Each round times only the DictionaryProbe construction. The text count kept is the one from
    // the last round.
    for (int i = 0; i < rounds; ++i) {
        LARGE_INTEGER before, after;
        ::QueryPerformanceCounter(&before);
        auto dictionary = std::make_unique<DictionaryProbe>(file, 1);
        ::QueryPerformanceCounter(&after);
        loading += Seconds(before, after);
        texts = dictionary->Texts(language->mainId).size();
    }
    // t0 to t1 times five plain CP_ACP conversions of the whole file, t1 to t2 five reads of the
    // main id alone, and t2 to t3 five full cut-and-parse passes into a sink that only counts.
    LARGE_INTEGER t0, t1, t2, t3;
    ::QueryPerformanceCounter(&t0);
    for (int i = 0; i < rounds; ++i) {
        std::wstring wide(bytes.size(), L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0],
                              static_cast<int>(wide.size()));
    }
    ::QueryPerformanceCounter(&t1);
    for (int i = 0; i < rounds; ++i)
        tqdict::ReadMainId(file);
    ::QueryPerformanceCounter(&t2);
    struct CountingSink final : tqdict::TextSink
    {
        void Store(const std::wstring&, const std::wstring&) override { ++count; }
        size_t count = 0;
    } counting;
    for (int i = 0; i < rounds; ++i)
        tqdict::ReadLanguageFile(file, counting);
    ::QueryPerformanceCounter(&t3);

    // Rates use decimal megabytes: the bytes of all rounds divided by the total time. Times per
    // load are the totals divided by the rounds, in ms.
    double megabytes = static_cast<double>(bytes.size()) / 1e6;
    std::printf("[ corpus ] %s: %zu bytes, %zu texts written, %zu came back exactly (%zu non-ASCII, %zu multi-line), "
                "%zu loaded\n",
                name, bytes.size(), expected.size(), same, nonAscii, multiLine, texts);
    std::printf("[ corpus ] %s: load %.1f MB/s (%.1f ms); plain conversion %.1f MB/s; of a load: main id %.1f ms, "
                "cutting and parsing %.1f ms\n",
                name, megabytes * rounds / loading, loading * 1000 / rounds, megabytes * rounds / Seconds(t0, t1),
                Seconds(t1, t2) * 1000 / rounds, Seconds(t2, t3) * 1000 / rounds);
}

}  // namespace
