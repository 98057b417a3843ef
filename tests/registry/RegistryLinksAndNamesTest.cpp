// SPDX-License-Identifier: MIT
// Tree deletion and value clearing never reach beyond what was named: registry links are
// removed as links and never entered (also while another thread swaps them in), and names
// that hold NUL characters (which the native key API makes) are handled by their full
// length, never cut at the NUL into the name of another key or value.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "NativeRegistry.h"
#include "RawRegistry.h"
#include "RegistrySandbox.h"
#include "RegistrySnapshot.h"

#include <atomic>
#include <string>
#include <thread>

using raw::W;

namespace {

class RegistryLinks : public testing::Test
{
protected:
    void SetUp() override
    {
        // Outside: a key elsewhere in the sandbox with subkeys and values.
        ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, outside, L"kept", 7));
        ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, outside + L"\\Sub", L"deep", 8));
        ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, outside + L"\\Sub\\Deeper"));
        ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, tree + L"\\Own", L"own", 1));
        outsideBefore = RegistrySnapshot::Of(HKEY_CURRENT_USER, outside);
        ASSERT_EQ(5u, outsideBefore.entries.size());   // three keys and two values
    }

    // Makes tree\<sub> a link to `target` (an existing key).
    void Link(const CString& sub, const CString& target)
    {
        native::NativeKey targetKey;
        ASSERT_EQ(ERROR_SUCCESS, native::Open(HKEY_CURRENT_USER, target, targetKey));
        ASSERT_EQ(ERROR_SUCCESS, native::CreateLink(HKEY_CURRENT_USER, sub, native::KernelName(targetKey.Get()).c_str()));
        // The link works: its target's value shows through it.
        if (target == outside) {
            ASSERT_EQ(7u, raw::Query(HKEY_CURRENT_USER, sub, L"kept").AsDword());
        }
    }

    bool LinkItselfExists(const CString& path)
    {
        native::NativeKey key;
        return native::Open(HKEY_CURRENT_USER, path, key, true) == ERROR_SUCCESS;
    }

    RegistrySandbox sandbox;
    CString tree = sandbox.UserPath(L"Tree");
    CString outside = sandbox.UserPath(L"Outside");
    RegistrySnapshot outsideBefore;
};

}  // namespace

TEST_F(RegistryLinks, ALinkInsideTheTreeGoesAsALinkAndItsTargetStays)
{
    Link(tree + L"\\Link", outside);
    CString path = tree;
    unsigned long status = TQRegDeleteTreeW(HKEY_CURRENT_USER, path);

    EXPECT_EQ(outsideBefore, RegistrySnapshot::Of(HKEY_CURRENT_USER, outside))
        << Difference(outsideBefore, RegistrySnapshot::Of(HKEY_CURRENT_USER, outside));
    // Wine deletes a link through a handle on the link itself, so all of the tree goes.
    EXPECT_EQ(0u, status);
    EXPECT_FALSE(LinkItselfExists(tree + L"\\Link"));
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, tree));
}

TEST_F(RegistryLinks, ALinkNamedAsTheTreeGoesAloneAndItsTargetStays)
{
    Link(tree + L"\\Link", outside);
    CString path = tree + L"\\Link";
    unsigned long status = TQRegDeleteTreeW(HKEY_CURRENT_USER, path);

    EXPECT_EQ(outsideBefore, RegistrySnapshot::Of(HKEY_CURRENT_USER, outside))
        << Difference(outsideBefore, RegistrySnapshot::Of(HKEY_CURRENT_USER, outside));
    EXPECT_EQ(0u, status);
    EXPECT_FALSE(LinkItselfExists(path));
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, tree + L"\\Own"));
}

TEST_F(RegistryLinks, ALinkBackToAnAncestorDoesNotMakeTheWalkLoop)
{
    ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, tree + L"\\A\\B"));
    Link(tree + L"\\A\\B\\Loop", tree);
    Link(tree + L"\\SelfLoop", tree);
    CString path = tree;
    EXPECT_EQ(0u, TQRegDeleteTreeW(HKEY_CURRENT_USER, path));
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, tree));
    EXPECT_EQ(outsideBefore, RegistrySnapshot::Of(HKEY_CURRENT_USER, outside));
}

TEST_F(RegistryLinks, ADanglingLinkIsDeletedWithTheTree)
{
    ASSERT_EQ(ERROR_SUCCESS, native::CreateLink(HKEY_CURRENT_USER, tree + L"\\Dangling",
                                                L"\\Registry\\User\\NoSuchUser\\NoSuchKey"));
    CString path = tree;
    EXPECT_EQ(0u, TQRegDeleteTreeW(HKEY_CURRENT_USER, path));
    EXPECT_FALSE(LinkItselfExists(tree + L"\\Dangling"));
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, tree));
}

