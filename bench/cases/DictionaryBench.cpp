// SPDX-License-Identifier: MIT
// The localisation dictionary: loading a folder of 4 languages x 50,000 codes, the
// memory it then holds, looking codes up, and translating a dialog of 1,000 controls.
// The language files come from the corpus folders that scripts/bench.sh generates.
#include "LanguageCorpus.h"

#include "../harness/Benchmark.h"
#include "../harness/Context.h"
#include "../harness/ProcessMemory.h"
#include "../harness/Statistics.h"

#include <TQBase.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {
namespace {

constexpr unsigned long kChinese = 2052;   // decoded as written under code page 936

std::string Format(const char* format, double a, double b = 0, double c = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// ---------------------------------------------------------------------------------------
// Memory held by a loaded dictionary.

class DictionaryMemoryFixture : public Fixture
{
public:
    DictionaryMemoryFixture() : m_corpus(CorpusOf(Here().corpus)) {}

    double Measure(Side side) override
    {
        if (side == Side::Baseline)
            return static_cast<double>(m_corpus.utf16Bytes);
        MemoryFigures before = ProcessMemory();
        auto* dictionary = new CTQDictionary(CString(Here().corpus.c_str()), 0);
        MemoryFigures after = ProcessMemory();
        long status = dictionary->VerifyDictionary();
        delete dictionary;
        MemoryFigures freed = ProcessMemory();
        m_leftBlocks = freed.heapBlocks - before.heapBlocks;
        m_leftBytes = freed.heapBusy - before.heapBusy;
        Expect(status == 0, "the dictionary answered " + std::to_string(status));
        m_usage = after.usage - before.usage;
        m_heap = after.heapBusy - before.heapBusy;
        m_blocks = after.heapBlocks - before.heapBlocks;
        return after.committedPrivate - before.committedPrivate;
    }

    std::vector<std::string> Notes() override
    {
        return {Format("%.1f MB of language files; UTF-16 of codes and texts %.1f MB", m_corpus.bytes / 1048576.0,
                       m_corpus.utf16Bytes / 1048576.0),
                Format("added committed private memory (the table's figure, VirtualQuery); the same load added "
                       "%.1f MB of PrivateUsage and %.1f MB of busy heap blocks (%.2fx UTF-16)",
                       m_usage / 1048576, m_heap / 1048576, m_heap / static_cast<double>(m_corpus.utf16Bytes)),
                Format("%.0f busy heap blocks added, %.1f bytes each on average; %.0f codes", m_blocks,
                       m_blocks > 0 ? m_heap / m_blocks : 0, static_cast<double>(Codes())),
                Format("left after deleting it: %.0f blocks, %.0f bytes", m_leftBlocks, m_leftBytes)};
    }

private:
    size_t Codes() const
    {
        size_t codes = 0;
        for (const LanguageFileContent& file : m_corpus.files)
            codes += file.codes.size();
        return codes;
    }

    const LanguageCorpus& m_corpus;
    double m_usage = 0, m_heap = 0, m_blocks = 0, m_leftBlocks = 0, m_leftBytes = 0;
};

// ---------------------------------------------------------------------------------------
// Loading: LoadDictionarys against reading the files and converting each in one call.

// The least any loader must do: list the folder, read each file, convert it to UTF-16 in
// one MultiByteToWideChar call.
size_t ReadAndConvert(const std::wstring& folder)
{
    size_t converted = 0;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*.ini").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        HANDLE file = CreateFileW((folder + L"\\" + data.cFileName).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        DWORD size = GetFileSize(file, nullptr);
        std::unique_ptr<char[]> bytes(new char[size]);
        DWORD read = 0;
        BOOL ok = ReadFile(file, bytes.get(), size, &read, nullptr);
        CloseHandle(file);
        if (!ok || read == 0)
            continue;
        std::unique_ptr<wchar_t[]> wide(new wchar_t[read]);
        converted += static_cast<size_t>(
            MultiByteToWideChar(CP_ACP, 0, bytes.get(), static_cast<int>(read), wide.get(), static_cast<int>(read)));
        KeepAlive(wide.get());
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return converted;
}

// What a user would write with the profile API instead: the section names of each file,
// then the entry "1" of each section, into a map per file.
size_t ReadWithProfileApi(const std::wstring& folder)
{
    size_t texts = 0;
    std::vector<wchar_t> names(4 * 1024 * 1024);
    std::vector<wchar_t> text(64 * 1024);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*.ini").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        std::wstring path = folder + L"\\" + data.cFileName;
        std::unordered_map<std::wstring, std::wstring> map;
        UINT mainId = GetPrivateProfileIntW(L"DICTIONARY_MAINID", L"MAINID", -1, path.c_str());
        KeepAlive(mainId);
        DWORD length = GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), path.c_str());
        for (const wchar_t* name = names.data(); name < names.data() + length && *name; name += wcslen(name) + 1) {
            if (_wcsicmp(name, L"DICTIONARY_MAINID") == 0)
                continue;
            DWORD n = GetPrivateProfileStringW(name, L"1", L"", text.data(), static_cast<DWORD>(text.size()),
                                               path.c_str());
            map[name] = std::wstring(text.data(), n);
        }
        texts += map.size();
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return texts;
}

