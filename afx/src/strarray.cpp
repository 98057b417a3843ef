// SPDX-License-Identifier: MIT
// CStringArray: a growable array of CString.
#include "afxcoll.h"
#include <cstdint>
#include <new>

IMPLEMENT_DYNAMIC(CStringArray, CObject)

CStringArray::~CStringArray()
{
    // Destroys every element first, so the raw block freed next holds no live CString.
    SetSize(0);
    AfxFreeMemory(m_pData);
}

void CStringArray::Reserve(INT_PTR nCapacity)
{
    // Only ever grows: a capacity at or below the current one changes nothing. A move leaves the
    // old element pointing at the shared empty buffer, so the destructor calls that follow free
    // nothing.
    if (nCapacity <= m_nMaxSize)
        return;
    // Rejects counts whose byte size would overflow size_t in the multiplication below.
    if (nCapacity > static_cast<INT_PTR>(SIZE_MAX / sizeof(CString)))
        AfxThrowMemoryException();
    auto* pNew = static_cast<CString*>(AfxAllocMemory(sizeof(CString) * static_cast<size_t>(nCapacity)));
    // A CString is one pointer to a shared buffer: moving it is a plain copy of the pointer.
    for (INT_PTR i = 0; i < m_nSize; ++i)
        new (&pNew[i]) CString(static_cast<CString&&>(m_pData[i]));
    for (INT_PTR i = 0; i < m_nSize; ++i)
        m_pData[i].~CString();
    AfxFreeMemory(m_pData);
    m_pData = pNew;
    m_nMaxSize = nCapacity;
}

void CStringArray::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    // A negative nGrowBy keeps the growth step already set.
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize > m_nMaxSize) {
        INT_PTR nGrow = m_nGrowBy;
        if (nGrow == 0) {
            // Grow by an eighth, at least 4 and at most 1024 elements, as usual.
            nGrow = m_nSize / 8;
            // For example, m_nSize 100 gives a step of 12, and m_nSize 10 gives 1, which is raised
            // to 4.
            nGrow = nGrow < 4 ? 4 : (nGrow > 1024 ? 1024 : nGrow);
        }
        INT_PTR nCapacity = m_nMaxSize + nGrow;
        // Reserves the larger of the requested size and one step past the old capacity. For
        // example, capacity 16 and size 16 with SetSize(17) and the default step reserves 20
        // slots.
        Reserve(nNewSize > nCapacity ? nNewSize : nCapacity);
    }
    // New slots get empty strings and slots past the new size are destroyed, so exactly m_nSize
    // elements are live afterwards.
    for (INT_PTR i = m_nSize; i < nNewSize; ++i)
        new (&m_pData[i]) CString();
    for (INT_PTR i = nNewSize; i < m_nSize; ++i)
        m_pData[i].~CString();
    m_nSize = nNewSize;
}

void CStringArray::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    // An empty array gives up its block altogether rather than keeping a zero-sized one.
    if (m_nSize == 0) {
        AfxFreeMemory(m_pData);
        m_pData = nullptr;
        m_nMaxSize = 0;
        return;
    }
    // Shrinks capacity to exactly m_nSize by moving the elements into a fresh block.
    auto* pNew = static_cast<CString*>(AfxAllocMemory(sizeof(CString) * static_cast<size_t>(m_nSize)));
    for (INT_PTR i = 0; i < m_nSize; ++i) {
        new (&pNew[i]) CString(static_cast<CString&&>(m_pData[i]));
        m_pData[i].~CString();
    }
    AfxFreeMemory(m_pData);
    m_pData = pNew;
    m_nMaxSize = m_nSize;
}

const CString& CStringArray::GetAt(INT_PTR nIndex) const
{
    // Any index outside 0 to m_nSize-1 throws instead of returning a reference.
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_pData[nIndex];
}

CString& CStringArray::ElementAt(INT_PTR nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_pData[nIndex];
}

void CStringArray::SetAt(INT_PTR nIndex, const wchar_t* newElement)
{
    // ElementAt does the bounds check, and the text is then assigned into the existing element.
    ElementAt(nIndex) = newElement;
}

INT_PTR CStringArray::Add(const CString& newElement)
{
    // Copy first: the element may live in this array and move when it grows.
    CString copy(newElement);
    INT_PTR nIndex = m_nSize;
    SetSize(m_nSize + 1);
    // Moves the copy into the empty slot that SetSize just constructed.
    m_pData[nIndex] = static_cast<CString&&>(copy);
    return nIndex;
}

INT_PTR CStringArray::Add(const wchar_t* newElement) { return Add(CString(newElement)); }

INT_PTR CStringArray::Append(const CStringArray& src)
{
    INT_PTR nOldSize = m_nSize;
    INT_PTR nAdd = src.m_nSize;   // read before growing: src may be this array
    // When src is this array, src.m_pData follows any reallocation, and its first nAdd elements
    // stay unchanged while the new slots are filled.
    SetSize(m_nSize + nAdd);
    for (INT_PTR i = 0; i < nAdd; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    // Returns the index of the first appended element.
    return nOldSize;
}

void CStringArray::Copy(const CStringArray& src)
{
    if (&src == this)
        return;
    SetSize(src.m_nSize);
    for (INT_PTR i = 0; i < m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

void CStringArray::InsertAt(INT_PTR nIndex, const wchar_t* newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    // The value is built before the array grows, so newElement may point into an element's own
    // text.
    CString value(newElement);
    if (nIndex >= m_nSize) {
        // Inserting past the end leaves empty strings in the gap up to nIndex.
        SetSize(nIndex + nCount);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount);
        // Shifts from the back so that no element is overwritten before it has been moved.
        for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
            m_pData[i + nCount] = static_cast<CString&&>(m_pData[i]);
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = value;
}

void CStringArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize)
        AfxThrowInvalidArgException();
    // Moves the tail down over the removed run; SetSize then destroys the now-surplus slots at the
    // end.
    for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i)
        m_pData[i] = static_cast<CString&&>(m_pData[i + nCount]);
    SetSize(m_nSize - nCount);
}
