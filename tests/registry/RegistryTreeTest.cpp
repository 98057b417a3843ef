// SPDX-License-Identifier: MIT
// Listings, value clearing and tree deletion of the TQReg family against the real
// registry, in sandbox keys under HKCU\Software.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "RawRegistry.h"
#include "RegistrySandbox.h"

#include <algorithm>
#include <string>
#include <vector>

using raw::W;

namespace {

std::vector<CString> ToVector(const CStringArray& names)
{
    std::vector<CString> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i]);
    return out;
}

std::vector<CString> Sorted(std::vector<CString> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

class RegistryTree : public testing::Test
{
protected:
    RegistrySandbox sandbox;
    CString key = sandbox.UserPath(L"Tree");

    void MakeKey(const wchar_t* sub)
    {
        ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, key + L"\\" + sub));
    }
    void SetDword(const wchar_t* sub, const wchar_t* name, DWORD value)
    {
        CString path = *sub ? key + L"\\" + sub : key;
        ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, path, name, value));
    }
    bool Exists(const wchar_t* sub) const
    {
        return raw::KeyExists(HKEY_CURRENT_USER, *sub ? key + L"\\" + sub : key);
    }
};

}  // namespace

TEST_F(RegistryTree, ListsSubkeysAndValueNames)
{
    MakeKey(L"Alpha");
    MakeKey(L"beta");
    MakeKey(L"Alpha\\Nested");  // not listed: only direct subkeys are
    SetDword(L"", L"", 1);      // the default value
    SetDword(L"", L"One", 1);
    SetDword(L"", L"Two", 2);

    CStringArray names;
    names.Add(L"left over");
    EXPECT_TRUE(TQRegGetSubKeysW(HKEY_CURRENT_USER, W(key), names));
    EXPECT_EQ(raw::SubKeys(HKEY_CURRENT_USER, key), ToVector(names));
    EXPECT_EQ((std::vector<CString>{L"Alpha", L"beta"}), Sorted(ToVector(names)));

    names.Add(L"left over");
    EXPECT_TRUE(TQRegGetValuesW(HKEY_CURRENT_USER, W(key), names));
    EXPECT_EQ((std::vector<CString>{L"", L"One", L"Two"}), Sorted(ToVector(names)));

    // A key with only subkeys: true and nothing listed.
    names.Add(L"left over");
    MakeKey(L"OnlyKeys\\Child");
    EXPECT_TRUE(TQRegGetValuesW(HKEY_CURRENT_USER, W(key + L"\\OnlyKeys"), names));
    EXPECT_EQ(0, names.GetSize());

    // A missing key: false and an emptied array.
    for (bool subKeys : {true, false}) {
        names.Add(L"left over");
        CString missing = key + L"\\Missing";
        bool listed = subKeys ? TQRegGetSubKeysW(HKEY_CURRENT_USER, W(missing), names)
                              : TQRegGetValuesW(HKEY_CURRENT_USER, W(missing), names);
        EXPECT_FALSE(listed);
        EXPECT_EQ(0, names.GetSize());
    }
}

TEST_F(RegistryTree, ValueNameOf1024CharactersEndsTheListing)
{
    // The platform's own order decides what comes "after" the long name; this test reads
    // that order with a large buffer and expects the listing to stop at the long name.
    std::wstring longName(1024, L'm');
    SetDword(L"", L"a", 1);
    SetDword(L"", longName.c_str(), 2);
    SetDword(L"", L"zz", 3);
    std::vector<CString> all = raw::ValueNames(HKEY_CURRENT_USER, key);
    ASSERT_EQ(3u, all.size());
    auto longAt = std::find(all.begin(), all.end(), CString(longName.c_str()));
    ASSERT_NE(all.end(), longAt);
    std::vector<CString> before(all.begin(), longAt);
    std::vector<CString> fromLong(longAt, all.end());

    CStringArray names;
    EXPECT_TRUE(TQRegGetValuesW(HKEY_CURRENT_USER, W(key), names));
    EXPECT_EQ(before, ToVector(names));
    for (const CString& name : fromLong)
        EXPECT_FALSE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(name))) << raw::Narrow(name);

    // Clearing deletes what was listed and leaves the long name and what follows it.
    EXPECT_TRUE(TQRegClearValuesW(HKEY_CURRENT_USER, W(key), true));
    EXPECT_EQ(fromLong, raw::ValueNames(HKEY_CURRENT_USER, key));

    // A 1023-character name still fits the buffer.
    std::wstring fits(1023, L'f');
    SetDword(L"Fits", fits.c_str(), 1);
    EXPECT_TRUE(TQRegGetValuesW(HKEY_CURRENT_USER, W(key + L"\\Fits"), names));
    EXPECT_EQ((std::vector<CString>{fits.c_str()}), ToVector(names));
}

