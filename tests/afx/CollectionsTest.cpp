// CMap (its walking order is part of its contract), CMapStringToString and CStringArray.
#include <afxtempl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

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
    EXPECT_EQ(17u, map.GetHashTableSize());
}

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
    map.SetAt(2052, 3);
    EXPECT_EQ(2, map.GetCount());
    int value = 0;
    EXPECT_TRUE(map.Lookup(2052, value));
    EXPECT_EQ(3, value);
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_TRUE(map.RemoveKey(2052));
    EXPECT_FALSE(map.RemoveKey(2052));
    EXPECT_EQ(1, map.GetCount());
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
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
    CMapStringToString map(10);
    map.SetAt(L"MSG_WELCOME", L"Welcome");
    map[L"BTN_CLOSE"] = L"Close";
    map.SetAt(L"MSG_WELCOME", L"Hello");
    CString value;
    EXPECT_TRUE(map.Lookup(L"MSG_WELCOME", value));
    EXPECT_STREQ(L"Hello", value);
    EXPECT_FALSE(map.Lookup(L"msg_welcome", value));
    EXPECT_FALSE(map.Lookup(L"MSG_WELCOME ", value));
    EXPECT_EQ(2, map.GetCount());
    EXPECT_TRUE(map.RemoveKey(L"BTN_CLOSE"));
    EXPECT_EQ(1, map.GetCount());
}

TEST(CMapStringToStringTest, WalksEveryEntryAcrossManyBlocks)
{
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
    AfxTestFailAllocation(0);
    EXPECT_THROW(map[L"a key that needs a string buffer"] = L"x", CMemoryException*);
    AfxTestFailAllocation(-1);
    EXPECT_EQ(1, map.GetCount());
    map[L"second"] = L"2";
    CString value;
    EXPECT_TRUE(map.Lookup(L"second", value));
    EXPECT_EQ(2, map.GetCount());
}

TEST(CStringArrayTest, AddsInsertsAndRemoves)
{
    CStringArray array;
    EXPECT_EQ(0, array.Add(L"b"));
    EXPECT_EQ(1, array.Add(CString(L"d")));
    array.InsertAt(0, L"a");
    array.InsertAt(2, L"c");
    ASSERT_EQ(4, array.GetSize());
    EXPECT_STREQ(L"a", array[0]);
    EXPECT_STREQ(L"b", array[1]);
    EXPECT_STREQ(L"c", array[2]);
    EXPECT_STREQ(L"d", array.GetAt(3));
    array.RemoveAt(1, 2);
    ASSERT_EQ(2, array.GetCount());
    EXPECT_STREQ(L"d", array[1]);
    array.Add(array[0]);   // an element of the array itself, while it grows
    EXPECT_STREQ(L"a", array[2]);
    array.RemoveAll();
    EXPECT_TRUE(array.IsEmpty());
}

TEST(CStringArrayTest, GrowsToManyElements)
{
    CStringArray array;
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
    EXPECT_THROW(array.RemoveAt(0, 2), CInvalidArgException*);
    EXPECT_EQ(1, array.GetSize());
}

}  // namespace
