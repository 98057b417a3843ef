// SPDX-License-Identifier: MIT
// Properties of the destructive folder calls over generated trees (FileTreeMaker.h): the
// deletion never changes anything outside the folder it was given, in whatever spelling,
// and removes everything in it but the links the platform cannot remove; the creation
// makes exactly the folders of its path or none, answers 1 exactly when they all exist,
// and shows the limit message exactly when the path needs more than 20 new levels.
#include "FileTreeMaker.h"
#include "ProcessHandles.h"
#include "PropertyRun.h"
#include "ScratchFolder.h"
#include "TestText.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kDeleteCasesPerRun = 200;
constexpr int kCreateCasesPerRun = 200;
constexpr int kBatch = 25;   // trees made (and linked by one Unix shell) at a time
constexpr auto kCallBound = std::chrono::seconds(10);

// Case seeds that once failed, replayed first in every run.
// 145423: a folder of the tree held only a dangling link, which listings do not show;
// the folder stays (the link cannot go), which the first model of the check missed.
const std::vector<std::uint32_t> kDeleteRegressions = {145423u};
const std::vector<std::uint32_t> kCreateRegressions = {};

// Closes every message box of this thread while it lives, and tells whether one came.
class BoxCloser
{
public:
    // Returns once the watcher has looked once, so whatever the platform makes for a
    // thread's first window calls is made before the caller counts handles.
    BoxCloser() : m_thread(GetCurrentThreadId()), m_watcher([this] { Watch(); })
    {
        while (!m_ready)
            Sleep(1);
    }
    ~BoxCloser() { Stop(); }
    bool Stop()
    {
        m_stop = true;
        if (m_watcher.joinable())
            m_watcher.join();
        return m_seen;
    }

private:
    static BOOL CALLBACK Close(HWND window, LPARAM seen)
    {
        if (IsWindowVisible(window)) {
            *reinterpret_cast<bool*>(seen) = true;
            PostMessageW(window, WM_COMMAND, IDOK, 0);
        }
        return TRUE;
    }
    void Watch()
    {
        while (!m_stop) {
            bool seen = false;
            EnumThreadWindows(m_thread, &Close, reinterpret_cast<LPARAM>(&seen));
            if (seen)
                m_seen = true;
            m_ready = true;
            Sleep(5);
        }
    }
    DWORD m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_seen{false};
    std::atomic<bool> m_ready{false};
    std::thread m_watcher;
};

class CurrentFolder
{
public:
    explicit CurrentFolder(const CString& folder)
    {
        wchar_t previous[MAX_PATH * 2];
        m_previous = CString(previous, static_cast<int>(GetCurrentDirectoryW(MAX_PATH * 2, previous)));
        SetCurrentDirectoryW(folder);
    }
    ~CurrentFolder() { SetCurrentDirectoryW(m_previous); }

private:
    CString m_previous;
};

std::vector<std::uint32_t> SeedsOf(const property::RunPlan& plan, const std::vector<std::uint32_t>& regressions)
{
    std::vector<std::uint32_t> seeds = regressions;
    for (int i = 0; i < plan.cases; ++i)
        seeds.push_back(plan.firstSeed + static_cast<std::uint32_t>(i));
    return seeds;
}

CString WithoutPrefix(const CString& path) { return path.Left(4) == L"\\\\?\\" ? path.Mid(4) : path; }

// A random spelling of `folder` (a full path whose parent is `parent`), to be used with
// the current folder set to `parent`.
CString Spell(property::Rng& rng, const CString& parent, const CString& folder)
{
    CString name = folder.Mid(parent.GetLength() + 1);
    switch (rng.Below(13)) {
    case 0: return folder + L"\\";
    case 1: return folder + L"/";
    case 2: return folder + L"\\\\";
    case 3: return folder + L"\\.";
    case 4: return folder + L"/.";
    case 5: return folder + L"\\sub\\..";
    case 6: {
        CString slashed = folder;
        slashed.Replace(L'\\', L'/');
        return slashed;
    }
    case 7: return L"\\\\?\\" + folder;
    case 8: {
        // Only the named entry's own name is shortened: the scratch folder above it keeps
        // its long spelling (its own short name depends on how long the process id is), so
        // the spelling still reads as inside the scratch folder.
        wchar_t shortName[MAX_PATH * 2];
        DWORD n = GetShortPathNameW(folder, shortName, MAX_PATH * 2);
        if (n == 0 || n >= MAX_PATH * 2)
            return folder;
        CString shortFull(shortName, static_cast<int>(n));
        return parent + shortFull.Mid(shortFull.ReverseFind(L'\\'));
    }
    case 9: return name;
    case 10: return L".\\" + name + L"\\";
    case 11: {
        CString parentName = parent.Mid(parent.ReverseFind(L'\\') + 1);
        return L"..\\" + parentName + L"\\" + name;
    }
    default: return folder;
    }
}

struct DeleteCase
{
    std::uint32_t seed = 0;
    CString folder;      // the case's own folder
    CString named;       // what is deleted: the tree, or a link to it
    CString spelling;
    bool namesALink = false;
    std::vector<std::wstring> links;   // relative to the case's folder, as planned
};

// The names directly in a folder.
std::set<std::wstring> TopLevel(const CString& folder)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        names.insert(data.cFileName);
    while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

std::set<std::wstring> Outside(const std::set<std::wstring>& all, const std::wstring& namedEntry)
{
    std::set<std::wstring> rest;
    for (const std::wstring& entry : all)
        if (entry.compare(0, namedEntry.size(), namedEntry) != 0)
            rest.insert(entry);
    return rest;
}

}  // namespace

TEST(DirectoryProperty, DeleteDirectoryNeverReachesOutsideTheNamedFolder)
{
    const property::RunPlan plan = property::PlanFor("DeleteDirectory", kDeleteCasesPerRun);
    const std::vector<std::uint32_t> seeds = SeedsOf(plan, kDeleteRegressions);
    TempFolder scratch;
    int entries = 0, links = 0, linkNamed = 0;
    const auto runStart = std::chrono::steady_clock::now();
    for (size_t first = 0; first < seeds.size() && !testing::Test::HasFailure(); first += kBatch) {
        CString batch;
        batch.Format(L"%s\\batch%u", scratch.Path().GetString(), static_cast<unsigned>(first));
        ASSERT_TRUE(CreateDirectoryW(batch, nullptr));
        std::vector<DeleteCase> cases;
        std::vector<property::Rng> rngs;
        rngs.reserve(kBatch);
        std::vector<PlannedLink> planned;
        for (size_t i = first; i < seeds.size() && i < first + kBatch; ++i) {
            rngs.emplace_back(seeds[i]);
            property::Rng& rng = rngs.back();
            FileTreeMaker maker(scratch, rng);
            DeleteCase c;
            c.seed = seeds[i];
            const size_t casePlanStart = planned.size();
            c.folder.Format(L"%s\\c%u", batch.GetString(), static_cast<unsigned>(i));
            CString outside = c.folder + L"\\outside", tree = c.folder + L"\\tree";
            CreateDirectoryW(c.folder, nullptr);
            CreateDirectoryW(outside, nullptr);
            CreateDirectoryW(tree, nullptr);
            std::vector<CString> outsideFolders, outsideFiles, treeFolders, treeFiles;
            maker.Fill(outside, rng.Between(0, 15), outsideFolders, outsideFiles);
            maker.Fill(tree, rng.Between(0, 30), treeFolders, treeFiles);
            std::vector<CString> outsideTargets = outsideFolders;
            outsideTargets.insert(outsideTargets.end(), outsideFiles.begin(), outsideFiles.end());
            std::vector<CString> anyTarget = outsideTargets;
            anyTarget.insert(anyTarget.end(), treeFolders.begin(), treeFolders.end());
            anyTarget.insert(anyTarget.end(), treeFiles.begin(), treeFiles.end());
            // Links in the tree go anywhere, other links of the tree included (chains);
            // links outside stay outside, so what lies outside reads the same afterwards.
            for (int n = rng.Below(5); n > 0; --n) {
                maker.PlanLink(treeFolders, anyTarget);
                std::vector<PlannedLink> sofar = maker.TakePlanned();
                anyTarget.push_back(sofar.back().link);
                planned.insert(planned.end(), sofar.begin(), sofar.end());
            }
            for (int n = rng.Below(2); n > 0; --n)
                maker.PlanLink(outsideFolders, outsideTargets);
            c.namesALink = rng.Chance(20);
            c.named = tree;
            if (c.namesALink) {
                c.named = c.folder + L"\\named link";
                planned.push_back({c.named, UnixFileName(tree)});
            }
            std::vector<PlannedLink> rest = maker.TakePlanned();
            planned.insert(planned.end(), rest.begin(), rest.end());
            for (size_t k = casePlanStart; k < planned.size(); ++k)
                c.links.push_back(std::wstring(planned[k].link.Mid(c.folder.GetLength() + 1)));
            cases.push_back(c);
        }
        links += MakeLinks(scratch, planned);
        for (size_t i = 0; i < cases.size(); ++i) {
            DeleteCase& c = cases[i];
            if (c.namesALink && GetFileAttributesW(c.named) == INVALID_FILE_ATTRIBUTES)
                c.named = c.folder + L"\\tree";   // the link could not be made
            c.spelling = Spell(rngs[i], c.folder, c.named);
        }

        for (const DeleteCase& c : cases) {
            const std::string replay = property::Replay("DeleteDirectory", c.seed) + ", spelled " + Narrow(c.spelling);
            const std::wstring namedEntry = c.named == c.folder + L"\\tree" ? L"tree\\" : L"named link@";
            const bool throughLink = namedEntry != L"tree\\";
            linkNamed += throughLink ? 1 : 0;
            std::set<std::wstring> all = Contents(c.folder);
            entries += static_cast<int>(all.size());
            std::set<std::wstring> before = Outside(all, namedEntry);
            long handlesBefore = CountProcessHandles();
            auto start = std::chrono::steady_clock::now();
            {
                CurrentFolder current(c.folder);
                if (!IsInsideScratch(scratch, WithoutPrefix(c.spelling))) {
                    ADD_FAILURE() << replay << ": refused, not inside the scratch folder";
                    break;
                }
                DeleteDirectory(c.spelling);
            }
            auto took = std::chrono::steady_clock::now() - start;
            long handlesAfter = CountProcessHandles();
            std::set<std::wstring> afterAll = Contents(c.folder);
            EXPECT_EQ(before, Outside(afterAll, namedEntry)) << replay;
            EXPECT_LT(took, kCallBound) << replay;
            EXPECT_EQ(handlesBefore, handlesAfter) << replay;
            if (!throughLink) {
                // What is left of the tree is links the platform could not remove (some,
                // dangling ones, are not even listed), and the folders that hold them.
                for (const std::wstring& entry : afterAll) {
                    if (entry.compare(0, namedEntry.size(), namedEntry) != 0 || entry == namedEntry)
                        continue;
                    const bool isFolder = entry.back() == L'\\';
                    bool allowed = false;
                    for (const std::wstring& link : c.links) {
                        if (isFolder)
                            allowed = allowed || link.compare(0, entry.size(), entry) == 0;
                        else
                            allowed = allowed || entry == link + L"@" || entry.compare(0, link.size() + 1, link + L"|") == 0;
                    }
                    EXPECT_TRUE(allowed) << replay << ": left " << Narrow(entry.c_str());
                }
            }
            if (testing::Test::HasFailure())
                break;
        }
        // rm does not follow symbolic links: it removes them as they are.
        std::string unixBatch = UnixFileName(batch);
        if (IsInsideScratch(scratch, batch) && !unixBatch.empty())
            RunUnixShell(scratch, "rm -rf '" + unixBatch + "'");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    std::printf("[property] DeleteDirectory: %zu cases, %d entries, %d links (%d cases named a link) in %.1f s\n",
                seeds.size(), entries, links, linkNamed, seconds);
}

TEST(DirectoryProperty, RecursiveCreateDirectoryMakesExactlyItsLevelsOrNone)
{
    const property::RunPlan plan = property::PlanFor("RecursiveCreateDirectory", kCreateCasesPerRun);
    TempFolder scratch;
    // The first creation of the process sets up what the platform keeps for later ones.
    ASSERT_EQ(1, RecursiveCreateDirectory(scratch.File(L"warm-up\\level"), 0));
    int created = 0, boxes = 0, failures = 0;
    const auto runStart = std::chrono::steady_clock::now();
    for (std::uint32_t seed : SeedsOf(plan, kCreateRegressions)) {
        property::Rng rng(seed);
        FileTreeMaker maker(scratch, rng);
        CString base;
        base.Format(L"%s\\case%u", scratch.Path().GetString(), static_cast<unsigned>(seed));
        ASSERT_TRUE(CreateDirectoryW(base, nullptr));
        // A neighbour that must stay as it is.
        std::vector<CString> folders, files;
        maker.Fill(base, rng.Between(0, 6), folders, files);

        const int levels = rng.Between(1, 24);
        const int existing = rng.Between(0, levels);
        std::vector<CString> path{base};
        for (int i = 0; i < levels; ++i)
            path.push_back(path.back() + L"\\" + maker.EntryName().c_str());
        for (int i = 1; i <= existing; ++i)
            CreateDirectoryW(path[static_cast<size_t>(i)], nullptr);
        const bool fileInTheWay = existing < levels && rng.Chance(10);
        if (fileInTheWay) {
            HANDLE h = CreateFileW(path[static_cast<size_t>(existing + 1)], GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            CloseHandle(h);
        }
        // The spelling: separators of either kind, sometimes doubled or with "." between,
        // and an ending that names no level.
        CString spelled = base;
        if (rng.Chance(20))
            spelled.Replace(L'\\', L'/');
        for (int i = 1; i <= levels; ++i) {
            const wchar_t* separators[] = {L"\\", L"\\", L"\\", L"/", L"\\\\", L"\\.\\", L"/./"};
            CString full = path[static_cast<size_t>(i)];
            spelled += separators[rng.Below(7)] + full.Mid(full.ReverseFind(L'\\') + 1);
        }
        const wchar_t* endings[] = {L"", L"", L"\\", L"/", L"\\\\", L"\\.", L"/.", L"\\.\\"};
        spelled += endings[rng.Below(8)];
        const int depth = rng.Chance(10) ? rng.Between(4, 30) : rng.Between(0, 3);

        const int missing = levels - existing;
        const bool overLimit = missing > 0 && missing + depth > 20;
        const int expected = (missing == 0 || (!overLimit && !fileInTheWay)) ? 1 : 0;
        // The case's own folder in full, and the scratch folder's first level (the other
        // cases' folders): reading all of the scratch folder every time would make the
        // run quadratic.
        std::set<std::wstring> before = Contents(base);
        std::set<std::wstring> neighboursBefore = TopLevel(scratch.Path());
        const std::string replay = property::Replay("RecursiveCreateDirectory", seed) + ", spelled " + Narrow(spelled) +
                                   ", depth " + std::to_string(depth);

        // Counted while the box closer runs, so its own thread is in both counts.
        BoxCloser closer;
        long handlesBefore = CountProcessHandles();
        auto start = std::chrono::steady_clock::now();
        int result = IsInsideScratch(scratch, spelled) ? RecursiveCreateDirectory(spelled, depth) : -1;
        auto took = std::chrono::steady_clock::now() - start;
        long handlesAfter = CountProcessHandles();
        bool boxShown = closer.Stop();

        EXPECT_EQ(expected, result) << replay << " (" << missing << " missing levels)";
        EXPECT_EQ(overLimit, boxShown) << replay;
        EXPECT_LT(took, kCallBound) << replay;
        if (!boxShown) {
            EXPECT_EQ(handlesBefore, handlesAfter) << replay;
        }
        // Exactly the path's levels are new when it succeeds, nothing when it fails.
        std::set<std::wstring> after = Contents(base);
        std::set<std::wstring> expectedAfter = before;
        if (expected == 1)
            for (int i = 1; i <= levels; ++i)
                expectedAfter.insert(std::wstring(path[static_cast<size_t>(i)].Mid(base.GetLength() + 1)) + L"\\");
        EXPECT_EQ(expectedAfter, after) << replay;
        EXPECT_EQ(neighboursBefore, TopLevel(scratch.Path())) << replay;
        created += expected == 1 ? missing : 0;
        boxes += boxShown ? 1 : 0;
        failures += result == 0 ? 1 : 0;
        if (testing::Test::HasFailure())
            break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    std::printf("[property] RecursiveCreateDirectory: %d folders made, %d limit messages, %d answers 0, in %.1f s\n",
                created, boxes, failures, seconds);
}
