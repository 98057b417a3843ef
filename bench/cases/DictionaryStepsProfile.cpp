// SPDX-License-Identifier: MIT
// A look inside dictionary loading (run by name only): the steps that loading a
// language file takes today, timed one by one on every file of the corpus. Built with the
// library's own reader sources (they are not exported).
//
// Ours: the loader's own two calls per file, ReadMainId and ReadLanguageFile into the
// loader's text map; baseline: reading the files and converting them in one call each
// (the lower bound of the LoadDictionarys row). The notes give every step's median for
// all files together; the steps marked "inside" break ReadLanguageFile down, and freeing
// the maps (which a host pays at the next load or at unload) is timed apart.
#include "LanguageCorpus.h"

#include "../harness/Benchmark.h"
#include "../harness/Context.h"
#include "../harness/Statistics.h"
#include "../harness/Timer.h"

#include <dictionary/LanguageFile.h>
#include <dictionary/LanguageFileParser.h>
#include <dictionary/TextMapSink.h>

#include <afxcoll.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

class CountingSink final : public tqdict::TextSink
{
public:
    void Store(const std::wstring&, const std::wstring&) override { ++count; }
    size_t count = 0;
};

class RecordingSink final : public tqdict::TextSink
{
public:
    void Store(const std::wstring& code, const std::wstring& text) override { texts.emplace_back(code, text); }
    std::vector<std::pair<std::wstring, std::wstring>> texts;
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

const char kLowerBound[] = "0. read + convert in one call (the lower bound)";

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
                total += Step(kLowerBound, [&] {
                    std::vector<unsigned char> bytes = ReadAll(file.path);
                    std::unique_ptr<wchar_t[]> wide(new wchar_t[bytes.size()]);
                    MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), wide.get(), static_cast<int>(bytes.size()));
                });
                continue;
            }
            // The platform may still hold a parsed copy of the file from an earlier
            // profile call: let it go, so that the main id's reading is timed as the
            // loader meets it.
            WritePrivateProfileStringW(nullptr, nullptr, nullptr, path);
            total += Step("1. main id (ReadMainId: GetPrivateProfileIntW, then the cache let go)",
                          [&] { tqdict::ReadMainId(path); });
            {
                // The map as the loader makes it (block size 10), filled by its sink.
                auto texts = std::make_unique<CMapStringToString>(10);
                tqdict::TextMapSink sink(*texts);
                bool read = false;
                total += Step("2. texts (ReadLanguageFile: map, cut, walk, decode, store)",
                              [&] { read = tqdict::ReadLanguageFile(path, sink); });
                Expect(read && texts->GetCount() == static_cast<INT_PTR>(file.codes.size()),
                       "the loader's reading lost texts");
                Step("3. free the text map (paid at the next load or at unload)", [&] { texts.reset(); });
            }
            // Inside step 2, as ReadLanguageFile does it: cut, convert the cut copy in one
            // call, walk the sections handing out each chunk's part of the conversion,
            // store every text in the loader's map.
            std::vector<unsigned char> bytes = ReadAll(file.path);
            std::vector<unsigned char> copy(bytes.size());
            size_t length = 0;
            Step("2a. inside: cut into chunks",
                 [&] { length = tqdict::CutIntoChunks(bytes.data(), bytes.size(), copy.data()); });
            std::unique_ptr<tqdict::CutCopyDecoder> decoder;
            Step("2b. inside: convert the cut copy in one call",
                 [&] { decoder = std::make_unique<tqdict::CutCopyDecoder>(copy.data(), length); });
            Expect(decoder->ConvertedWhole(), "the cut copy did not convert whole");
            CountingSink counting;
            Step("2c. inside: walk the sections, hand out every chunk's text (no storing)",
                 [&] { tqdict::CollectTexts(copy.data(), length, *decoder, counting); });
            RecordingSink recorded;
            recorded.texts.reserve(counting.count);
            tqdict::CollectTexts(copy.data(), length, *decoder, recorded);
            {
                CMapStringToString texts(10);
                tqdict::TextMapSink sink(texts);
                Step("2d. inside: store every text in the loader's map", [&] {
                    sink.Reserve(recorded.texts.size());
                    for (const auto& [code, text] : recorded.texts)
                        sink.Store(code, text);
                });
            }
        }
        FlushSteps();
        return total;
    }

    std::vector<std::string> Notes() override
    {
        // Each step also as a multiple of the lower bound, the one of the LoadDictionarys
        // row (the baseline side here).
        auto bound = m_steps.find(kLowerBound);
        double lower = bound != m_steps.end() ? Median(bound->second) : 0;
        std::vector<std::string> notes;
        for (const auto& [name, samples] : m_steps) {
            char text[240];
            double median = Median(samples);
            std::snprintf(text, sizeof text, "%s: %.1f ms for all files (%.2fx the lower bound)", name.c_str(),
                          median * 1e3, lower > 0 ? median / lower : 0);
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
    info.repetitions = 5;
    info.warmups = 0;
    info.profileOnly = true;
    info.make = [] { return std::make_unique<DictionaryStepsFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench
