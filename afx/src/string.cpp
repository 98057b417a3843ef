// SPDX-License-Identifier: MIT
// CString and the string manager that every module shares.
#include "afx.h"
#include "afximpl.h"
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

// ---------------------------------------------------------------------------------------
// String manager

namespace {
// The shared empty string: a buffer of length 0 that is never freed.
struct NilString
{
    // A negative reference count marks this buffer: AddRef, AfxStringRelease and SetLength all
    // skip it, so it is never counted, changed in length or freed.
    CStringData header{-1, 0, 0};
    // Gives data() of the empty buffer a terminator to point at.
    wchar_t terminator[2]{};
} g_nil;
}  // namespace

CStringData* AFXAPI AfxStringNil() { return &g_nil.header; }

CStringData* AFXAPI AfxStringAllocate(int nChars)
{
    // Caps nChars so that the header plus nChars+1 two-byte characters still fits in an int.
    if (nChars < 0 || nChars > (INT_MAX - static_cast<int>(sizeof(CStringData))) / 2 - 1)
        AfxThrowMemoryException();
    // Every zero-length request shares the one empty buffer.
    if (nChars == 0)
        return &g_nil.header;
    // Round small requests up a little so that short appends do not reallocate each time.
    int nAlloc = nChars < 8 ? 8 : nChars;
    // One extra character is allocated for the terminator. For example, nChars 3 becomes nAlloc 8,
    // which is 9 wchar_t after the header.
    auto* pData = static_cast<CStringData*>(
        AfxAllocMemory(sizeof(CStringData) + (static_cast<size_t>(nAlloc) + 1) * sizeof(wchar_t)));
    pData->nRefs = 1;
    pData->nDataLength = 0;
    pData->nAllocLength = nAlloc;
    pData->data()[0] = L'\0';
    return pData;
}

void AFXAPI AfxStringRelease(CStringData* pData)
{
    // A null pointer and the shared empty buffer are both left alone.
    if (pData == nullptr || pData->nRefs < 0)
        return;
    // A count of 1 is our own reference, the only one: no other string can reach the
    // buffer to change the count meanwhile, so the locked decrement is not needed.
    if (pData->nRefs == 1 || InterlockedDecrement(&pData->nRefs) == 0)
        AfxFreeMemory(pData);
}

