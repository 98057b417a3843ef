// A look inside dictionary loading (run by name only): the steps that loading a
// language file takes, timed one by one on every file of the corpus. Built with the
// library's own reader sources (they are not exported).
//
// Ours: the whole of the steps; baseline: reading the files and converting them in one
// call each. The notes give every step's median for all files together.
#include "LanguageCorpus.h"

#include "../harness/Benchmark.h"
#include "../harness/Context.h"
#include "../harness/Statistics.h"
#include "../harness/Timer.h"

#include <dictionary/LanguageFile.h>
#include <dictionary/LanguageFileParser.h>

#include <afxcoll.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

class CountingSink final : public tqdict::TextSink
{
public:
    void Store(const std::wstring&, const std::wstring&) override { ++count; }
    size_t count = 0;
};

class MapSink final : public tqdict::TextSink
{
public:
    explicit MapSink(CMapStringToString& map) : m_map(map) {}
    void Store(const std::wstring& code, const std::wstring& text) override
    {
        m_map[code.c_str()] = CString(text.data(), static_cast<int>(text.size()));
    }

private:
    CMapStringToString& m_map;
};

std::vector<unsigned char> ReadAll(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Expect(file != INVALID_HANDLE_VALUE, "cannot open a corpus file");
    DWORD size = GetFileSize(file, nullptr);
    std::vector<unsigned char> bytes(size);
    DWORD read = 0;
    ReadFile(file, bytes.data(), size, &read, nullptr);
    CloseHandle(file);
    return bytes;
}

UINT PrimeAtLeast(UINT n)
{
    for (UINT candidate = n | 1;; candidate += 2) {
        bool prime = true;
        for (UINT d = 3; d * d <= candidate && prime; d += 2)
            prime = candidate % d != 0;
        if (prime)
            return candidate;
    }
}

class DictionaryStepsFixture : public Fixture
{
public:
    DictionaryStepsFixture() : m_corpus(CorpusOf(Here().corpus)) {}

    double Measure(Side side) override
    {
        double total = 0;
        for (const LanguageFileContent& file : m_corpus.files) {
            CString path(file.path.c_str());
            if (side == Side::Baseline) {
                total += Step("read + convert (lower bound)", [&] {
                    std::vector<unsigned char> bytes = ReadAll(file.path);
                    std::unique_ptr<wchar_t[]> wide(new wchar_t[bytes.size()]);
                    MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), wide.get(), static_cast<int>(bytes.size()));
                });
                continue;
            }
            // The platform keeps a parsed copy of a profile file: flush it, so that the
            // main id's reading is timed as a first reading is.
            WritePrivateProfileStringW(nullptr, nullptr, nullptr, path);
            total += Step("main id (GetPrivateProfileIntW, first call on the file)", [&] { tqdict::ReadMainId(path); });
            Step("main id (GetPrivateProfileIntW, second call)", [&] { tqdict::ReadMainId(path); });
            Step("flush the profile cache (WritePrivateProfileStringW(0, 0, 0, file))",
                 [&] { WritePrivateProfileStringW(nullptr, nullptr, nullptr, path); });
            std::vector<unsigned char> bytes = ReadAll(file.path);
            std::vector<unsigned char> copy(bytes.size());
            size_t length = 0;
            total += Step("cut into chunks", [&] { length = tqdict::CutIntoChunks(bytes.data(), bytes.size(), copy.data()); });
            tqdict::AnsiChunkDecoder decoder;
            CountingSink counting;
            double walk = Step("walk the sections, decode every chunk (no storing)",
                               [&] { tqdict::CollectTexts(copy.data(), length, decoder, counting); });
            {
                CMapStringToString map(10);
                MapSink sink(map);
                total += Step("walk + store in a text map of 17 buckets (as loaded now)",
                              [&] { tqdict::CollectTexts(copy.data(), length, decoder, sink); }) ;
                Step("free that text map", [&] { map.RemoveAll(); });
            }
            {
                CMapStringToString map(10);
                map.InitHashTable(PrimeAtLeast(static_cast<UINT>(counting.count + counting.count / 5)));
                MapSink sink(map);
                Step("walk + store in a text map sized for its texts",
                     [&] { tqdict::CollectTexts(copy.data(), length, decoder, sink); });
            }
            KeepAlive(walk);
        }
        FlushSteps();
        return total;
    }

    std::vector<std::string> Notes() override
    {
        std::vector<std::string> notes;
        for (const auto& [name, samples] : m_steps) {
            char text[200];
            std::snprintf(text, sizeof text, "%s: %.1f ms for all files", name.c_str(), Median(samples) * 1e3);
            notes.push_back(text);
        }
        return notes;
    }

private:
    template <typename Work>
    double Step(const std::string& name, Work work)
    {
        Stopwatch watch;
        work();
        double seconds = watch.Seconds();
        m_round[name] += seconds;
        return seconds;
    }

    void FlushSteps()
    {
        for (const auto& [name, seconds] : m_round)
            m_steps[name].push_back(seconds);
        m_round.clear();
    }

    const LanguageCorpus& m_corpus;
    std::map<std::string, double> m_round;
    std::map<std::string, std::vector<double>> m_steps;
};

Registrar dictionarySteps([] {
    BenchmarkInfo info;
    info.name = "profile: dictionary load steps";
    info.baseline = "reading and converting the files in one call each";
    info.kind = Kind::Value;
    info.valueUnit = "s";
    info.repetitions = 3;
    info.warmups = 0;
    info.profileOnly = true;
    info.make = [] { return std::make_unique<DictionaryStepsFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench
