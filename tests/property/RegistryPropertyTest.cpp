// SPDX-License-Identifier: MIT
// Properties of the destructive registry calls over generated trees (RegistryTreeMaker.h):
// whatever the tree holds, nothing outside what was named changes, a success means the
// named thing is gone, the call returns within a bound, and no handle is left open.
#include "PropertyRun.h"
#include "ProcessHandles.h"
#include "RegistrySandbox.h"
#include "RegistrySnapshot.h"
#include "RegistryTreeMaker.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

// Cases per property when TQ_PROPERTY_CASES is not set.
constexpr int kCasesPerRun = 200;
// A single call that takes this long fails the case.
constexpr auto kCallBound = std::chrono::seconds(10);

// Case seeds that once failed, replayed first in every run (none so far).
const std::vector<std::uint32_t> kDeleteTreeRegressions = {};
const std::vector<std::uint32_t> kClearValuesRegressions = {};

// An entry belongs to the named key when "|" (a value) or "\" (a subkey) follows the name; the
// extra character keeps "\Tree2" from counting as inside "\Tree".
bool Inside(const std::wstring& entry, const std::wstring& named)
{
    return entry.compare(0, named.size() + 1, named + L"|") == 0 ||
           entry.compare(0, named.size() + 1, named + L"\\") == 0;
}

// Drops everything under `named`, so comparing two results checks only the rest of the sandbox.
RegistrySnapshot Without(const RegistrySnapshot& all, const std::wstring& named)
{
    RegistrySnapshot rest;
    for (const auto& entry : all.entries)
        if (!Inside(entry.first, named))
            rest.entries.insert(entry);
    return rest;
}

// The sandbox with two generated trees: "Outside" and "Tree", linked into each other.
struct Fixture
{
    RegistrySandbox sandbox;
    native::NativeKey tree;
    MadeTree treeMade;
    MadeTree outsideMade;

    // Outside is filled before Tree, and the link targets are gathered from both, so links cross
    // between the trees in either direction.
    explicit Fixture(property::Rng& rng)
    {
        RegistryTreeMaker maker(rng);
        native::NativeKey outside;
        native::Create(HKEY_CURRENT_USER, sandbox.UserPath(L"Outside"), outside);
        native::Create(HKEY_CURRENT_USER, sandbox.UserPath(L"Tree"), tree);
        outsideMade = maker.Fill(outside.Get(), rng.Between(0, 25));
        treeMade = maker.Fill(tree.Get(), rng.Between(0, 40));
        std::vector<std::wstring> targets = treeMade.kernelNames;
        targets.insert(targets.end(), outsideMade.kernelNames.begin(), outsideMade.kernelNames.end());
        // Two rounds, so that some links point to links (chains).
        for (int round = 0; round < 2; ++round) {
            maker.AddLinks(treeMade, targets, rng.Below(4));
            maker.AddLinks(outsideMade, targets, rng.Below(2));
            // Targets are gathered again from both trees after each round.
            targets = treeMade.kernelNames;
            targets.insert(targets.end(), outsideMade.kernelNames.begin(), outsideMade.kernelNames.end());
        }
    }

    // "Software\<sandbox>\Tree" in a random spelling: letter case changed at random.
    CString TreePath(property::Rng& rng) const
    {
        // Each character has its case flipped with a 30% chance, so the call under test must find
        // the key whatever the case of its name.
        CString path = sandbox.UserPath(L"Tree");
        for (int i = 0; i < path.GetLength(); ++i)
            if (rng.Chance(30))
                path.SetAt(i, iswupper(path[i]) ? towlower(path[i]) : towupper(path[i]));
        return path;
    }
};

// Regression seeds come first, then plan.cases seeds counting up from firstSeed; for example, seed
// 100 with 3 cases gives 100, 101, 102.
std::vector<std::uint32_t> SeedsOf(const property::RunPlan& plan, const std::vector<std::uint32_t>& regressions)
{
    std::vector<std::uint32_t> seeds = regressions;
    for (int i = 0; i < plan.cases; ++i)
        seeds.push_back(plan.firstSeed + static_cast<std::uint32_t>(i));
    return seeds;
}

bool TreeItselfExists(const Fixture& fixture)
{
    native::NativeKey key;
    // Checks only the Tree key itself, not its contents.
    return native::Open(HKEY_CURRENT_USER, fixture.sandbox.UserPath(L"Tree"), key, true) == ERROR_SUCCESS;
}

}  // namespace

TEST(RegistryProperty, DeleteTreeRemovesWhatWasNamedAndNothingElse)
{
    const property::RunPlan plan = property::PlanFor("TQRegDeleteTreeW", kCasesPerRun);
    std::map<unsigned long, int> statuses;
    int keys = 0, links = 0;
    const auto runStart = std::chrono::steady_clock::now();
    for (std::uint32_t seed : SeedsOf(plan, kDeleteTreeRegressions)) {
        property::Rng rng(seed);
        Fixture fixture(rng);
        fixture.tree.Reset();
        keys += fixture.treeMade.keys;
        links += fixture.treeMade.links;
        const std::wstring named = L"\\Tree";
        const CString root = fixture.sandbox.UserPath();
        // Tree is cut from both snapshots, so only a change outside it fails the comparison.
        RegistrySnapshot before = Without(RegistrySnapshot::Of(HKEY_CURRENT_USER, root), named);
        CString path = fixture.TreePath(rng);

        // Handles are counted right around the call, so the snapshots' own handles do not enter
        // the count.
        long handlesBefore = CountProcessHandles();
        auto start = std::chrono::steady_clock::now();
        unsigned long status = TQRegDeleteTreeW(HKEY_CURRENT_USER, path);
        auto took = std::chrono::steady_clock::now() - start;
        long handlesAfter = CountProcessHandles();
        // Counts each status, for the summary printed after the run.
        ++statuses[status];

        RegistrySnapshot after = Without(RegistrySnapshot::Of(HKEY_CURRENT_USER, root), named);
        const std::string replay = property::Replay("TQRegDeleteTreeW", seed);
        EXPECT_EQ(before, after) << replay << ", status " << status << ":" << Difference(before, after);
        EXPECT_LT(took, kCallBound) << replay;
        EXPECT_EQ(handlesBefore, handlesAfter) << replay;
        // The status decides which way the existence check goes: gone after a success, still there
        // after any failure.
        if (status == ERROR_SUCCESS)
            EXPECT_FALSE(TreeItselfExists(fixture)) << replay << ": success, yet the tree is there";
        else
            EXPECT_TRUE(TreeItselfExists(fixture)) << replay << ": status " << status << ", yet the tree is gone";
        // Stops at the first failing case, so the replay seed reported belongs to it.
        if (testing::Test::HasFailure())
            break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    std::printf("[property] TQRegDeleteTreeW: %d keys, %d links in %.1f s; statuses:", keys, links, seconds);
    for (const auto& [status, count] : statuses)
        std::printf(" %lu x%d", status, count);
    std::printf("\n");
}

TEST(RegistryProperty, ClearValuesRemovesOnlyTheNamedKeysValues)
{
    const property::RunPlan plan = property::PlanFor("TQRegClearValuesW", kCasesPerRun);
    int values = 0;
    const auto runStart = std::chrono::steady_clock::now();
    for (std::uint32_t seed : SeedsOf(plan, kClearValuesRegressions)) {
        property::Rng rng(seed);
        Fixture fixture(rng);
        values += static_cast<int>(fixture.treeMade.valueNames.size());
        const CString root = fixture.sandbox.UserPath();
        // The tree key's own values are what is named; its subkeys are not.
        const std::wstring ownValues = L"\\Tree|";
        RegistrySnapshot all = RegistrySnapshot::Of(HKEY_CURRENT_USER, root);
        RegistrySnapshot before;
        std::vector<unsigned char> defaultBefore;
        for (const auto& entry : all.entries) {
            // Tree's own values are kept apart from the compared part, except the one entry
            // "\Tree|\x1", which is compared with the rest. The default value's bytes are kept so
            // the call can be checked to leave them alone.
            bool own = entry.first.compare(0, ownValues.size(), ownValues) == 0 && entry.first != L"\\Tree|\x1";
            if (!own)
                before.entries.insert(entry);
            else if (entry.first == ownValues)
                defaultBefore = entry.second;
        }
        const bool withDefault = rng.Chance(50);
        const std::string replay = property::Replay("TQRegClearValuesW", seed);

        // Existence tests on the way: a name is found exactly when a value of that full
        // length is there (names with NULs cannot be asked for; their cut names can).
        CString path = fixture.TreePath(rng);
        for (const std::wstring& name : fixture.treeMade.valueNames) {
            // When the name has no NUL, find returns npos and substr keeps the whole name.
            std::wstring asked = name.substr(0, name.find(L'\0'));
            bool present = false;
            // What the name lookup should say is taken from enumerating the key's values directly.
            for (const auto& value : native::Values(fixture.tree.Get()))
                present = present || value.name == asked;
            EXPECT_EQ(present, TQRegValueExistW(HKEY_CURRENT_USER, const_cast<wchar_t*>(path.GetString()),
                                                const_cast<wchar_t*>(asked.c_str())))
                << replay << ": asked for a name of " << asked.size() << " characters";
        }

        long handlesBefore = CountProcessHandles();
        auto start = std::chrono::steady_clock::now();
        bool cleared = TQRegClearValuesW(HKEY_CURRENT_USER, const_cast<wchar_t*>(path.GetString()), withDefault);
        auto took = std::chrono::steady_clock::now() - start;
        long handlesAfter = CountProcessHandles();

        RegistrySnapshot afterAll = RegistrySnapshot::Of(HKEY_CURRENT_USER, root);
        RegistrySnapshot after;
        std::vector<std::wstring> left;
        for (const auto& entry : afterAll.entries) {
            bool own = entry.first.compare(0, ownValues.size(), ownValues) == 0 && entry.first != L"\\Tree|\x1";
            if (!own)
                after.entries.insert(entry);
            else
                left.push_back(entry.first.substr(ownValues.size()));
        }
        EXPECT_TRUE(cleared) << replay;
        EXPECT_EQ(before, after) << replay << ":" << Difference(before, after);
        EXPECT_LT(took, kCallBound) << replay;
        EXPECT_EQ(handlesBefore, handlesAfter) << replay;
        // With withDefault set, or when Tree had no default value, nothing of its own may stay.
        // Otherwise the default value alone stays, with the same bytes.
        if (withDefault || !fixture.treeMade.rootHasDefault) {
            EXPECT_TRUE(left.empty()) << replay << ": " << left.size() << " values left";
        } else {
            EXPECT_EQ(std::vector<std::wstring>{L""}, left) << replay << ": the default value alone must stay";
            EXPECT_EQ(defaultBefore, afterAll.entries[ownValues]) << replay << ": the default value changed";
        }
        // Stops at the first failing case, as in the test above.
        if (testing::Test::HasFailure())
            break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    std::printf("[property] TQRegClearValuesW: %d values on named keys in %.1f s\n", values, seconds);
}
