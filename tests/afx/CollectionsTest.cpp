// SPDX-License-Identifier: MIT
// CMap (its walking order is part of its contract), CMapStringToString and CStringArray.
#include <afxtempl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Lists the keys in the order the map's own position walk gives them, which the order cases
// compare against.
std::vector<unsigned long> WalkOrder(const CMap<unsigned long, unsigned long, int, int>& map)
{
    std::vector<unsigned long> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        unsigned long key;
        int value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

// One case: the keys in insertion order and the walk order expected for them.
struct OrderCase
{
    std::vector<unsigned long> inserted;
    std::vector<unsigned long> walked;
};

class CMapWalkOrder : public testing::TestWithParam<OrderCase> {};

// Key k lies in bucket (k >> 4) % 17: 1 and 2 in bucket 0, 16 and 17 in bucket 1,
// 0xFFFFFFFF in bucket 15. Buckets are walked in order, each from its newest entry.
TEST_P(CMapWalkOrder, VisitsBucketsInOrderNewestFirst)
{
    CMap<unsigned long, unsigned long, int, int> map;
    for (unsigned long key : GetParam().inserted)
        map[key] = static_cast<int>(key);
    EXPECT_EQ(GetParam().walked, WalkOrder(map));
    // The table keeps its default 17 buckets, the size that the bucket numbers above rely on.
    EXPECT_EQ(17u, map.GetHashTableSize());
}

// Second case traced: bucket 0 gets 2 then 1, so 1 (newest) comes first; bucket 1 gets 17 then 16,
// so 16 comes first; 0xFFFFFFFF, alone in bucket 15, comes last. The last three cases show that
// bucket 0 is walked before bucket 1 whatever the insertion order, and that a bucket's newest
// entry comes first.
INSTANTIATE_TEST_SUITE_P(
    MainIds, CMapWalkOrder,
    testing::Values(OrderCase{{1, 2, 16, 17, 0xFFFFFFFFul}, {2, 1, 17, 16, 0xFFFFFFFFul}},
                    OrderCase{{0xFFFFFFFFul, 17, 16, 2, 1}, {1, 2, 16, 17, 0xFFFFFFFFul}},
                    OrderCase{{16, 1}, {1, 16}},
                    OrderCase{{1, 16}, {1, 16}},
                    OrderCase{{2, 1}, {1, 2}}));

TEST(CMapTest, LooksUpReplacesAndRemoves)
{
    CMap<unsigned long, unsigned long, int, int> map;
    map.SetAt(2052, 1);
    map.SetAt(1033, 2);
    // Setting an existing key replaces its value instead of adding a second entry, so the count
    // stays 2.
    map.SetAt(2052, 3);
    EXPECT_EQ(2, map.GetCount());
    int value = 0;
    EXPECT_TRUE(map.Lookup(2052, value));
    EXPECT_EQ(3, value);
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_TRUE(map.RemoveKey(2052));
    // A second removal of the same key finds nothing.
    EXPECT_FALSE(map.RemoveKey(2052));
    EXPECT_EQ(1, map.GetCount());
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    // An empty map has no start position, so a walk loop ends at once.
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(CMapTest, NeverResizesItsTable)
{
    CMap<unsigned long, unsigned long, int, int> map;
    for (unsigned long k = 0; k < 1000; ++k)
        map[k * 16] = static_cast<int>(k);
    EXPECT_EQ(17u, map.GetHashTableSize());
    EXPECT_EQ(1000, map.GetCount());
    std::vector<unsigned long> walked = WalkOrder(map);
    ASSERT_EQ(1000u, walked.size());
    // Bucket 0 holds k*16 with k % 17 == 0; its newest entry (k = 986) comes first.
    EXPECT_EQ(986ul * 16, walked.front());
}

TEST(CMapStringToStringTest, KeysMatchExactly)
{
    // The argument is the block size, how many entries the map allocates at a time.
    CMapStringToString map(10);
    map.SetAt(L"MSG_WELCOME", L"Welcome");
    map[L"BTN_CLOSE"] = L"Close";
    map.SetAt(L"MSG_WELCOME", L"Hello");
    CString value;
    EXPECT_TRUE(map.Lookup(L"MSG_WELCOME", value));
    EXPECT_STREQ(L"Hello", value);
    // Lookups compare exactly: a different case or a trailing space makes a different key.
    EXPECT_FALSE(map.Lookup(L"msg_welcome", value));
    EXPECT_FALSE(map.Lookup(L"MSG_WELCOME ", value));
    EXPECT_EQ(2, map.GetCount());
    EXPECT_TRUE(map.RemoveKey(L"BTN_CLOSE"));
    EXPECT_EQ(1, map.GetCount());
}

TEST(CMapStringToStringTest, WalksEveryEntryAcrossManyBlocks)
{
    // With blocks of 3 entries, the 100 keys span 34 blocks; the walk must reach each one and pair
    // each key with its own value.
    CMapStringToString map(3);
    for (int i = 0; i < 100; ++i) {
        CString key;
        key.Format(L"KEY_%d", i);
        map[key] = key + L"=text";
    }
    int seen = 0;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key, value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key + L"=text", value);
        ++seen;
    }
    EXPECT_EQ(100, seen);
}

