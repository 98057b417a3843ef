// SPDX-License-Identifier: MIT
#include "Runner.h"

#include "Benchmark.h"
#include "Statistics.h"
#include "Timer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace bench {

std::vector<BenchmarkInfo>& Registry()
{
    // A function-local static is built on its first call, so it exists whenever any code reaches
    // it, even during the static initialization of other files.
    static std::vector<BenchmarkInfo> benchmarks;
    return benchmarks;
}

void Expect(bool condition, const std::string& what)
{
    // The throw is caught in Run below, and its text becomes the failure shown in the benchmark's
    // table row.
    if (!condition)
        throw BenchFailure{what};
}

namespace {

struct Result
{
    const BenchmarkInfo* info = nullptr;
    // These hold only the figures of measured rounds; warmup rounds add nothing here.
    std::vector<double> ours, baseline;
    std::vector<std::string> notes;
    std::string failure;   // empty when it ran
};

std::string Printf(const char* format, double value)
{
    char text[64];
    // snprintf cuts the text to 63 characters and always ends it with a terminator.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A time in seconds with a unit that keeps three or four significant digits.
std::string FormatTime(double seconds)
{
    if (seconds >= 1)
        return Printf("%.2f s", seconds);
    if (seconds >= 1e-3)
        return Printf("%.1f ms", seconds * 1e3);
    if (seconds >= 1e-6)
        return Printf("%.1f us", seconds * 1e6);
    return Printf("%.1f ns", seconds * 1e9);
}

std::string FormatValue(const BenchmarkInfo& info, double value)
{
    // Bytes are shown in MiB, e.g. 3145728 gives "3.0 MB"; any other unit gets three significant
    // digits.
    if (info.kind == Kind::Value) {
        if (info.valueUnit == "bytes")
            return Printf("%.1f MB", value / (1024.0 * 1024.0));
        return Printf("%.3g ", value) + info.valueUnit;
    }
    // A time covering several operations is shown per operation, e.g. 0.002 s over 1000 operations
    // gives "2.0 us/op".
    if (info.operationsPerRun > 1)
        return FormatTime(value / info.operationsPerRun) + "/op";
    return FormatTime(value);
}

void MeasureOnce(Fixture& fixture, const BenchmarkInfo& info, Side side, std::vector<double>* samples)
{
    // Prepare and Verify run outside the stopwatch, so only Run is timed; Verify still runs in
    // warmup rounds, where samples is null and the figure is dropped.
    fixture.Prepare(side);
    double figure;
    if (info.kind == Kind::Time) {
        Stopwatch watch;
        fixture.Run(side);
        figure = watch.Seconds();
    } else {
        figure = fixture.Measure(side);
    }
    fixture.Verify(side);
    if (samples)
        samples->push_back(figure);
}

Result Run(const BenchmarkInfo& info, int repetitions)
{
    Result result;
    result.info = &info;
    // Any exception, whether from making the fixture or from any round, ends the benchmark; the
    // samples already taken then go unused, because PrintRow shows only the failure.
    try {
        std::unique_ptr<Fixture> fixture = info.make();
        for (int round = 0; round < info.warmups + repetitions; ++round) {
            // With 2 warmups and 5 repetitions, rounds 0 to 6 run, rounds 2 to 6 are measured, and
            // each side gets 5 samples.
            bool measured = round >= info.warmups;
            // Alternate which side goes first, so drift in the machine's speed hits both.
            Side first = round % 2 == 0 ? Side::Ours : Side::Baseline;
            Side second = first == Side::Ours ? Side::Baseline : Side::Ours;
            for (Side side : {first, second})
                MeasureOnce(*fixture, info, side,
                            measured ? (side == Side::Ours ? &result.ours : &result.baseline) : nullptr);
        }
        result.notes = fixture->Notes();
        double bytes = fixture->BytesPerRun();
        if (bytes > 0 && !result.ours.empty()) {
            char text[160];
            // Bytes per run are divided by 1048576 and by each side's median seconds to give MiB
            // per second.
            std::snprintf(text, sizeof text, "throughput: ours %.1f MB/s, baseline %.1f MB/s",
                          bytes / 1048576 / Median(result.ours), bytes / 1048576 / Median(result.baseline));
            result.notes.push_back(text);
        }
    } catch (const BenchFailure& failure) {
        result.failure = failure.what;
    } catch (const std::exception& e) {
        result.failure = std::string("exception: ") + e.what();
    } catch (...) {
        result.failure = "unknown exception";
    }
    return result;
}

void PrintRow(const Result& r)
{
    const BenchmarkInfo& info = *r.info;
    if (!r.failure.empty()) {
        // A failed row keeps all seven columns, with dashes where the figures would stand.
        std::printf("| %s | - | - | - | %s | FAILED: %s |\n", info.name.c_str(),
                    info.target > 0 ? Printf("<= %g", info.target).c_str() : "report",
                    r.failure.c_str());
        return;
    }
    double ours = Median(r.ours), base = Median(r.baseline);
    // The ratio is 0 when the baseline median is 0, so there is no division by zero.
    double ratio = base > 0 ? ours / base : 0;
    double spread = RelativeSpread(r.ours);
    double baseSpread = RelativeSpread(r.baseline);
    // The row reports the noisier of the two sides.
    if (baseSpread > spread)
        spread = baseSpread;
    std::string target = info.target > 0 ? Printf("<= %g", info.target) : "report";
    // A target of 0 or less means the row is only reported and is never judged met or missed.
    std::string met = info.target > 0 ? (ratio <= info.target ? "yes" : "**no**") : "-";
    std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", info.name.c_str(),
                FormatValue(info, ours).c_str(), FormatValue(info, base).c_str(),
                Printf(ratio < 0.1 ? "%.4f" : "%.2f", ratio).c_str(), target.c_str(), met.c_str(),
                Printf("%.0f%%", spread * 100).c_str());
}

}  // namespace

int RunBenchmarks(const RunOptions& options)
{
    std::vector<const BenchmarkInfo*> chosen;
    for (const BenchmarkInfo& info : Registry()) {
        bool named = std::any_of(options.only.begin(), options.only.end(), [&info](const std::string& part) {
            // A plain substring test: "list" chooses every benchmark whose name contains it.
            return info.name.find(part) != std::string::npos;
        });
        // A benchmark marked profileOnly runs only when one of the --only parts names it.
        if (named || (options.only.empty() && !info.profileOnly))
            chosen.push_back(&info);
    }
    // stable_sort keeps registration order among benchmarks with equal order values.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const BenchmarkInfo* a, const BenchmarkInfo* b) { return a->order < b->order; });
    // Listing comes before the empty check, so --list with no match prints nothing and still
    // returns 0.
    if (options.list) {
        for (const BenchmarkInfo* info : chosen)
            std::printf("%s\n", info->name.c_str());
        return 0;
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "no benchmark matches the names given\n");
        return 1;
    }

    std::vector<Result> results;
    for (const BenchmarkInfo* info : chosen) {
        int repetitions = options.repetitions > 0 ? options.repetitions : info->repetitions;
        std::fprintf(stderr, "running: %s (%d runs per side)...\n", info->name.c_str(), repetitions);
        Stopwatch watch;
        results.push_back(Run(*info, repetitions));
        const Result& r = results.back();
        if (r.failure.empty())
            std::fprintf(stderr, "  done in %.1f s: ours %s, baseline %s\n", watch.Seconds(),
                         FormatValue(*info, Median(r.ours)).c_str(), FormatValue(*info, Median(r.baseline)).c_str());
        else
            std::fprintf(stderr, "  FAILED after %.1f s: %s\n", watch.Seconds(), r.failure.c_str());
    }

    std::printf("\nTQBase benchmarks: %d-bit build, ANSI code page %u; medians of each side's runs, "
                "ratio = ours / baseline\n\n",
                static_cast<int>(sizeof(void*) * 8), GetACP());
    std::printf("| benchmark | ours | baseline | ratio | target | met | spread |\n");
    std::printf("|---|---:|---:|---:|---|---|---:|\n");
    int failures = 0;
    for (const Result& r : results) {
        PrintRow(r);
        if (!r.failure.empty())
            ++failures;
    }
    std::printf("\nBaselines:\n");
    for (const Result& r : results)
        std::printf("- %s: %s\n", r.info->name.c_str(), r.info->baseline.c_str());
    bool headed = false;
    for (const Result& r : results) {
        for (const std::string& note : r.notes) {
            if (!headed) {
                std::printf("\nNotes:\n");
                headed = true;
            }
            std::printf("- %s: %s\n", r.info->name.c_str(), note.c_str());
        }
    }
    std::printf("\nspread: the larger of the two sides' interquartile range / median.\n");
    std::fflush(stdout);
    // A benchmark that missed its target still counts as success; only failed runs make the exit
    // code 1.
    return failures == 0 ? 0 : 1;
}

}  // namespace bench
