// SPDX-License-Identifier: MIT
// Tree deletion while another thread keeps putting a registry link to an outside key in
// the place of a subkey of the tree, and a real subkey back. The property: whatever the
// timing, nothing below the outside key is deleted or changed.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "NativeRegistry.h"
#include "RawRegistry.h"
#include "RegistrySandbox.h"
#include "RegistrySnapshot.h"

#include <atomic>
#include <string>
#include <thread>

namespace {

class RegistryRace : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, outside, L"kept", 7));
        ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, outside + L"\\Sub", L"deep", 8));
        ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, outside + L"\\Sub\\Deeper"));
        native::NativeKey key;
        ASSERT_EQ(ERROR_SUCCESS, native::Open(HKEY_CURRENT_USER, outside, key));
        outsideKernelName = native::KernelName(key.Get());
        ASSERT_FALSE(outsideKernelName.empty());
        outsideBefore = RegistrySnapshot::Of(HKEY_CURRENT_USER, outside);
    }

    // One step of the swapper: tree\Sub becomes a link to the outside key, or a real key
    // again. Works through a handle on the tree, so it never makes the tree itself anew.
    void SwapOnce(bool toLink)
    {
        native::NativeKey treeKey;
        if (native::Open(HKEY_CURRENT_USER, tree, treeKey, true) != ERROR_SUCCESS)
            return;
        native::NativeKey sub;
        if (native::OpenChildItself(treeKey.Get(), L"Sub", sub) == ERROR_SUCCESS)
            native::DeleteTreeItself(sub.Get());
        sub.Reset();
        native::NativeKey made;
        if (toLink) {
            native::CreateLinkChild(treeKey.Get(), L"Sub", outsideKernelName, made);
        } else if (native::CreateChild(treeKey.Get(), L"Sub", made) == ERROR_SUCCESS) {
            DWORD one = 1;
            native::SetValue(made.Get(), L"kept", REG_DWORD, &one, sizeof one);
            native::NativeKey deeper;
            native::CreateChild(made.Get(), L"Sub", deeper);
        }
    }

    RegistrySandbox sandbox;
    CString tree = sandbox.UserPath(L"Tree");
    CString outside = sandbox.UserPath(L"Outside");
    std::wstring outsideKernelName;
    RegistrySnapshot outsideBefore;
};

TEST_F(RegistryRace, ASubkeySwappedForALinkNeverLeadsTheDeletionOutside)
{
    constexpr int kAttempts = 200;
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        for (bool toLink = true; !stop; toLink = !toLink) {
            SwapOnce(toLink);
            ++swaps;
        }
    });
    int deleted = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        raw::SetDword(HKEY_CURRENT_USER, tree + L"\\Own", L"own", 1);
        raw::SetDword(HKEY_CURRENT_USER, tree + L"\\Own\\Deeper", L"deeper", 2);
        CString path = tree;
        if (TQRegDeleteTreeW(HKEY_CURRENT_USER, path) == 0)
            ++deleted;
        const RegistrySnapshot now = RegistrySnapshot::Of(HKEY_CURRENT_USER, outside);
        ASSERT_EQ(outsideBefore, now) << "attempt " << attempt << ": " << Difference(outsideBefore, now);
    }
    stop = true;
    swapper.join();
    // The race took place, and deletions succeeded meanwhile.
    EXPECT_GT(swaps.load(), kAttempts);
    EXPECT_GT(deleted, 0);
}

}  // namespace
