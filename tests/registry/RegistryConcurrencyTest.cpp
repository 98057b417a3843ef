// SPDX-License-Identifier: MIT
// Several threads work through the TQReg family at once, on keys of their own and on one
// shared key: nothing written is lost and no key handle stays open afterwards.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "ProcessHandles.h"
#include "RawRegistry.h"
#include "RegistrySandbox.h"

#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

using raw::W;

TEST(ProcessHandleCounter, SeesAHandleOpenedOnPurpose)
{
    long before = CountProcessHandles();
    ASSERT_GT(before, 0);
    HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, event);
    long during = CountProcessHandles();
    ::CloseHandle(event);
    long after = CountProcessHandles();
    EXPECT_EQ(before + 1, during);
    EXPECT_EQ(before, after);

    // A registry key is a handle of the process too.
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key));
    EXPECT_EQ(before + 1, CountProcessHandles());
    ::RegCloseKey(key);
    EXPECT_EQ(before, CountProcessHandles());
}

namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 40;

// One thread's work: values of its own, names of its own in the shared key, a small tree
// that it builds and deletes, and calls that fail (missing keys and values).
void Work(const RegistrySandbox& sandbox, int thread, std::atomic<int>& failures)
{
    CString own;
    own.Format(L"Thread%d", thread);
    CString ownPath = sandbox.UserPath(own);
    CString shared = sandbox.UserPath(L"Shared");
    for (int round = 0; round < kRounds; ++round) {
        CString name;
        name.Format(L"T%d-R%d", thread, round);
        CString text;
        text.Format(L"text %d %d", thread, round);
        bool ok = TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(ownPath), W(name), round) == 0 &&
                  TQRegSetStringValueW(HKEY_CURRENT_USER, shared, name, text) == 0;
        unsigned long number = 0;
        CString readBack;
        ok = ok && TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(ownPath), W(name), &number) &&
             number == static_cast<unsigned long>(round) &&
             TQRegGetStringValueW(HKEY_CURRENT_USER, shared, name, readBack) && readBack == text &&
             TQRegValueExistW(HKEY_CURRENT_USER, W(shared), W(name)) &&
             TQRegKeyExistW(HKEY_CURRENT_USER, W(ownPath));

        CString tree = ownPath + L"\\Tree";
        BYTE bytes[2] = {static_cast<BYTE>(thread), static_cast<BYTE>(round)};
        ok = ok && TQRegSetBinValueW(HKEY_CURRENT_USER, W(tree + L"\\A\\B"), W(L"b"), bytes, 2) == 0 &&
             TQRegSetBinValueW(HKEY_CURRENT_USER, W(tree + L"\\C"), W(L"c"), bytes, 2) == 0;
        CStringArray names;
        ok = ok && TQRegGetSubKeysW(HKEY_CURRENT_USER, W(tree), names) && names.GetSize() == 2 &&
             TQRegGetValuesW(HKEY_CURRENT_USER, W(ownPath), names) && names.GetSize() == round + 1 &&
             TQRegGetKeyValueCountW(HKEY_CURRENT_USER, W(ownPath)) &&
             TQRegDeleteTreeW(HKEY_CURRENT_USER, tree) == 0 &&
             TQRegClearValuesW(HKEY_CURRENT_USER, W(tree + L"\\Gone"), true) == false;

        // Failures on the way must close what they opened as well.
        CString missing = ownPath + L"\\Missing";
        CString nothing;
        unsigned long size = sizeof(bytes);
        ok = ok && !TQRegGetStringValueW(HKEY_CURRENT_USER, shared, L"missing", nothing) &&
             !TQRegGetBinValueW(HKEY_CURRENT_USER, W(missing), W(L"b"), bytes, &size) &&
             TQRegDeleteValueW(HKEY_CURRENT_USER, ownPath, L"missing") == ERROR_FILE_NOT_FOUND &&
             TQRegDeleteTreeW(HKEY_CURRENT_USER, missing) == ERROR_FILE_NOT_FOUND;
        if (!ok)
            ++failures;
    }
}

void RunThreads(const RegistrySandbox& sandbox, std::atomic<int>& failures)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(Work, std::cref(sandbox), t, std::ref(failures));
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace

TEST(RegistryConcurrency, ThreadsLoseNoValuesAndLeakNoHandles)
{
    RegistrySandbox sandbox;
    // One pass first, so what the platform opens once per process (the predefined roots)
    // is open before counting.
    {
        RegistrySandbox warmUp;
        std::atomic<int> warmUpFailures{0};
        RunThreads(warmUp, warmUpFailures);
    }
    long before = CountProcessHandles();
    ASSERT_GT(before, 0);

    std::atomic<int> failures{0};
    RunThreads(sandbox, failures);
    long after = CountProcessHandles();

    std::cout << "[ handles  ] before " << before << ", after " << after << std::endl;
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(before, after);

    std::vector<CString> shared = raw::ValueNames(HKEY_CURRENT_USER, sandbox.UserPath(L"Shared"));
    EXPECT_EQ(static_cast<size_t>(kThreads * kRounds), shared.size());
    for (int t = 0; t < kThreads; ++t) {
        CString own;
        own.Format(L"Thread%d", t);
        for (int round = 0; round < kRounds; ++round) {
            CString name;
            name.Format(L"T%d-R%d", t, round);
            raw::Value value = raw::Query(HKEY_CURRENT_USER, sandbox.UserPath(own), name);
            EXPECT_EQ(static_cast<DWORD>(round), value.AsDword()) << raw::Narrow(name);
            CString text;
            text.Format(L"text %d %d", t, round);
            raw::Value sharedText = raw::Query(HKEY_CURRENT_USER, sandbox.UserPath(L"Shared"), name);
            EXPECT_EQ(std::wstring(text.GetString()) + L'\0', sharedText.AsText());
        }
        EXPECT_TRUE(raw::SubKeys(HKEY_CURRENT_USER, sandbox.UserPath(own)).empty());
    }
}