namespace {
// A null pointer counts as length 0.
int SafeLength(const wchar_t* psz) { return psz ? static_cast<int>(wcslen(psz)) : 0; }

void AddRef(CStringData* pData)
{
    // The shared empty buffer's count stays negative.
    if (pData->nRefs >= 0)
        InterlockedIncrement(&pData->nRefs);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and assignment

CString::CString() { Attach(AfxStringNil()); }

CString::CString(const CString& src)
{
    // Copying shares the source's buffer and only raises its reference count.
    CStringData* pData = src.GetData();
    AddRef(pData);
    Attach(pData);
}

CString::CString(CString&& src) noexcept
{
    m_pszData = src.m_pszData;
    // Leaves the source on the empty buffer so that its destructor releases nothing.
    src.Attach(AfxStringNil());
}

CString::CString(const wchar_t* psz)
{
    Attach(AfxStringNil());
    // IS_INTRESOURCE treats a pointer value that fits in 16 bits as a string resource ID and loads
    // that string instead.
    if (psz != nullptr && IS_INTRESOURCE(psz)) {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
        return;
    }
    SetText(psz, SafeLength(psz));
}

CString::CString(const wchar_t* pch, int nLength)
{
    Attach(AfxStringNil());
    // A negative length, or a null pointer with a nonzero length, throws.
    if (nLength < 0 || (pch == nullptr && nLength != 0))
        AfxThrowInvalidArgException();
    SetText(pch, nLength);
}

CString::CString(wchar_t ch, int nRepeat)
{
    Attach(AfxStringNil());
    // A repeat count of zero or less leaves the string empty.
    if (nRepeat > 0) {
        wchar_t* p = PrepareWrite(nRepeat);
        for (int i = 0; i < nRepeat; ++i)
            p[i] = ch;
        SetLength(nRepeat);
    }
}

CString::CString(const char* psz)
{
    Attach(AfxStringNil());
    if (psz == nullptr || *psz == '\0')
        return;
    // Called with a null buffer and length -1, it returns the wide count including the terminator,
    // so nChars-1 is the text length. A result of 0 (failure) or 1 (terminator only) leaves the
    // string empty.
    int nChars = MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
    if (nChars <= 1)
        return;
    wchar_t* p = PrepareWrite(nChars - 1);
    MultiByteToWideChar(CP_ACP, 0, psz, -1, p, nChars);
    SetLength(nChars - 1);
}

CString::~CString() { AfxStringRelease(GetData()); }

CString& CString::operator=(const CString& src)
{
    CStringData* pNew = src.GetData();
    CStringData* pOld = GetData();
    // When both strings already share a buffer nothing changes. Otherwise the new buffer is
    // referenced before the old one is released.
    if (pNew != pOld) {
        AddRef(pNew);
        Attach(pNew);
        AfxStringRelease(pOld);
    }
    return *this;
}

CString& CString::operator=(CString&& src) noexcept
{
    if (this != &src) {
        CStringData* pOld = GetData();
        m_pszData = src.m_pszData;
        src.Attach(AfxStringNil());
        // The old buffer is released only after the source has been taken over, so a failed
        // release cannot leave the string pointing at freed memory.
        AfxStringRelease(pOld);
    }
    return *this;
}

CString& CString::operator=(const wchar_t* psz)
{
    SetText(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    // Stores exactly one character.
    SetText(&ch, 1);
    return *this;
}

void CString::Empty()
{
    CStringData* pOld = GetData();
    Attach(AfxStringNil());
    AfxStringRelease(pOld);
}

// ---------------------------------------------------------------------------------------
// Buffer handling

wchar_t* CString::PrepareWrite(int nLength)
{
    CStringData* pOld = GetData();
    // A private buffer with enough room is reused as it is.
    if (pOld->nRefs == 1 && nLength <= pOld->nAllocLength)
        return m_pszData;
    // Returns a private, writable buffer of at least nLength characters. The first min(old length,
    // nLength) characters are kept, and callers set the final length with SetLength.
    int nKeep = pOld->nDataLength < nLength ? pOld->nDataLength : nLength;
    // Grow geometrically when appending to a private buffer.
    int nAlloc = nLength;
    if (pOld->nRefs == 1 && nLength > pOld->nAllocLength && pOld->nAllocLength < INT_MAX / 4) {
        // Growing a private buffer takes at least half as much again. For example, nAllocLength 10
        // with nLength 11 allocates 15. The INT_MAX/4 test keeps this sum from overflowing.
        int nGrown = pOld->nAllocLength + pOld->nAllocLength / 2;
        if (nGrown > nAlloc)
            nAlloc = nGrown;
    }
    CStringData* pNew = AfxStringAllocate(nAlloc);
    if (nKeep > 0)
        wmemcpy(pNew->data(), pOld->data(), static_cast<size_t>(nKeep));
    pNew->nDataLength = nKeep;
    pNew->data()[nKeep] = L'\0';
    Attach(pNew);
    // The old buffer is released only after its text has been copied out.
    AfxStringRelease(pOld);
    return m_pszData;
}

void CString::SetLength(int nLength)
{
    CStringData* pData = GetData();
    if (pData->nRefs < 0)   // the shared empty buffer stays untouched
        return;
    // Precondition: nLength must not exceed nAllocLength, because the terminator is written at
    // that index.
    pData->nDataLength = nLength;
    m_pszData[nLength] = L'\0';
}

void CString::SetText(const wchar_t* pch, int nLength)
{
    if (nLength == 0) {
        Empty();
        return;
    }
    // The source may lie inside our own buffer: build the new text before releasing it.
    CStringData* pOld = GetData();
    // Also counts a pointer at our own terminator as inside the buffer.
    bool overlaps = pch >= m_pszData && pch <= m_pszData + pOld->nDataLength;
    // A shared buffer, one too small, or a source inside it gets a fresh buffer. Only a private
    // buffer with room that does not hold the source is overwritten in place.
    if (overlaps || pOld->nRefs != 1 || nLength > pOld->nAllocLength) {
        CStringData* pNew = AfxStringAllocate(nLength);
        wmemcpy(pNew->data(), pch, static_cast<size_t>(nLength));
        pNew->nDataLength = nLength;
        pNew->data()[nLength] = L'\0';
        Attach(pNew);
        AfxStringRelease(pOld);
        return;
    }
    wmemcpy(m_pszData, pch, static_cast<size_t>(nLength));
    SetLength(nLength);
}

wchar_t* CString::GetBuffer() { return PrepareWrite(GetLength()); }

wchar_t* CString::GetBuffer(int nMinLength)
{
    if (nMinLength < 0)
        AfxThrowInvalidArgException();
    // Never shrinks: the buffer holds at least the current text.
    return PrepareWrite(nMinLength > GetLength() ? nMinLength : GetLength());
}

wchar_t* CString::GetBufferSetLength(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    wchar_t* p = PrepareWrite(nLength);
    SetLength(nLength);
    return p;
}

void CString::ReleaseBuffer(int nNewLength)
{
    CStringData* pData = GetData();
    if (pData->nRefs < 0)
        return;
    if (nNewLength < 0)
        nNewLength = static_cast<int>(wcsnlen(m_pszData, static_cast<size_t>(pData->nAllocLength)));
    if (nNewLength > pData->nAllocLength)
        AfxThrowInvalidArgException();
    SetLength(nNewLength);
}

// ---------------------------------------------------------------------------------------
// Access

wchar_t CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, wchar_t ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    // PrepareWrite makes a shared buffer private first, so other strings sharing it keep the old
    // character.
    PrepareWrite(GetLength())[nIndex] = ch;
}

// ---------------------------------------------------------------------------------------
// Concatenation

void CString::Concat(const wchar_t* pch1, int n1, const wchar_t* pch2, int n2)
{
    // Keeps n1+n2 within the limit that AfxStringAllocate accepts.
    if (n1 > INT_MAX / 2 - n2)
        AfxThrowMemoryException();
    CStringData* pNew = AfxStringAllocate(n1 + n2);
    if (n1 > 0)
        wmemcpy(pNew->data(), pch1, static_cast<size_t>(n1));
    if (n2 > 0)
        wmemcpy(pNew->data() + n1, pch2, static_cast<size_t>(n2));
    // When both lengths are 0, AfxStringAllocate hands back the shared empty buffer, which must
    // not be written.
    if (pNew->nRefs >= 0) {
        pNew->nDataLength = n1 + n2;
        pNew->data()[n1 + n2] = L'\0';
    }
    CStringData* pOld = GetData();
    Attach(pNew);
    // The new text is complete before the old buffer goes, so pch1 or pch2 may point into this
    // string.
    AfxStringRelease(pOld);
}

CString& CString::Append(const wchar_t* pch, int nLength)
{
    if (nLength < 0 || (pch == nullptr && nLength != 0))
        AfxThrowInvalidArgException();
    if (nLength == 0)
        return *this;
    int nOld = GetLength();
    // Keeps the sum of the lengths below INT_MAX/2.
    if (nOld > INT_MAX / 2 - nLength)
        AfxThrowMemoryException();
    // Appending a piece of ourselves: PrepareWrite may move the buffer, so copy first.
    if (pch >= m_pszData && pch <= m_pszData + nOld) {
        Concat(m_pszData, nOld, pch, nLength);
        return *this;
    }
    // With a private buffer this usually grows in place, or geometrically, so repeated appends
    // seldom reallocate.
    wchar_t* p = PrepareWrite(nOld + nLength);
    wmemcpy(p + nOld, pch, static_cast<size_t>(nLength));
    SetLength(nOld + nLength);
    return *this;
}

CString& CString::Append(const wchar_t* psz) { return Append(psz, SafeLength(psz)); }
CString& CString::AppendChar(wchar_t ch) { return Append(&ch, 1); }
CString& CString::operator+=(const CString& str) { return Append(str.m_pszData, str.GetLength()); }
CString& CString::operator+=(const wchar_t* psz) { return Append(psz); }
CString& CString::operator+=(wchar_t ch) { return AppendChar(ch); }

CString operator+(const CString& a, const CString& b)
{
    CString s;
    s.Concat(a, a.GetLength(), b, b.GetLength());
    return s;
}

CString operator+(const CString& a, const wchar_t* b)
{
    CString s;
    s.Concat(a, a.GetLength(), b, SafeLength(b));
    return s;
}

CString operator+(const wchar_t* a, const CString& b)
{
    CString s;
    s.Concat(a, SafeLength(a), b, b.GetLength());
    return s;
}

CString operator+(const CString& a, wchar_t b)
{
    CString s;
    s.Concat(a, a.GetLength(), &b, 1);
    return s;
}

CString operator+(wchar_t a, const CString& b)
{
    CString s;
    s.Concat(&a, 1, b, b.GetLength());
    return s;
}

// ---------------------------------------------------------------------------------------
// Comparison and searching

int CString::Compare(const wchar_t* psz) const { return wcscmp(m_pszData, psz ? psz : L""); }
int CString::CompareNoCase(const wchar_t* psz) const { return _wcsicmp(m_pszData, psz ? psz : L""); }

int CString::Find(wchar_t ch, int nStart) const
{
    int nLength = GetLength();
    // Any nStart outside the text returns -1, so an empty string never finds anything.
    if (nStart < 0 || nStart >= nLength)
        return -1;
    const wchar_t* p = wmemchr(m_pszData + nStart, ch, static_cast<size_t>(nLength - nStart));
    return p ? static_cast<int>(p - m_pszData) : -1;
}

int CString::Find(const wchar_t* pszSub, int nStart) const
{
    if (pszSub == nullptr)
        return -1;
    int nLength = GetLength();
    // Here nStart may equal the length. Because wcsstr matches an empty pszSub at once, Find(L"",
    // n) returns n.
    if (nStart < 0 || nStart > nLength)
        return -1;
    const wchar_t* p = wcsstr(m_pszData + nStart, pszSub);
    return p ? static_cast<int>(p - m_pszData) : -1;
}

int CString::ReverseFind(wchar_t ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pszData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(const wchar_t* pszCharSet) const
{
    if (pszCharSet == nullptr)
        return -1;
    size_t n = wcscspn(m_pszData, pszCharSet);
    // wcscspn returns the full length when no character of the set occurs, and that maps to -1.
    return static_cast<int>(n) < GetLength() ? static_cast<int>(n) : -1;
}

// ---------------------------------------------------------------------------------------
// Extraction

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    int nLength = GetLength();
    // Both arguments are clamped into the text, never rejected. For example, length 5 with Mid(3,
    // 10) gives 2 characters from index 3.
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLength)
        nFirst = nLength;
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    // The whole text is returned by sharing this buffer, not copied.
    if (nFirst == 0 && nCount == nLength)
        return *this;
    return CString(m_pszData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    int nLength = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > nLength)
        nCount = nLength;
    // For example, length 5 with Right(2) becomes Mid(3, 2).
    return Mid(nLength - nCount, nCount);
}

// ---------------------------------------------------------------------------------------
// Changing in place

CString& CString::MakeUpper()
{
    if (!IsEmpty())
        CharUpperBuffW(PrepareWrite(GetLength()), static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty())
        CharLowerBuffW(PrepareWrite(GetLength()), static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeReverse()
{
    int n = GetLength();
    if (n > 1) {
        // Swaps from both ends toward the middle, in a private buffer.
        wchar_t* p = PrepareWrite(n);
        for (int i = 0, j = n - 1; i < j; ++i, --j) {
            wchar_t t = p[i];
            p[i] = p[j];
            p[j] = t;
        }
    }
    return *this;
}

namespace {
template <class IsTarget>
void TrimRange(const wchar_t* p, int nLength, IsTarget isTarget, bool left, bool right, int& nStart, int& nEnd)
{
    // Yields the half-open range [nStart, nEnd) that survives trimming. With both sides set and
    // all characters targets, the range ends up empty.
    nStart = 0;
    nEnd = nLength;
    if (left)
        while (nStart < nEnd && isTarget(p[nStart]))
            ++nStart;
    if (right)
        while (nEnd > nStart && isTarget(p[nEnd - 1]))
            --nEnd;
}
}  // namespace

// Defines three overloads for each trim: whitespace by iswspace, one given character, or any
// character of a set. The text is replaced only when something was trimmed. The c != L'\0' test is
// needed because wcschr would otherwise find the set's terminator.
#define TQ_DEFINE_TRIM(Name, left, right)                                                   \
    CString& CString::Name()                                                                \
    {                                                                                       \
        int s, e;                                                                           \
        TrimRange(m_pszData, GetLength(), [](wchar_t c) { return iswspace(c) != 0; }, left, \
                  right, s, e);                                                             \
        if (s != 0 || e != GetLength())                                                     \
            *this = Mid(s, e - s);                                                          \
        return *this;                                                                       \
    }                                                                                       \
    CString& CString::Name(wchar_t chTarget)                                                \
    {                                                                                       \
        int s, e;                                                                           \
        TrimRange(m_pszData, GetLength(), [=](wchar_t c) { return c == chTarget; }, left,   \
                  right, s, e);                                                             \
        if (s != 0 || e != GetLength())                                                     \
            *this = Mid(s, e - s);                                                          \
        return *this;                                                                       \
    }                                                                                       \
    CString& CString::Name(const wchar_t* pszTargets)                                       \
    {                                                                                       \
        if (pszTargets == nullptr || *pszTargets == L'\0')                                  \
            return *this;                                                                   \
        int s, e;                                                                           \
        TrimRange(m_pszData, GetLength(),                                                   \
                  [=](wchar_t c) { return c != L'\0' && wcschr(pszTargets, c) != nullptr; },  \
                  left, right, s, e);                                                       \
        if (s != 0 || e != GetLength())                                                     \
            *this = Mid(s, e - s);                                                          \
        return *this;                                                                       \
    }

TQ_DEFINE_TRIM(Trim, true, true)
TQ_DEFINE_TRIM(TrimLeft, true, false)
TQ_DEFINE_TRIM(TrimRight, false, true)
#undef TQ_DEFINE_TRIM

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int nCount = 0;
    // Equal characters report no replacements.
    if (chOld == chNew)
        return 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pszData[i] == chOld) {
            // The first hit makes the buffer private. Later hits get the same buffer back, and
            // m_pszData stays current after each call.
            PrepareWrite(GetLength())[i] = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(const wchar_t* pszOld, const wchar_t* pszNew)
{
    int nOldLength = SafeLength(pszOld);
    if (nOldLength == 0)
        return 0;
    int nNewLength = SafeLength(pszNew);
    int nCount = 0;
    CString result;
    int nPos = 0;
    // Scans left to right for matches that do not overlap. For example, replacing "aa" with "b" in
    // "aaa" finds a hit at 0, resumes at 2, and gives "ba" with a count of 1.
    for (;;) {
        int nHit = Find(pszOld, nPos);
        if (nHit < 0)
            break;
        result.Append(m_pszData + nPos, nHit - nPos);
        result.Append(pszNew ? pszNew : L"", nNewLength);
        nPos = nHit + nOldLength;
        ++nCount;
    }
    // With no hit the string and its buffer stay as they were.
    if (nCount > 0) {
        result.Append(m_pszData + nPos, GetLength() - nPos);
        *this = result;
    }
    return nCount;
}

int CString::Remove(wchar_t ch)
{
    int nLength = GetLength();
    // Checks first so that a string without ch keeps its shared buffer.
    if (Find(ch) < 0)
        return 0;
    wchar_t* p = PrepareWrite(nLength);
    int nOut = 0;
    // Compacts the kept characters toward the front in one pass; the returned value is the number
    // removed.
    for (int i = 0; i < nLength; ++i)
        if (p[i] != ch)
            p[nOut++] = p[i];
    SetLength(nOut);
    return nLength - nOut;
}

int CString::Insert(int nIndex, const wchar_t* psz)
{
    int nLength = GetLength();
    // nIndex is clamped into 0 to length, and the return value is the new length.
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLength)
        nIndex = nLength;
    int nInsert = SafeLength(psz);
    if (nInsert > 0) {
        CString result(m_pszData, nIndex);
        result.Append(psz, nInsert);
        result.Append(m_pszData + nIndex, nLength - nIndex);
        *this = result;
    }
    return GetLength();
}

int CString::Insert(int nIndex, wchar_t ch)
{
    wchar_t text[2] = {ch, L'\0'};
    // A null character inserts nothing.
    if (ch == L'\0')
        return GetLength();
    return Insert(nIndex, text);
}

int CString::Delete(int nIndex, int nCount)
{
    int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // A count of zero or less, or an index at or past the end, deletes nothing. A count that runs
    // past the end is cut short.
    if (nCount > 0 && nIndex < nLength) {
        if (nCount > nLength - nIndex)
            nCount = nLength - nIndex;
        wchar_t* p = PrepareWrite(nLength);
        // wmemmove is used because the source and target ranges overlap.
        wmemmove(p + nIndex, p + nIndex + nCount, static_cast<size_t>(nLength - nIndex - nCount));
        SetLength(nLength - nCount);
    }
    return GetLength();
}

// ---------------------------------------------------------------------------------------
// Formatting. The C runtime's own wide printf (not the C99 one that the compiler may put
// in its place) gives the Windows meaning of %s in a wide format: a wide string.

extern "C" {
_CRTIMP int __cdecl _vscwprintf(const wchar_t* format, va_list args);
_CRTIMP int __cdecl _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);
}

namespace {
// The formatted text in a string of its own. The arguments are read while no string of
// ours is being changed, so they may point into any string, the one being appended to
// included.
CString FormatToNewString(const wchar_t* pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list sizing;
    // args is read twice, once to measure and once to write, so the measuring pass gets its own
    // copy.
    va_copy(sizing, args);
    // The count excludes the terminator; a negative result means the format is invalid.
    int nLength = _vscwprintf(pszFormat, sizing);
    va_end(sizing);
    if (nLength < 0)
        AfxThrowInvalidArgException();
    CString text;
    if (nLength > 0) {
        wchar_t* p = text.GetBuffer(nLength);
        // The room passed is nLength+1 so that the terminator fits.
        _vsnwprintf(p, static_cast<size_t>(nLength) + 1, pszFormat, args);
        text.ReleaseBuffer(nLength);
    }
    return text;
}
}  // namespace

void CString::AppendFormatV(const wchar_t* pszFormat, va_list args)
{
    CString text = FormatToNewString(pszFormat, args);
    // An empty target simply takes over the formatted buffer.
    if (IsEmpty())
        *this = static_cast<CString&&>(text);
    else
        Append(text, text.GetLength());
}

void CString::FormatV(const wchar_t* pszFormat, va_list args)
{
    *this = FormatToNewString(pszFormat, args);
}

void CString::FormatVarArgs(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // The catch runs va_end before rethrowing, so the argument list is closed on every exit.
    try {
        FormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CString::AppendFormatVarArgs(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    try {
        AppendFormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// ---------------------------------------------------------------------------------------
// Resources

BOOL CString::LoadString(UINT nID)
{
    // Module by module: a module may hold the block of 16 strings around nID (string
    // resources are filed by block) without holding nID itself.
    if (!AfxLoadStringFromResources(nID, *this)) {
        // A string that fails to load is left empty.
        Empty();
        return FALSE;
    }
    return TRUE;
}