class LoadFixture : public Fixture
{
public:
    LoadFixture(std::wstring folder, bool profileBaseline)
        : m_folder(std::move(folder)), m_corpus(CorpusOf(m_folder)), m_profileBaseline(profileBaseline)
    {
    }

    void Prepare(Side side) override
    {
        // Drop the dictionary of the last run first, so that a run does not pay for
        // freeing it.
        if (side == Side::Ours)
            EnsureDictionaryLoaded(TinyDictionaryFolder());
        // The platform keeps a parsed copy of each profile file that the profile API read
        // (the baseline leaves all of them behind; the loader reads its main ids through
        // the same API): both sides start with every file's copy let go, so each pays for
        // a first reading.
        for (const LanguageFileContent& file : m_corpus.files)
            WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.path.c_str());
    }

    void Run(Side side) override
    {
        if (side == Side::Ours) {
            m_status = LoadDictionarys(CString(m_folder.c_str()));
            NoteDictionaryLoaded(m_folder);
        } else {
            m_amount = m_profileBaseline ? ReadWithProfileApi(m_folder) : ReadAndConvert(m_folder);
        }
    }

    void Verify(Side side) override
    {
        if (side == Side::Ours) {
            Expect(m_status == 0, "LoadDictionarys answered " + std::to_string(m_status));
            const LanguageFileContent* file = m_corpus.ByMainId(kChinese);
            Expect(file != nullptr, "no Chinese file in the corpus");
            for (size_t i = 0; i < file->codes.size(); i += file->codes.size() / 7 + 1) {
                CString text = TranslateCode(CString(file->codes[i].c_str()), kChinese, 0);
                Expect(file->texts[i] == text.GetString(), "a loaded text differs from the file's");
            }
        } else if (m_profileBaseline) {
            // The profile API reads sections by its own rules (a text line that begins
            // with "[" after white space starts a section for it), so its count differs
            // a little from the dictionary's; it must still have read the files through.
            size_t expected = 0;
            for (const LanguageFileContent& file : m_corpus.files)
                expected += file.codes.size();
            Expect(m_amount >= expected - expected / 20 && m_amount <= expected + expected / 20,
                   "the profile API read " + std::to_string(m_amount) + " texts of " + std::to_string(expected));
        } else {
            Expect(m_amount >= m_corpus.bytes / 2, "converted too little");
        }
    }

    std::vector<std::string> Notes() override
    {
        return {Format("%.1f MB in %.0f files, %.0f codes each", m_corpus.bytes / 1048576.0,
                       static_cast<double>(m_corpus.files.size()),
                       static_cast<double>(m_corpus.files.empty() ? 0 : m_corpus.files[0].codes.size()))};
    }

    double BytesPerRun() override { return static_cast<double>(m_corpus.bytes); }

private:
    std::wstring m_folder;
    const LanguageCorpus& m_corpus;
    bool m_profileBaseline;
    long m_status = 0;
    size_t m_amount = 0;
};

// ---------------------------------------------------------------------------------------
// Looking codes up: TranslateCode against a std::unordered_map of the same texts.

constexpr int kLookups = 100000;

class LookupFixture : public Fixture
{
public:
    explicit LookupFixture(bool hits) : m_hits(hits)
    {
        EnsureDictionaryLoaded(Here().corpus);
        const LanguageFileContent* file = CorpusOf(Here().corpus).ByMainId(kChinese);
        Expect(file != nullptr, "no Chinese file in the corpus");
        for (size_t i = 0; i < file->codes.size(); ++i)
            m_map.emplace(file->codes[i], file->texts[i]);
        std::mt19937 random(14);
        for (int i = 0; i < kLookups; ++i) {
            std::wstring key = file->codes[random() % file->codes.size()];
            if (!hits)
                key += L"_MISSING";
            m_keys.push_back(key);
            m_ckeys.push_back(CString(key.c_str()));
        }
    }