TEST_F(RegistryTree, ValueExistenceMatchesCaseExactly)
{
    SetDword(L"", L"MixedCase", 1);
    EXPECT_TRUE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L"MixedCase")));
    EXPECT_FALSE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L"mixedcase")));
    EXPECT_FALSE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L"MIXEDCASE")));
    EXPECT_FALSE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L"")));  // default not set
    SetDword(L"", L"", 1);
    EXPECT_TRUE(TQRegValueExistW(HKEY_CURRENT_USER, W(key), W(L"")));
    EXPECT_FALSE(TQRegValueExistW(HKEY_CURRENT_USER, W(key + L"\\Missing"), W(L"MixedCase")));
}

TEST_F(RegistryTree, ValueCountSeesValuesNotSubkeys)
{
    MakeKey(L"OnlyKeys\\Child");
    SetDword(L"OnlyKeys\\Child", L"deep", 1);
    EXPECT_FALSE(TQRegGetKeyValueCountW(HKEY_CURRENT_USER, W(key + L"\\OnlyKeys")));
    SetDword(L"OnlyDefault", L"", 1);
    EXPECT_TRUE(TQRegGetKeyValueCountW(HKEY_CURRENT_USER, W(key + L"\\OnlyDefault")));
    EXPECT_FALSE(TQRegGetKeyValueCountW(HKEY_CURRENT_USER, W(key + L"\\Missing")));
}

TEST_F(RegistryTree, ClearingValuesKeepsSubkeysAndOptionallyTheDefault)
{
    for (bool withDefault : {false, true}) {
        SCOPED_TRACE(withDefault ? "with default" : "without default");
        SetDword(L"", L"", 1);
        SetDword(L"", L"One", 1);
        SetDword(L"", L"Two", 2);
        SetDword(L"Sub", L"SubValue", 3);

        EXPECT_TRUE(TQRegClearValuesW(HKEY_CURRENT_USER, W(key), withDefault));
        std::vector<CString> left = raw::ValueNames(HKEY_CURRENT_USER, key);
        EXPECT_EQ(withDefault ? std::vector<CString>{} : std::vector<CString>{L""}, left);
        EXPECT_TRUE(raw::Query(HKEY_CURRENT_USER, key + L"\\Sub", L"SubValue").found);
    }
    EXPECT_FALSE(TQRegClearValuesW(HKEY_CURRENT_USER, W(key + L"\\Missing"), true));
}

TEST_F(RegistryTree, DeletesNestedTreeDepthFirst)
{
    for (const wchar_t* sub : {L"A\\A1", L"A\\A2\\A21", L"B\\B1", L"C\\C1\\C11\\C111"})
        MakeKey(sub);
    SetDword(L"", L"top", 1);
    SetDword(L"B\\B1", L"deep", 2);

    CString path = key;
    EXPECT_EQ(0u, TQRegDeleteTreeW(HKEY_CURRENT_USER, path));
    EXPECT_EQ(key, path);  // the caller's path is read, not changed
    EXPECT_FALSE(Exists(L""));
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, sandbox.UserPath()));
    EXPECT_EQ(2u, TQRegDeleteTreeW(HKEY_CURRENT_USER, path));

    // A key without subkeys goes with its values.
    SetDword(L"", L"only", 1);
    EXPECT_EQ(0u, TQRegDeleteTreeW(HKEY_CURRENT_USER, path));
    EXPECT_FALSE(Exists(L""));
}