TEST(CMapStringToStringTest, FailedInsertLeavesTheMapUsable)
{
    CMapStringToString map;
    map[L"first"] = L"1";
    // From here allocations fail; -1 ends that before the map is used again. The failed insert
    // must neither be counted nor stop later inserts.
    AfxTestFailAllocation(0);
    EXPECT_THROW(map[L"a key that needs a string buffer"] = L"x", CMemoryException*);
    AfxTestFailAllocation(-1);
    EXPECT_EQ(1, map.GetCount());
    map[L"second"] = L"2";
    CString value;
    EXPECT_TRUE(map.Lookup(L"second", value));
    EXPECT_EQ(2, map.GetCount());
}

TEST(CMapTest, TakesWindowHandlesAsKeys)
{
    // Handle values only: nothing here is a real window.
    const HWND a = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10030));
    const HWND b = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10010));
    const HWND c = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x110));
    // HashKey drops the low four bits: 0x10030 gives 0x1003 = 4099, and 4099 % 17 = 2; b gives
    // 4097 % 17 = 0, and c gives 0x11 = 17, also bucket 0.
    EXPECT_EQ(0x1003u, HashKey(a));

    CMap<HWND, HWND, int, int> map;
    map[a] = 1;
    map.SetAt(b, 2);
    map.SetAt(c, 3);
    int value = 0;
    EXPECT_TRUE(map.Lookup(b, value));
    EXPECT_EQ(2, value);
    // A null handle is a valid key that was never added.
    EXPECT_FALSE(map.Lookup(nullptr, value));
    // Buckets (handle >> 4) % 17: a in 2, b and c in 0 (c newer).
    std::vector<HWND> walked;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        HWND key;
        map.GetNextAssoc(pos, key, value);
        walked.push_back(key);
    }
    // Bucket 0 comes first, its newest entry c before b, then a from bucket 2.
    EXPECT_EQ((std::vector<HWND>{c, b, a}), walked);
    EXPECT_TRUE(map.RemoveKey(a));
    EXPECT_EQ(2, map.GetCount());
}