    void Prepare(Side) override { EnsureDictionaryLoaded(Here().corpus); }

    void Run(Side side) override
    {
        size_t length = 0;
        if (side == Side::Ours) {
            for (const CString& key : m_ckeys) {
                CString text = TranslateCode(key, kChinese, 0);
                length += static_cast<size_t>(text.GetLength());
            }
        } else {
            // The stored text (or the code) by reference: nothing copied.
            for (const std::wstring& key : m_keys) {
                auto found = m_map.find(key);
                const std::wstring& text = found != m_map.end() ? found->second : key;
                KeepAlive(text.data());
                length += text.size();
            }
        }
        m_length[side == Side::Ours] = length;
    }

    void Verify(Side side) override
    {
        if (side == Side::Ours)
            Expect(m_length[1] == m_length[0] || m_length[0] == 0, "the answers' lengths differ from the map's");
    }

private:
    bool m_hits;
    std::unordered_map<std::wstring, std::wstring> m_map;
    std::vector<std::wstring> m_keys;
    std::vector<CString> m_ckeys;
    size_t m_length[2] = {0, 0};
};

// ---------------------------------------------------------------------------------------
// A dialog of 1,000 controls: TranslateWnd against a plain walk that does the same.

constexpr int kPanels = 10;
constexpr int kControlsPerPanel = 99;   // 10 panels + 990 controls

class TranslateWndFixture : public Fixture
{
public:
    TranslateWndFixture()
    {
        EnsureDictionaryLoaded(Here().corpus);
        const LanguageFileContent* file = CorpusOf(Here().corpus).ByMainId(kChinese);
        Expect(file != nullptr && file->codes.size() >= 1000, "too few codes in the corpus");
        for (size_t i = 0; i < file->codes.size(); ++i)
            m_map.emplace(file->codes[i], file->texts[i]);

        HINSTANCE instance = GetModuleHandleW(nullptr);
        m_dialog = CreateWindowExW(0, L"STATIC", L"Translated dialog", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                   instance, nullptr);
        Expect(m_dialog != nullptr, "cannot create the dialog window");
        const wchar_t* classes[] = {L"BUTTON", L"STATIC", L"EDIT"};
        size_t next = 0;
        for (int p = 0; p < kPanels; ++p) {
            HWND panel = Child(L"STATIC", m_dialog, file->codes[next++], instance);
            for (int c = 0; c < kControlsPerPanel; ++c)
                Child(classes[c % 3], panel, file->codes[next++], instance);
        }
    }

    ~TranslateWndFixture() override
    {
        if (m_dialog)
            DestroyWindow(m_dialog);
    }

    void Prepare(Side) override
    {
        EnsureDictionaryLoaded(Here().corpus);
        for (size_t i = 0; i < m_windows.size(); ++i)
            SetWindowTextW(m_windows[i], m_codes[i].c_str());
    }

    void Run(Side side) override
    {
        if (side == Side::Ours)
            TranslateWnd(CWnd::FromHandle(m_dialog), kChinese, 0);
        else
            Walk(m_dialog);
    }

    void Verify(Side) override
    {
        // Static controls keep any text as it is set: every one must now show its text.
        wchar_t text[4096];
        for (size_t i = 0; i < m_windows.size(); ++i) {
            if (!m_isStatic[i])
                continue;
            GetWindowTextW(m_windows[i], text, 4096);
            Expect(m_map.at(m_codes[i]) == text, "a control does not show its translation");
        }
    }

private:
    HWND Child(const wchar_t* windowClass, HWND parent, const std::wstring& code, HINSTANCE instance)
    {
        HWND window = CreateWindowExW(0, windowClass, code.c_str(), WS_CHILD, 0, 0, 100, 20, parent, nullptr,
                                      instance, nullptr);
        Expect(window != nullptr, "cannot create a control");
        m_windows.push_back(window);
        m_codes.push_back(code);
        m_isStatic.push_back(wcscmp(windowClass, L"STATIC") == 0);
        return window;
    }

    // Reads each descendant's text, looks it up, sets the translation: depth first, as
    // the library does.
    void Walk(HWND parent)
    {
        std::vector<wchar_t> buffer(256);
        for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            int length = GetWindowTextLengthW(child);
            if (static_cast<size_t>(length) >= buffer.size())
                buffer.resize(static_cast<size_t>(length) + 1);
            int got = GetWindowTextW(child, buffer.data(), static_cast<int>(buffer.size()));
            std::wstring code(buffer.data(), static_cast<size_t>(got));
            auto found = m_map.find(code);
            SetWindowTextW(child, found != m_map.end() ? found->second.c_str() : code.c_str());
            Walk(child);
        }
    }

    std::unordered_map<std::wstring, std::wstring> m_map;
    HWND m_dialog = nullptr;
    std::vector<HWND> m_windows;
    std::vector<std::wstring> m_codes;
    std::vector<bool> m_isStatic;
};

