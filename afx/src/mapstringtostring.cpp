// SPDX-License-Identifier: MIT
// CMapStringToString: hash map from string to string.
#include "afxcoll.h"
#include <cstdint>
#include <cstring>
#include <new>

IMPLEMENT_DYNAMIC(CMapStringToString, CObject)

CMapStringToString::CMapStringToString(INT_PTR nBlockSize)
    : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
{
}

CMapStringToString::~CMapStringToString() { RemoveAll(); }

UINT CMapStringToString::HashKey(LPCWSTR key)
{
    UINT nHash = 0;
    if (key != nullptr)
        while (*key)
            nHash = (nHash << 5) + nHash + static_cast<UINT>(*key++);
    return nHash;
}

namespace {
// An empty table of nHashSize buckets; throws CMemoryException* when its byte count does not
// fit in size_t or memory runs out.
template <class ASSOC>
ASSOC** NewTable(UINT nHashSize)
{
    if (nHashSize > SIZE_MAX / sizeof(ASSOC*))
        AfxThrowMemoryException();
    auto** pTable = static_cast<ASSOC**>(AfxAllocMemory(sizeof(ASSOC*) * nHashSize));
    for (UINT n = 0; n < nHashSize; ++n)
        pTable[n] = nullptr;
    return pTable;
}
}  // namespace

void CMapStringToString::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (m_nCount != 0 || nHashSize == 0)
        return;
    // Checked (and allocated) before anything changes: a failure keeps the table we had.
    if (nHashSize > SIZE_MAX / sizeof(CAssoc*))
        AfxThrowMemoryException();
    CAssoc** pNewTable = bAllocNow ? NewTable<CAssoc>(nHashSize) : nullptr;
    AfxFreeMemory(m_pHashTable);
    m_pHashTable = pNewTable;
    m_nHashTableSize = nHashSize;
}

CMapStringToString::CAssoc* CMapStringToString::GetAssocAt(LPCWSTR key, UINT& nBucket, UINT& nHash) const
{
    nHash = HashKey(key);
    nBucket = nHash % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* p = m_pHashTable[nBucket]; p != nullptr; p = p->pNext)
        if (p->nHashValue == nHash && p->key.Compare(key) == 0)
            return p;
    return nullptr;
}

BOOL CMapStringToString::Lookup(LPCWSTR key, CString& rValue) const
{
    UINT nBucket, nHash;
    CAssoc* p = GetAssocAt(key, nBucket, nHash);
    if (p == nullptr)
        return FALSE;
    rValue = p->value;
    return TRUE;
}

BOOL CMapStringToString::LookupKey(LPCWSTR key, LPCWSTR& rKey) const
{
    UINT nBucket, nHash;
    CAssoc* p = GetAssocAt(key, nBucket, nHash);
    if (p == nullptr)
        return FALSE;
    rKey = p->key;
    return TRUE;
}

namespace {
// An entry of a block is free (never handed out, or given back) when the storage of its
// key holds a null pointer: a constructed CString always points at character data, the
// shared empty text included. RemoveAll uses the mark to walk the blocks in memory order.
static_assert(sizeof(CString) == sizeof(void*), "a CString is one pointer to its characters");

template <class ASSOC>
void MarkFree(ASSOC* pAssoc)
{
    std::memset(static_cast<void*>(&pAssoc->key), 0, sizeof(CString));
}

template <class ASSOC>
bool IsInUse(const ASSOC* pAssoc)
{
    void* pText;
    std::memcpy(&pText, static_cast<const void*>(&pAssoc->key), sizeof pText);
    return pText != nullptr;
}
}  // namespace

CMapStringToString::CAssoc* CMapStringToString::NewAssoc(LPCWSTR key)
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
            MarkFree(&pFirst[i]);
            pFirst[i].pNext = m_pFreeList;
            m_pFreeList = &pFirst[i];
        }
    }
    CAssoc* pAssoc = m_pFreeList;
    CAssoc* pNextFree = pAssoc->pNext;
    try {
        new (&pAssoc->key) CString(key);
    } catch (...) {
        MarkFree(pAssoc);   // the entry stays free
        throw;
    }
    new (&pAssoc->value) CString();
    m_pFreeList = pNextFree;
    ++m_nCount;
    return pAssoc;
}

CString& CMapStringToString::operator[](LPCWSTR key)
{
    UINT nBucket, nHash;
    CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
    if (pAssoc == nullptr) {
        if (m_pHashTable == nullptr)
            m_pHashTable = NewTable<CAssoc>(m_nHashTableSize);
        pAssoc = NewAssoc(key);
        pAssoc->nHashValue = nHash;
        pAssoc->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = pAssoc;
    }
    return pAssoc->value;
}

void CMapStringToString::FreeAssoc(CAssoc* pAssoc)
{
    pAssoc->key.~CString();
    pAssoc->value.~CString();
    MarkFree(pAssoc);
    pAssoc->pNext = m_pFreeList;
    m_pFreeList = pAssoc;
    if (--m_nCount == 0)
        RemoveAll();
}

BOOL CMapStringToString::RemoveKey(LPCWSTR key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    UINT nHash = HashKey(key);
    CAssoc** ppPrev = &m_pHashTable[nHash % m_nHashTableSize];
    for (CAssoc* p = *ppPrev; p != nullptr; p = p->pNext) {
        if (p->nHashValue == nHash && p->key.Compare(key) == 0) {
            *ppPrev = p->pNext;
            FreeAssoc(p);
            return TRUE;
        }
        ppPrev = &p->pNext;
    }
    return FALSE;
}

void CMapStringToString::RemoveAll()
{
    // The entries are released block by block, in the order they lie in memory (and were
    // mostly filled in), not bucket by bucket: a walk of the buckets jumps through the
    // whole map once per entry.
    while (m_pBlocks != nullptr) {
        void* pNext = *static_cast<void**>(m_pBlocks);
        CAssoc* pFirst = reinterpret_cast<CAssoc*>(static_cast<void**>(m_pBlocks) + 1);
        for (INT_PTR i = 0; i < m_nBlockSize; ++i) {
            if (IsInUse(&pFirst[i])) {
                pFirst[i].key.~CString();
                pFirst[i].value.~CString();
            }
        }
        AfxFreeMemory(m_pBlocks);
        m_pBlocks = pNext;
    }
    AfxFreeMemory(m_pHashTable);
    m_pHashTable = nullptr;
    m_nCount = 0;
    m_pFreeList = nullptr;
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const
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
    for (UINT n = pAssocRet->nHashValue % m_nHashTableSize + 1; pAssocNext == nullptr && n < m_nHashTableSize; ++n)
        pAssocNext = m_pHashTable[n];
    rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}
