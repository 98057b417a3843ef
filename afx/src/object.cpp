// SPDX-License-Identifier: MIT
// Run-time classes, CObject, the exception classes and the framework's allocator.
#include "afx.h"
#include <cstdlib>
#include <cstring>
#include <cwchar>

// ---------------------------------------------------------------------------------------
// Run-time classes

const CRuntimeClass CObject::classCObject = {
    "CObject", sizeof(CObject), 0xFFFF, nullptr, &CObject::_GetBaseClass, nullptr, nullptr};

// CObject is the root: its null base ends every IsDerivedFrom walk.
CRuntimeClass* PASCAL CObject::_GetBaseClass() { return nullptr; }
CRuntimeClass* PASCAL CObject::GetThisClass() { return const_cast<CRuntimeClass*>(&classCObject); }
CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// Walks from this class through each base, matching by address. A class whose base function is
// null ends the walk, and a null pBaseClass never matches, so it gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr;
         p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : nullptr) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CObject* CRuntimeClass::CreateObject() const
{
    // A class without a factory function gives null.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Exceptions

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

namespace {
BOOL CopyMessage(LPCWSTR text, LPWSTR lpszError, UINT nMaxError)
{
    // Copies at most nMaxError - 1 characters and always ends with a null. For example, nMaxError
    // 4 with "Out of memory." gives "Out". The result is FALSE only when there is no buffer.
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    wcsncpy(lpszError, text, nMaxError - 1);
    lpszError[nMaxError - 1] = L'\0';
    return TRUE;
}

// The memory exception is preallocated: reporting that memory ran out must not need any.
CMemoryException g_memoryException;
}  // namespace

void CException::Delete()
{
    // With m_bAutoDelete clear, Delete leaves the object alone.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"Unknown error.", lpszError, nMaxError);
}

BOOL CMemoryException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"Out of memory.", lpszError, nMaxError);
}

BOOL CInvalidArgException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"Invalid argument.", lpszError, nMaxError);
}

void AFXAPI AfxThrowMemoryException()
{
    // Every throw hands out the same object, and nothing is allocated.
    throw static_cast<CMemoryException*>(&g_memoryException);
}

void AFXAPI AfxThrowInvalidArgException()
{
    // If even this allocation fails, the preallocated memory exception is thrown instead.
    CInvalidArgException* pException = new (std::nothrow) CInvalidArgException;
    if (pException == nullptr)
        AfxThrowMemoryException();
    throw pException;
}

// ---------------------------------------------------------------------------------------
// Allocator

namespace {
// Countdown for AfxTestFailAllocation: -1 is off, 0 fails the next allocation.
volatile LONG g_allocationsBeforeFailure = -1;

// Steps the countdown atomically and retries when another thread changed it in between. Only the
// caller that moves it from 0 to -1 gets true, so one arming fails one allocation. For example,
// with nSkip 2 the counts go 2→1, 1→0, then 0→-1, and the third allocation fails.
bool ShouldFailThisAllocation()
{
    LONG n = g_allocationsBeforeFailure;
    while (n >= 0) {
        LONG next = n == 0 ? -1 : n - 1;
        LONG seen = InterlockedCompareExchange(&g_allocationsBeforeFailure, next, n);
        if (seen == n)
            return n == 0;
        n = seen;
    }
    return false;
}
}  // namespace

void* AFXAPI AfxAllocMemory(size_t nBytes)
{
    if (ShouldFailThisAllocation())
        AfxThrowMemoryException();
    // A request for zero bytes still gets a block of its own.
    void* p = std::malloc(nBytes == 0 ? 1 : nBytes);
    if (p == nullptr)
        AfxThrowMemoryException();
    return p;
}

void AFXAPI AfxFreeMemory(void* p)
{
    std::free(p);
}

void AFXAPI AfxTestFailAllocation(int nSkip)
{
    // Any negative value turns the countdown off.
    InterlockedExchange(&g_allocationsBeforeFailure, nSkip < 0 ? -1 : nSkip);
}