// ---------------------------------------------------------------------------------------

Registrar memory([] {
    BenchmarkInfo info;
    info.name = "dictionary memory, 4 x 50,000 codes";
    info.baseline = "UTF-16 size of every code and text the dictionary holds";
    info.target = 1.7;
    info.kind = Kind::Value;
    info.valueUnit = "bytes";
    // One measured load only: a second would reuse the memory the first one freed.
    info.repetitions = 1;
    info.warmups = 0;
    info.order = 0;
    info.make = [] { return std::make_unique<DictionaryMemoryFixture>(); };
    return info;
}());

Registrar load([] {
    BenchmarkInfo info;
    info.name = "LoadDictionarys, 4 x 50,000 codes";
    info.baseline = "reading every file and converting it with one MultiByteToWideChar call (lower bound)";
    // The main id is read through the profile API (the file format's rule), which alone
    // costs several times the lower bound under Wine (see the load-steps profile).
    info.target = 5;
    info.repetitions = 7;
    info.make = [] { return std::make_unique<LoadFixture>(Here().corpus, false); };
    return info;
}());

Registrar loadProfile([] {
    BenchmarkInfo info;
    info.name = "LoadDictionarys vs profile API, 4 x 5,000 codes";
    info.baseline = "GetPrivateProfileSectionNamesW + GetPrivateProfileStringW per code into a map "
                    "(each file's profile cache let go before either side runs)";
    info.target = 0.01;   // over 100 times faster
    info.repetitions = 9;
    info.make = [] { return std::make_unique<LoadFixture>(Here().smallCorpus, true); };
    return info;
}());

Registrar hit([] {
    BenchmarkInfo info;
    info.name = "TranslateCode, hit";
    info.baseline = "std::unordered_map<std::wstring, std::wstring> lookup returning the stored text by reference";
    info.target = 1.2;
    info.operationsPerRun = kLookups;
    info.repetitions = 11;
    info.make = [] { return std::make_unique<LookupFixture>(true); };
    return info;
}());

Registrar miss([] {
    BenchmarkInfo info;
    info.name = "TranslateCode, miss";
    info.baseline = "std::unordered_map<std::wstring, std::wstring> lookup returning the code by reference";
    info.target = 1.0;
    info.operationsPerRun = kLookups;
    info.repetitions = 11;
    info.make = [] { return std::make_unique<LookupFixture>(false); };
    return info;
}());

Registrar translateWnd([] {
    BenchmarkInfo info;
    info.name = "TranslateWnd, 1,000 controls";
    info.baseline = "GetWindowTextW / unordered_map lookup / SetWindowTextW walk of the same tree";
    info.target = 1.2;
    info.repetitions = 9;
    info.make = [] { return std::make_unique<TranslateWndFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench

namespace bench {
namespace {

// A look at what a dictionary leaves behind (run by name only): builds and destroys a
// dictionary of the full corpus several times and notes the process's committed private
// memory and busy heap after each round. Memory that comes back grows nothing; a leak
// grows every round.
class LoadFreeCyclesFixture : public Fixture
{
public:
    double Measure(Side side) override
    {
        if (side == Side::Baseline)
            return 0;
        MemoryFigures start = ProcessMemory();
        for (int round = 1; round <= 4; ++round) {
            delete new CTQDictionary(CString(Here().corpus.c_str()), 0);
            MemoryFigures now = ProcessMemory();
            m_notes.push_back(Format("after round %.0f: committed private %+.1f MB, busy heap %+.1f MB", round,
                                     (now.committedPrivate - start.committedPrivate) / 1048576,
                                     (now.heapBusy - start.heapBusy) / 1048576));
        }
        return ProcessMemory().committedPrivate - start.committedPrivate;
    }
    std::vector<std::string> Notes() override { return m_notes; }

private:
    std::vector<std::string> m_notes;
};

Registrar loadFreeCycles([] {
    BenchmarkInfo info;
    info.name = "profile: dictionary load/free cycles";
    info.baseline = "nothing (0)";
    info.kind = Kind::Value;
    info.valueUnit = "bytes";
    info.repetitions = 1;
    info.warmups = 0;
    info.profileOnly = true;
    info.make = [] { return std::make_unique<LoadFreeCyclesFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench
