// SPDX-License-Identifier: MIT
// Many threads through the TQReg family at once, and a tree deletion racing a writer.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "ProcessHandles.h"
#include "RegistrySandbox.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

namespace {

wchar_t* W(const CString& text) { return const_cast<wchar_t*>(text.GetString()); }

constexpr int kThreads = 8;
// TQReg calls per thread. Every call asks the platform for the bitness and goes through
// the registry server; on the test machines the 80,000 calls took 6 to 30 s, depending on
// what else ran.
constexpr int kOperationsPerThread = 10000;
// Names are reused, so later writes overwrite earlier ones and each read checks the last.
constexpr int kNames = 40;
// Tree deletions against the writer (each takes some 50 ms here).
constexpr int kRacingDeletions = 100;

struct Tally
{
    std::atomic<int> operations{0};
    std::atomic<int> lost{0};
};

// Four calls per step: a number under a key of the thread's own, read back; a text under
// a name of the thread's own in the key that all threads share, read back.
void WorkSteps(const RegistrySandbox& sandbox, int thread, int steps, Tally& tally)
{
    CString own;
    own.Format(L"Own%d", thread);
    CString ownPath = sandbox.UserPath(own);
    CString shared = sandbox.UserPath(L"Shared");
    for (int step = 0; step < steps; ++step) {
        CString name;
        name.Format(L"T%d-%d", thread, step % kNames);
        CString text;
        text.Format(L"thread %d step %d", thread, step);
        unsigned long number = 0;
        CString back;
        bool ok = TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(ownPath), W(name), step) == 0;
        ok = TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(ownPath), W(name), &number) && ok &&
             number == static_cast<unsigned long>(step);
        ok = TQRegSetStringValueW(HKEY_CURRENT_USER, shared, name, text) == 0 && ok;
        ok = TQRegGetStringValueW(HKEY_CURRENT_USER, shared, name, back) && ok && back == text;
        tally.operations += 4;
        if (!ok)
            ++tally.lost;
    }
}

// Runs `steps` steps on each of the threads at once.
void RunThreads(const RegistrySandbox& sandbox, int steps, Tally& tally)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { WorkSteps(sandbox, t, steps, tally); });
    for (auto& t : threads)
        t.join();
}

// Handles once the threads' last ones are gone (a moment after they were joined).
long SettledHandleCount(long expected)
{
    for (int waited = 0; waited < 2000 && CountProcessHandles() != expected; waited += 100)
        ::Sleep(100);
    return CountProcessHandles();
}

TEST(RegistryStress, EightThreadsReadBackEveryValueOnSharedAndOwnKeys)
{
    RegistrySandbox sandbox;
    long handlesBefore = CountProcessHandles();
    Tally tally;
    auto start = std::chrono::steady_clock::now();
    RunThreads(sandbox, kOperationsPerThread / 4, tally);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ info ] %d TQReg operations on %d threads in %.1f s\n", tally.operations.load(),
                kThreads, seconds);
    EXPECT_EQ(kThreads * kOperationsPerThread, tally.operations.load());
    EXPECT_EQ(0, tally.lost.load());

    // The shared key holds exactly the names of every thread, with each one's last text.
    CStringArray names;
    ASSERT_TRUE(TQRegGetValuesW(HKEY_CURRENT_USER, W(sandbox.UserPath(L"Shared")), names));
    EXPECT_EQ(kThreads * kNames, names.GetSize());

    // The platform makes a few objects of its own (lock events) the first time threads
    // meet at a given lock, and keeps them: seen as one handle more, now and then, after
    // a run (in either run, in the 64-bit build). A leak in the family would grow with the
    // tens of thousands of operations; these stay a small constant however much runs.
    const long kPlatformLocks = 3;
    long handlesAfterFirstRun = SettledHandleCount(handlesBefore);
    EXPECT_LE(handlesAfterFirstRun, handlesBefore + kPlatformLocks);
    Tally again;
    RunThreads(sandbox, kOperationsPerThread / 40, again);
    EXPECT_EQ(0, again.lost.load());
    EXPECT_LE(SettledHandleCount(handlesAfterFirstRun), handlesBefore + kPlatformLocks);
}

// A tree deletion while another thread keeps adding keys below the tree. The deletion may
// answer 0 (all gone), 2 (the tree was already gone) or 5 (a subkey was added after the
// key's own loop had ended, so the key's final deletion was refused; what was listed
// before is gone). The writer's own calls may fail with 1018 when their key is deleted
// between its creation and the write. Once the writer stops, one more deletion leaves
// nothing behind.
TEST(RegistryStress, TreeDeletionRacingAWriterEndsWithADocumentedStatus)
{
    RegistrySandbox sandbox;
    CString tree = sandbox.UserPath(L"Tree");
    std::atomic<bool> stop{false};
    std::set<unsigned long> writerStatuses;
    std::thread writer([&] {
        for (int i = 0; !stop.load(); ++i) {
            CString path;
            path.Format(L"%s\\K%d\\L%d", tree.GetString(), i % 7, i % 3);
            writerStatuses.insert(TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(path), W(CString(L"v")), i));
            // A writer faster than the deletion would keep one deletion going for as long
            // as it writes (each new subkey is deleted when the enumeration meets it).
            if (i % 4 == 3)
                ::Sleep(1);
        }
    });
    // The race begins once the writer has made the tree.
    for (int waited = 0; waited < 10000 && !TQRegKeyExistW(HKEY_CURRENT_USER, W(tree)); waited += 10)
        ::Sleep(10);
    std::multiset<unsigned long> deleteStatuses;
    for (int i = 0; i < kRacingDeletions; ++i) {
        deleteStatuses.insert(TQRegDeleteTreeW(HKEY_CURRENT_USER, tree));
        ::Sleep(i % 3);   // let the writer in between, now and then
    }
    stop = true;
    writer.join();

    for (unsigned long status : deleteStatuses)
        EXPECT_TRUE(status == 0 || status == 2 || status == 5) << status;
    for (unsigned long status : writerStatuses)
        EXPECT_TRUE(status == 0 || status == 1018) << status;
    std::printf("[ info ] %d deletions racing a writer: %zu gave 0, %zu gave 2, %zu gave 5\n", kRacingDeletions,
                deleteStatuses.count(0), deleteStatuses.count(2), deleteStatuses.count(5));
    // Some deletions met a tree: the race took place.
    EXPECT_GT(deleteStatuses.count(0) + deleteStatuses.count(5), 0u);
    // What the writer made after the last deletion goes with one more.
    unsigned long last = TQRegDeleteTreeW(HKEY_CURRENT_USER, tree);
    EXPECT_TRUE(last == 0 || last == 2) << last;
    EXPECT_FALSE(TQRegKeyExistW(HKEY_CURRENT_USER, W(tree)));
    EXPECT_EQ(2u, TQRegDeleteTreeW(HKEY_CURRENT_USER, tree));
}

}  // namespace