// Sizes whose byte counts do not fit in size_t must fail cleanly, not allocate a wrapped-around
// small block and write past it.
TEST(CollectionSizeTest, SizesBeyondTheAddressSpaceThrowMemoryExceptions)
{
    // A table size is a UINT: times a 4-byte pointer it passes 4 GiB, but times an 8-byte
    // pointer it cannot overflow a 64-bit size, so those cases apply to 32-bit programs.
    const bool tableCanOverflow = sizeof(void*) == 4;
    // Times 4 bytes this is 0x100000040, which wraps to 0x40 in 32 bits.
    const UINT kHugeTable = 0x40000010u;
    // Times a 16-byte (or larger) entry: past the address space in either build.
    const INT_PTR kHugeBlock = sizeof(void*) == 4 ? INT_PTR(0x10000000)
                                                  : INT_PTR(0x1000000000000000LL);
    // tableSize marks the cases that can only overflow with 4-byte pointers; they are skipped in
    // 64-bit builds.
    struct Case
    {
        const char* name;
        std::function<void()> run;
        bool tableSize;
    };
    const Case cases[] = {
        {"CMapStringToString::InitHashTable",
         [&] {
             CMapStringToString map;
             EXPECT_THROW(map.InitHashTable(kHugeTable), CMemoryException*);
             EXPECT_EQ(17u, map.GetHashTableSize());   // the table it had
             // After the failed call, the map still stores entries.
             map[L"key"] = L"value";
             EXPECT_EQ(1, map.GetCount());
         }, true},
        {"CMapStringToString::InitHashTable, allocated later",
         [&] {
             CMapStringToString map;
             // FALSE puts off allocating the table until the first insert, yet the size is refused
             // at this call.
             EXPECT_THROW(map.InitHashTable(kHugeTable, FALSE), CMemoryException*);
             map[L"key"] = L"value";
             EXPECT_EQ(1, map.GetCount());
         }, true},
        {"CMapStringToString's block size",
         [&] {
             // Blocks of 0x10000000 entries (32-bit) or 0x1000000000000000 (64-bit), at 16 bytes
             // or more each, come to 2^32 or 2^64 bytes, one past the largest size.
             CMapStringToString map(kHugeBlock);
             // The first insert is the first to need a block, so it is the call that throws.
             EXPECT_THROW(map[L"key"] = L"value", CMemoryException*);
             EXPECT_EQ(0, map.GetCount());
             CString value;
             EXPECT_FALSE(map.Lookup(L"key", value));
         }, false},
        {"CMap::InitHashTable",
         [&] {
             CMap<unsigned long, unsigned long, int, int> map;
             EXPECT_THROW(map.InitHashTable(kHugeTable), CMemoryException*);
             EXPECT_EQ(17u, map.GetHashTableSize());
             map[2052] = 1;
             EXPECT_EQ(1, map.GetCount());
         }, true},
        {"CMap's block size",
         [&] {
             // The same block check for the template map, reached through SetAt.
             CMap<unsigned long, unsigned long, CString, LPCWSTR> map(kHugeBlock);
             EXPECT_THROW(map.SetAt(2052, L"value"), CMemoryException*);
             EXPECT_EQ(0, map.GetCount());
         }, false},
    };
    for (const Case& c : cases) {
        if (c.tableSize && !tableCanOverflow)
            continue;
        // The case's name appears in any failure that run reports.
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// SetAt either stores the new value or, when it throws, leaves the map as it was: no key
// without its value. Each allocation of the call is made to fail in turn.
template <class MAP, class KEY>
void ExpectSetAtAllOrNothing(KEY existing, KEY added)
{
    // nSkip counts the allocations let through before one fails; it grows until both calls
    // complete.
    for (int nSkip = 0;; ++nSkip) {
        // Stops the loop if SetAt keeps throwing at every skip count.
        ASSERT_LT(nSkip, 20) << "SetAt never succeeded";
        SCOPED_TRACE(testing::Message() << "allocation " << nSkip << " fails");
        // A fresh map each round, so one failure cannot affect the next round.
        MAP map;
        map.SetAt(existing, L"old");
        bool threw = false;
        AfxTestFailAllocation(nSkip);
        try {
            map.SetAt(existing, L"replacement text");
            map.SetAt(added, L"new text");
        } catch (CMemoryException* e) {
            // MFC exceptions are thrown as pointers and freed with Delete.
            e->Delete();
            threw = true;
        }
        // Failures end before Lookup and GetCount, which must run normally.
        AfxTestFailAllocation(-1);
        CString value;
        if (!threw) {
            EXPECT_TRUE(map.Lookup(added, value));
            EXPECT_STREQ(L"new text", value);
            break;
        }
        EXPECT_TRUE(map.Lookup(existing, value));
        // The first SetAt may have finished before the failing allocation, so either value is
        // correct; anything else is a half-written value.
        EXPECT_TRUE(value == L"old" || value == L"replacement text") << "found: " << static_cast<LPCWSTR>(value);
        if (map.Lookup(added, value))
            ADD_FAILURE() << "the key stayed, with the value \"" << static_cast<LPCWSTR>(value) << "\"";
        // A failed add leaves only the existing key.
        EXPECT_EQ(1, map.GetCount());
    }
}

TEST(CMapStringToStringTest, FailedSetAtLeavesNoKeyBehind)
{
    ExpectSetAtAllOrNothing<CMapStringToString, LPCWSTR>(L"existing", L"added");
}

TEST(CMapTest, FailedSetAtLeavesNoKeyBehind)
{
    // CString values built from LPCWSTR arguments, so storing the value needs an allocation that
    // can fail.
    ExpectSetAtAllOrNothing<CMap<unsigned long, unsigned long, CString, LPCWSTR>, unsigned long>(1033, 2052);
}

TEST(CStringArrayTest, AddsInsertsAndRemoves)
{
    CStringArray array;
    // Add returns the new element's index.
    EXPECT_EQ(0, array.Add(L"b"));
    EXPECT_EQ(1, array.Add(CString(L"d")));
    array.InsertAt(0, L"a");
    array.InsertAt(2, L"c");
    ASSERT_EQ(4, array.GetSize());
    EXPECT_STREQ(L"a", array[0]);
    EXPECT_STREQ(L"b", array[1]);
    EXPECT_STREQ(L"c", array[2]);
    EXPECT_STREQ(L"d", array.GetAt(3));
    // Removes two elements from index 1, "b" and "c", leaving "a" and "d".
    array.RemoveAt(1, 2);
    ASSERT_EQ(2, array.GetCount());
    EXPECT_STREQ(L"d", array[1]);
    array.Add(array[0]);   // an element of the array itself, while it grows
    // Index 2 holds the copy of array[0] even if growing moved the elements.
    EXPECT_STREQ(L"a", array[2]);
    array.RemoveAll();
    EXPECT_TRUE(array.IsEmpty());
}

TEST(CStringArrayTest, GrowsToManyElements)
{
    CStringArray array;
    // 5000 adds make the array grow many times; the first and last elements must survive the
    // moves.
    for (int i = 0; i < 5000; ++i) {
        CString s;
        s.Format(L"%d", i);
        array.Add(s);
    }
    ASSERT_EQ(5000, array.GetSize());
    EXPECT_STREQ(L"4999", array[4999]);
    EXPECT_STREQ(L"0", array[0]);
}

TEST(CStringArrayTest, IndexOutsideThrowsInvalidArgument)
{
    CStringArray array;
    array.Add(L"only");
    EXPECT_THROW(array.GetAt(1), CInvalidArgException*);
    // Removing two elements from a one-element array is out of range; the throw leaves the size at
    // 1.
    EXPECT_THROW(array.RemoveAt(0, 2), CInvalidArgException*);
    EXPECT_EQ(1, array.GetSize());
}

}  // namespace