// Another thread keeps putting a link to the outside key in the place of a subkey of the
// tree, and a real subkey back, while the tree is deleted again and again: whatever the
// timing, nothing below the outside key is deleted or changed.
TEST_F(RegistryLinks, ASubkeySwappedForALinkDuringDeletionNeverLeadsItOutside)
{
    native::NativeKey outsideKey;
    ASSERT_EQ(ERROR_SUCCESS, native::Open(HKEY_CURRENT_USER, outside, outsideKey));
    const std::wstring outsideName = native::KernelName(outsideKey.Get());
    ASSERT_FALSE(outsideName.empty());
    // Works through a handle on the tree, so it never makes the tree itself anew.
    const auto swapOnce = [&](bool toLink) {
        native::NativeKey treeKey;
        if (native::Open(HKEY_CURRENT_USER, tree, treeKey, true) != ERROR_SUCCESS)
            return;
        native::NativeKey sub;
        if (native::OpenChildItself(treeKey.Get(), L"Sub", sub) == ERROR_SUCCESS)
            native::DeleteTreeItself(sub.Get());
        sub.Reset();
        native::NativeKey made;
        if (toLink) {
            native::CreateLinkChild(treeKey.Get(), L"Sub", outsideName, made);
        } else if (native::CreateChild(treeKey.Get(), L"Sub", made) == ERROR_SUCCESS) {
            DWORD one = 1;
            native::SetValue(made.Get(), L"kept", REG_DWORD, &one, sizeof one);
            native::NativeKey deeper;
            native::CreateChild(made.Get(), L"Sub", deeper);
        }
    };
    constexpr int kAttempts = 200;
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        for (bool toLink = true; !stop; toLink = !toLink) {
            swapOnce(toLink);
            ++swaps;
        }
    });
    int deleted = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        raw::SetDword(HKEY_CURRENT_USER, tree + L"\\Own\\Deeper", L"deeper", 2);
        CString path = tree;
        if (TQRegDeleteTreeW(HKEY_CURRENT_USER, path) == 0)
            ++deleted;
        const RegistrySnapshot now = RegistrySnapshot::Of(HKEY_CURRENT_USER, outside);
        if (now != outsideBefore) {
            ADD_FAILURE() << "attempt " << attempt << ": " << Difference(outsideBefore, now);
            break;
        }
    }
    stop = true;
    swapper.join();
    // The race took place, and deletions succeeded meanwhile.
    EXPECT_GT(swaps.load(), kAttempts);
    EXPECT_GT(deleted, 0);
}

// ---------------------------------------------------------------------------------------
// Names holding NUL characters

namespace {

class RegistryNulNames : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(ERROR_SUCCESS, native::Create(HKEY_CURRENT_USER, key, open)); }

    void AddKey(const std::wstring& name)
    {
        native::NativeKey child;
        ASSERT_EQ(ERROR_SUCCESS, native::CreateChild(open.Get(), name, child));
        ASSERT_EQ(ERROR_SUCCESS, native::SetValue(child.Get(), L"v", REG_DWORD, &kData, sizeof kData));
    }
    void AddValue(const std::wstring& name)
    {
        ASSERT_EQ(ERROR_SUCCESS, native::SetValue(open.Get(), name, REG_DWORD, &kData, sizeof kData));
    }
    std::vector<std::wstring> ValueNames()
    {
        std::vector<std::wstring> names;
        for (const auto& value : native::Values(open.Get()))
            names.push_back(value.name);
        return names;
    }

    static constexpr DWORD kData = 42;
    RegistrySandbox sandbox;
    CString key = sandbox.UserPath(L"Named");
    native::NativeKey open;
};

const std::wstring kLeading(L"\0hidden", 7);
const std::wstring kInner(L"in\0ner", 6);
const std::wstring kTrailing(L"trail\0", 6);

}  // namespace

TEST_F(RegistryNulNames, TreeDeletionRemovesKeysWhoseNamesHoldNulsWithoutLooping)
{
    AddKey(kLeading);
    AddKey(kInner);
    AddKey(kTrailing);
    AddKey(L"in");      // what the inner name is cut to
    AddKey(L"trail");   // what the trailing name is cut to
    ASSERT_EQ(5u, native::SubKeyNames(open.Get()).size());
    open.Reset();
    CString path = key;
    EXPECT_EQ(0u, TQRegDeleteTreeW(HKEY_CURRENT_USER, path));
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, key));
}

TEST_F(RegistryNulNames, ClearingKeepsTheDefaultValueItWasToldToKeep)
{
    AddValue(L"");
    AddValue(L"plain");
    AddValue(kLeading);
    AddValue(kInner);
    AddValue(L"in");
    ASSERT_EQ(5u, ValueNames().size());

    EXPECT_TRUE(TQRegClearValuesW(HKEY_CURRENT_USER, W(key), false));
    EXPECT_EQ(std::vector<std::wstring>{L""}, ValueNames()) << "only the default value stays";

    AddValue(kLeading);
    EXPECT_TRUE(TQRegClearValuesW(HKEY_CURRENT_USER, W(key), true));
    EXPECT_TRUE(ValueNames().empty());
}

TEST_F(RegistryNulNames, ANameHoldingANulIsNeitherTheDefaultNorItsCutName)
{
    AddValue(kLeading);
    AddValue(kInner);
    EXPECT_FALSE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L""))) << "no default value is set";
    EXPECT_FALSE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L"in")));
    AddValue(L"in");
    EXPECT_TRUE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L"in")));
}
