// SPDX-License-Identifier: MIT
// Collections of strings: CStringArray and CMapStringToString.
//
// Their memory comes from the framework's allocator, so a collection filled in one
// module may be emptied in another. An index outside an array throws
// CInvalidArgException*; running out of memory throws CMemoryException*.
#pragma once

#include "afx.h"

struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

class AFX_API CStringArray : public CObject
{
    DECLARE_DYNAMIC(CStringArray)
public:
    CStringArray() = default;
    CStringArray(const CStringArray&) = delete;
    CStringArray& operator=(const CStringArray&) = delete;
    ~CStringArray() override;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void RemoveAll() { SetSize(0); }
    void FreeExtra();

    const CString& GetAt(INT_PTR nIndex) const;
    void SetAt(INT_PTR nIndex, const wchar_t* newElement);
    CString& ElementAt(INT_PTR nIndex);
    const CString& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    CString& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const CString* GetData() const { return m_pData; }
    CString* GetData() { return m_pData; }

    // Adds at the end; returns the new element's index.
    INT_PTR Add(const wchar_t* newElement);
    INT_PTR Add(const CString& newElement);
    INT_PTR Append(const CStringArray& src);
    void Copy(const CStringArray& src);
    void InsertAt(INT_PTR nIndex, const wchar_t* newElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

private:
    void Reserve(INT_PTR nCapacity);

    CString* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

// Hash map from string to string. Keys compare exactly (case included). The hash table
// has 17 buckets unless InitHashTable chooses another size before the first entry; it is
// never resized. A new key goes to the head of its bucket; walking the map visits the
// buckets in order and each bucket from its newest entry on. Entries are taken from
// blocks of nBlockSize entries, one allocation per block; an entry removed goes back to a
// free list of the map and is reused, and the blocks are given back only by RemoveAll
// (or when the last entry is removed), which releases the entries block by block in
// memory order.
//
// Deviations from the usual framework class, on purpose:
// - A table size or block size whose byte count does not fit in size_t throws
//   CMemoryException* (InitHashTable at once, keeping the table it had; a block size at
//   the first insert that needs a block) instead of allocating a wrapped-around size.
// - SetAt either stores the value or, when it throws, leaves the map as it was (operator[]
//   followed by an assignment that fails leaves the new key with an empty value).
class AFX_API CMapStringToString : public CObject
{
    DECLARE_DYNAMIC(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10);
    CMapStringToString(const CMapStringToString&) = delete;
    CMapStringToString& operator=(const CMapStringToString&) = delete;
    ~CMapStringToString() override;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    BOOL Lookup(LPCWSTR key, CString& rValue) const;
    BOOL LookupKey(LPCWSTR key, LPCWSTR& rKey) const;
    CString& operator[](LPCWSTR key);
    // The value is copied first, so that a failure leaves no new key without its value.
    void SetAt(LPCWSTR key, LPCWSTR newValue)
    {
        CString value(newValue);
        (*this)[key] = static_cast<CString&&>(value);
    }
    BOOL RemoveKey(LPCWSTR key);
    void RemoveAll();

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

    static UINT HashKey(LPCWSTR key);

private:
    struct CAssoc
    {
        CAssoc* pNext;
        UINT nHashValue;
        CString key;
        CString value;
    };
    CAssoc* NewAssoc(LPCWSTR key);
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* GetAssocAt(LPCWSTR key, UINT& nBucket, UINT& nHash) const;

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    void* m_pBlocks = nullptr;   // chain of allocated blocks
    INT_PTR m_nBlockSize;
};