TEST_F(RegistryTree, DeletesBelowAKeyTheCallerOpened)
{
    MakeKey(L"Inner\\Leaf");
    HKEY opened = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &opened));
    CString inner = L"Inner";
    EXPECT_EQ(0u, TQRegDeleteTreeW(opened, inner));
    // The caller's key is still open and usable.
    EXPECT_EQ(ERROR_SUCCESS, ::RegSetValueExW(opened, L"after", 0, REG_DWORD,
                                              reinterpret_cast<const BYTE*>("\1\0\0\0"), 4));
    ::RegCloseKey(opened);
    EXPECT_FALSE(Exists(L"Inner"));
    EXPECT_TRUE(raw::Query(HKEY_CURRENT_USER, key, L"after").found);
}

TEST_F(RegistryTree, StopsAtASubkeyThatCannotBeDeleted)
{
    for (const wchar_t* sub : {L"A\\A1", L"B\\B1", L"C\\C1"})
        MakeKey(sub);
    std::vector<CString> order = raw::SubKeys(HKEY_CURRENT_USER, key);
    ASSERT_EQ(3u, order.size());
    // The middle one in the platform's order refuses every access.
    CString locked = key + L"\\" + order[1];
    ASSERT_TRUE(raw::RestrictKey(HKEY_CURRENT_USER, locked, READ_CONTROL | WRITE_DAC));

    CString path = key;
    EXPECT_EQ(static_cast<unsigned long>(ERROR_ACCESS_DENIED),
              TQRegDeleteTreeW(HKEY_CURRENT_USER, path));
    EXPECT_FALSE(Exists(order[0]));
    EXPECT_EQ((std::vector<CString>{order[1], order[2]}), raw::SubKeys(HKEY_CURRENT_USER, key));
    EXPECT_TRUE(Exists(order[2] + L"\\" + order[2] + L"1"));
    EXPECT_TRUE(Exists(L""));

    // A key that cannot be opened at all: its status, nothing deleted.
    EXPECT_EQ(static_cast<unsigned long>(ERROR_ACCESS_DENIED),
              TQRegDeleteTreeW(HKEY_CURRENT_USER, locked));
}

namespace {

struct ChainDeletion
{
    HKEY root;
    CString path;
    unsigned long status = 0xFFFFFFFF;
};

DWORD WINAPI DeleteChainOnSmallStack(void* argument)
{
    auto* job = static_cast<ChainDeletion*>(argument);
    job->status = TQRegDeleteTreeW(job->root, job->path);
    return 0;
}

}  // namespace

// A chain of keys, one per level, deleted on a thread with a small stack: as deep as
// Windows allows (512 levels), and far deeper, as Wine allows. Nothing of the walk lives
// on the caller's stack per level.
TEST_F(RegistryTree, DeletesDeepChainsOnASmallStack)
{
    struct Case { int depth; SIZE_T stack; };
    for (const Case& c : {Case{512, 1 << 20}, Case{20000, 64 << 10}}) {
        // The chain hangs below the sandbox, built relative to the last key.
        HKEY parent = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &parent, nullptr));
        int depth = 0;
        for (; depth < c.depth; ++depth) {
            HKEY child = nullptr;
            LONG status = ::RegCreateKeyExW(parent, L"L", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                            &child, nullptr);
            ::RegCloseKey(parent);
            parent = child;
            if (status != ERROR_SUCCESS)
                break;
        }
        if (parent != nullptr) {
            ::RegSetValueExW(parent, L"leaf", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 4);
            ::RegCloseKey(parent);
        }
        ASSERT_EQ(c.depth, depth);

        ChainDeletion job{HKEY_CURRENT_USER, key + L"\\L"};
        HANDLE thread = ::CreateThread(nullptr, c.stack, &DeleteChainOnSmallStack, &job,
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        ASSERT_NE(nullptr, thread);
        ::WaitForSingleObject(thread, INFINITE);
        DWORD exitCode = 0;
        ::GetExitCodeThread(thread, &exitCode);
        ::CloseHandle(thread);

        EXPECT_EQ(0u, exitCode) << c.depth << " levels: the thread did not end normally";
        EXPECT_EQ(0u, job.status) << c.depth << " levels";
        EXPECT_FALSE(Exists(L"L")) << c.depth << " levels";
        EXPECT_TRUE(Exists(L""));
    }
}
