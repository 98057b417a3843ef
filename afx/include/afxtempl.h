// SPDX-License-Identifier: MIT
// Collection templates: CMap.
//
// CMap<KEY, ARG_KEY, VALUE, ARG_VALUE> is a hash map whose walking order is part of its
// contract, because callers rely on which entry a walk finds first:
// - the table has 17 buckets unless InitHashTable chooses another size before the first
//   entry, and it is never resized;
// - an entry lies in bucket HashKey(key) % size; for integer keys HashKey(k) = k >> 4;
// - a new entry goes to the head of its bucket;
// - walking (GetStartPosition / GetNextAssoc) visits the buckets from 0 upwards and each
//   bucket from its newest entry to its oldest.
// Entries come from blocks of nBlockSize entries taken from the framework's allocator.
//
// Deviations from the usual framework class, on purpose:
// - A table size or block size whose byte count does not fit in size_t throws
//   CMemoryException* (InitHashTable at once, keeping the table it had; a block size at
//   the first insert that needs a block) instead of allocating a wrapped-around size.
// - SetAt either stores the value or, when it throws, leaves the map as it was: the value
//   is copied before a new key goes in (with a VALUE whose move assignment cannot throw).
// - Pointer and handle keys (CMap<HWND, HWND, ...>) hash their address like integers.
#pragma once

#include "afxcoll.h"
#include <cstdint>
#include <type_traits>
#include <utility>

template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    static_assert(std::is_integral<ARG_KEY>::value || std::is_pointer<ARG_KEY>::value ||
                      std::is_enum<ARG_KEY>::value,
                  "HashKey needs an overload for this key type");
    if constexpr (std::is_pointer<ARG_KEY>::value)
        return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<DWORD_PTR>(key) >> 4);
}
inline UINT AFXAPI HashKey(LPCWSTR key) { return CMapStringToString::HashKey(key); }
inline UINT AFXAPI HashKey(const CString& key) { return CMapStringToString::HashKey(key); }

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    struct CAssoc
    {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Chooses the table size; only before the first entry. A size whose table cannot be
    // allocated throws CMemoryException* and leaves the map as it was.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        if (m_nCount != 0 || nHashSize == 0)
            return;
        if (nHashSize > SIZE_MAX / sizeof(CAssoc*))
            AfxThrowMemoryException();
        CAssoc** pNewTable = bAllocNow ? NewTable(nHashSize) : nullptr;
        FreeTable();
        m_pHashTable = pNewTable;
        m_nHashTableSize = nHashSize;
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nBucket, nHash;
        const CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    VALUE& operator[](ARG_KEY key)
    {
        UINT nBucket, nHash;
        CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr) {
            if (m_pHashTable == nullptr)
                AllocTable();
            pAssoc = NewAssoc(key);
            pAssoc->nHashValue = nHash;
            pAssoc->pNext = m_pHashTable[nBucket];
            m_pHashTable[nBucket] = pAssoc;
        }
        return pAssoc->value;
    }

    // The value is copied first, so that a failure leaves no new key without its value.
    void SetAt(ARG_KEY key, ARG_VALUE newValue)
    {
        VALUE value(newValue);
        (*this)[key] = std::move(value);
    }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return FALSE;
        UINT nHash = HashKey(key);
        CAssoc** ppPrev = &m_pHashTable[nHash % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key)) {
                *ppPrev = pAssoc->pNext;
                FreeAssoc(pAssoc);
                return TRUE;
            }
            ppPrev = &pAssoc->pNext;
        }
        return FALSE;
    }

    void RemoveAll()
    {
        if (m_pHashTable != nullptr) {
            for (UINT n = 0; n < m_nHashTableSize; ++n)
                for (CAssoc* p = m_pHashTable[n]; p != nullptr; p = p->pNext)
                    DestroyAssoc(p);
        }
        FreeTable();
        m_nCount = 0;
        m_pFreeList = nullptr;
        while (m_pBlocks != nullptr) {
            void* pNext = *static_cast<void**>(m_pBlocks);
            AfxFreeMemory(m_pBlocks);
            m_pBlocks = pNext;
        }
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* pAssocRet = reinterpret_cast<CAssoc*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION) {
            pAssocRet = nullptr;
            for (UINT n = 0; n < m_nHashTableSize && pAssocRet == nullptr; ++n)
                pAssocRet = m_pHashTable[n];
        }
        if (pAssocRet == nullptr)
            AfxThrowInvalidArgException();
        CAssoc* pAssocNext = pAssocRet->pNext;
        for (UINT n = pAssocRet->nHashValue % m_nHashTableSize + 1;
             pAssocNext == nullptr && n < m_nHashTableSize; ++n)
            pAssocNext = m_pHashTable[n];
        rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
        rKey = pAssocRet->key;
        rValue = pAssocRet->value;
    }

private:
    static CAssoc** NewTable(UINT nHashSize)
    {
        if (nHashSize > SIZE_MAX / sizeof(CAssoc*))
            AfxThrowMemoryException();
        auto** pTable = static_cast<CAssoc**>(AfxAllocMemory(sizeof(CAssoc*) * nHashSize));
        for (UINT n = 0; n < nHashSize; ++n)
            pTable[n] = nullptr;
        return pTable;
    }

    void AllocTable() { m_pHashTable = NewTable(m_nHashTableSize); }

    void FreeTable()
    {
        AfxFreeMemory(m_pHashTable);
        m_pHashTable = nullptr;
    }

    CAssoc* GetAssocAt(ARG_KEY key, UINT& nBucket, UINT& nHash) const
    {
        nHash = HashKey(key);
        nBucket = nHash % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* p = m_pHashTable[nBucket]; p != nullptr; p = p->pNext)
            if (p->nHashValue == nHash && CompareElements(&p->key, &key))
                return p;
        return nullptr;
    }

    CAssoc* NewAssoc(ARG_KEY key)
    {
        if (m_pFreeList == nullptr) {
            // One block: a link to the previous block, then m_nBlockSize entries.
            if (static_cast<size_t>(m_nBlockSize) > (SIZE_MAX - sizeof(void*)) / sizeof(CAssoc))
                AfxThrowMemoryException();
            size_t nBytes = sizeof(void*) + sizeof(CAssoc) * static_cast<size_t>(m_nBlockSize);
            void* pBlock = AfxAllocMemory(nBytes);
            *static_cast<void**>(pBlock) = m_pBlocks;
            m_pBlocks = pBlock;
            CAssoc* pFirst = reinterpret_cast<CAssoc*>(static_cast<void**>(pBlock) + 1);
            for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
                pFirst[i].pNext = m_pFreeList;
                m_pFreeList = &pFirst[i];
            }
        }
        CAssoc* pAssoc = m_pFreeList;
        CAssoc* pNextFree = pAssoc->pNext;
        new (&pAssoc->key) KEY(key);
        try {
            new (&pAssoc->value) VALUE();
        } catch (...) {
            pAssoc->key.~KEY();
            throw;
        }
        m_pFreeList = pNextFree;
        ++m_nCount;
        return pAssoc;
    }

    static void DestroyAssoc(CAssoc* pAssoc)
    {
        pAssoc->key.~KEY();
        pAssoc->value.~VALUE();
    }

    void FreeAssoc(CAssoc* pAssoc)
    {
        DestroyAssoc(pAssoc);
        pAssoc->pNext = m_pFreeList;
        m_pFreeList = pAssoc;
        if (--m_nCount == 0)
            RemoveAll();
    }

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    void* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};
