// SPDX-License-Identifier: MIT
// CMapStringToString's entry storage: entries come from blocks, removed ones are reused,
// and RemoveAll releases every text that is still in the map exactly once, whatever mix of
// stores, removals and reuse came before (it walks the blocks, not the buckets).
//
// A text shared with the map is observed through its copy kept here: once the map let its
// share go, the kept copy is the only owner and writing to it keeps its buffer; a share
// the map never let go makes the write copy the characters first; a share let go twice
// frees a buffer still held here (the heap check of the test run reports it, and the kept
// text no longer reads back).
#include <afxcoll.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <random>
#include <vector>

namespace {

CString Numbered(const wchar_t* stem, int n)
{
    CString text;
    text.Format(L"%s%d", stem, n);
    return text;
}

// True when `text` is no longer shared: writing to it keeps its buffer.
bool OwnsItsBuffer(CString& text)
{
    const wchar_t* before = text.GetString();
    wchar_t* buffer = text.GetBuffer(text.GetLength());
    text.ReleaseBuffer(text.GetLength());
    return buffer == before;
}

struct StorageCase
{
    const char* name;
    INT_PTR blockSize;
    int entries;
    int removeEvery;   // every n-th key removed before RemoveAll (0: none)
    int readded;       // keys stored again after the removals (they reuse freed entries)
};

const StorageCase kCases[] = {
    {"one block, all in use", 64, 40, 0, 0},
    {"many blocks, all in use", 3, 200, 0, 0},
    {"many blocks, every third removed", 3, 200, 3, 0},
    {"removed then reused", 7, 300, 2, 60},
    {"block of one entry", 1, 50, 4, 10},
    {"partly filled last block", 10, 95, 5, 3},
};

class MapStorage : public testing::TestWithParam<StorageCase>
{
};

TEST_P(MapStorage, RemoveAllLetsGoOfEveryTextStillInTheMapOnce)
{
    const StorageCase& c = GetParam();
    std::vector<CString> kept;   // the value of every key stored, as last stored
    {
        CMapStringToString map(c.blockSize);
        for (int i = 0; i < c.entries; ++i) {
            kept.push_back(Numbered(L"text of entry ", i));
            map[Numbered(L"KEY_", i)] = kept.back();
        }
        std::vector<bool> inMap(static_cast<size_t>(c.entries), true);
        if (c.removeEvery > 0)
            for (int i = 0; i < c.entries; i += c.removeEvery) {
                ASSERT_TRUE(map.RemoveKey(Numbered(L"KEY_", i)));
                inMap[static_cast<size_t>(i)] = false;
            }
        for (int i = 0; i < c.readded; ++i) {
            kept.push_back(Numbered(L"stored again ", i));
            map[Numbered(L"KEY_NEW_", i)] = kept.back();
        }
        map.RemoveAll();
        EXPECT_EQ(0, map.GetCount());
        EXPECT_TRUE(map.IsEmpty());
        // The emptied map works as a new one.
        map[L"after"] = L"again";
        CString value;
        EXPECT_TRUE(map.Lookup(L"after", value));
        EXPECT_EQ(CString(L"again"), value);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        CString expected = i < static_cast<size_t>(c.entries) ? Numbered(L"text of entry ", static_cast<int>(i))
                                                               : Numbered(L"stored again ",
                                                                          static_cast<int>(i) - c.entries);
        EXPECT_EQ(expected, kept[i]) << "text " << i;
        EXPECT_TRUE(OwnsItsBuffer(kept[i])) << "the map still shares text " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MapStorage, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StorageCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Random stores and removals from a printed seed, checked against a plain model.
TEST(MapStorageTest, RandomStoresAndRemovalsReleaseEveryTextOnce)
{
    unsigned seed = std::random_device{}();
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    for (int round = 0; round < 20; ++round) {
        INT_PTR blockSize = 1 + static_cast<INT_PTR>(random() % 16);
        std::vector<CString> values(64);
        std::vector<bool> inMap(64, false);
        {
            CMapStringToString map(blockSize);
            for (int step = 0; step < 400; ++step) {
                size_t k = random() % 64;
                if (random() % 3 == 0) {
                    EXPECT_EQ(inMap[k], map.RemoveKey(Numbered(L"K", static_cast<int>(k))) != FALSE);
                    inMap[k] = false;
                } else {
                    values[k] = Numbered(L"value ", step);
                    map[Numbered(L"K", static_cast<int>(k))] = values[k];
                    inMap[k] = true;
                }
            }
            INT_PTR expected = 0;
            for (bool in : inMap)
                expected += in;
            ASSERT_EQ(expected, map.GetCount()) << "seed " << seed << ", round " << round;
            if (random() % 2 == 0)
                map.RemoveAll();   // else the destructor does it
        }
        for (size_t k = 0; k < values.size(); ++k)
            if (!values[k].IsEmpty())
                EXPECT_TRUE(OwnsItsBuffer(values[k])) << "seed " << seed << ", round " << round << ", key " << k;
    }
}

}  // namespace
