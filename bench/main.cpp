// SPDX-License-Identifier: MIT
// tqbench: every hot path of TQBase measured against a baseline in the same run.
//
//   tqbench [--only NAME-PART] [--reps N] [--list] [--corpus FOLDER] [--small-corpus FOLDER]
//           [--listing FOLDER]
//
// --only runs just the benchmarks whose name contains NAME-PART (to look at one closely;
// given more than once, those matching any of them, in their usual order),
// --reps overrides the number of measured runs per side. The dictionary benchmarks need
// the generated corpus folders (scripts/bench.sh makes them); without them they fail.
// --listing names a ready folder of 50,000 files for the listing benchmark.
#include "harness/Context.h"
#include "harness/Benchmark.h"
#include "harness/Runner.h"

#include <afxwin.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp(L"TQBase benchmarks") {}
};
CBenchApp theApp;

bench::Context g_context;

std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}
}  // namespace

namespace bench {
Context& Here() { return g_context; }
}  // namespace bench

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), nullptr, GetCommandLineW(), SW_SHOWNORMAL);
    bench::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == L"--only" && hasValue)
            options.only.push_back(Narrow(argv[++i]));
        else if (arg == L"--reps" && hasValue)
            options.repetitions = _wtoi(argv[++i]);
        else if (arg == L"--corpus" && hasValue)
            g_context.corpus = argv[++i];
        else if (arg == L"--small-corpus" && hasValue)
            g_context.smallCorpus = argv[++i];
        else if (arg == L"--listing" && hasValue)
            g_context.listing = argv[++i];
        else if (arg == L"--list")
            options.list = true;
        else {
            std::fprintf(stderr, "usage: tqbench [--only NAME-PART] [--reps N] [--list] "
                                 "[--corpus FOLDER] [--small-corpus FOLDER] [--listing FOLDER]\n");
            return 2;
        }
    }
    if (options.list)
        return bench::RunBenchmarks(options);
    try {
        bench::ScratchFolder folder;
        bench::ScratchKey key;
        g_context.folder = &folder;
        g_context.key = &key;
        int status = bench::RunBenchmarks(options);
        g_context.folder = nullptr;
        g_context.key = nullptr;
        return status;
    } catch (const bench::BenchFailure& failure) {
        std::fprintf(stderr, "tqbench: %s\n", failure.what.c_str());
        return 1;
    }
}
