// SPDX-License-Identifier: MIT
// CString: the framework's UTF-16 string.
//
// A CString is one pointer to the characters of a reference-counted buffer. The buffers
// come from the string manager inside the framework DLL (AfxStringAllocate and friends),
// so a string built in one module (the host, an extension library) may be copied, changed
// and released in any other: every module goes through the same allocator and the same
// reference counts. Copies share a buffer until one of them is changed (copy on write).
//
// Deviations from the usual framework class, on purpose:
// - Only the members that our hosts and libraries use are here.
// - Allocation failure throws CMemoryException* (a shared static object; calling
//   Delete() on it is harmless), as the framework's allocator does everywhere.
// - Format and AppendFormat use the C runtime's wide printf rules: %s takes a wide string,
//   %hs a narrow one, %I64d / %lld a 64-bit integer. They are variadic templates that hand
//   each CString argument over as its text (const wchar_t*), so s.Format(L"%s=%s", name,
//   value) works with CString arguments as the usual idiom expects; every other argument
//   goes to the C runtime's formatter unchanged (another class type would reach `...` as an
//   object, which our builds refuse to compile: -Werror=conditionally-supported). FormatV
//   and AppendFormatV take a va_list as before.
// - AppendFormat may be given the string's own text as an argument: the new text is
//   formatted into a buffer of its own before this string's buffer changes.
// - LoadString looks for the string itself, not for its block of 16: the host's resources
//   first, then each extension library of the chain, newest first.
// - CString(MAKEINTRESOURCE(id)) loads string resource id, as the usual constructor does.
// - Comparisons without regard to case use the C runtime's _wcsicmp.
#pragma once

#include "afxver_.h"
#include <cstdarg>
#include <type_traits>

struct CStringData
{
    volatile LONG nRefs;   // -1 marks the shared empty buffer, which is never freed
    int nDataLength;       // characters in use, without the terminator
    int nAllocLength;      // characters that fit, without the terminator
    wchar_t* data() { return reinterpret_cast<wchar_t*>(this + 1); }
};

// The string manager. AfxStringAllocate throws CMemoryException* when memory runs out.
AFX_API CStringData* AFXAPI AfxStringAllocate(int nChars);
AFX_API void AFXAPI AfxStringRelease(CStringData* pData);
AFX_API CStringData* AFXAPI AfxStringNil();

class AFX_API CString
{
public:
    CString();
    CString(const CString& src);
    CString(CString&& src) noexcept;
    // A resource identifier (MAKEINTRESOURCE(id)) loads that string resource (LoadString).
    CString(const wchar_t* psz);
    CString(const wchar_t* pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    // Narrow text is taken in the ANSI code page.
    explicit CString(const char* psz);
    ~CString();

    CString& operator=(const CString& src);
    CString& operator=(CString&& src) noexcept;
    CString& operator=(const wchar_t* psz);
    CString& operator=(wchar_t ch);

    CString& operator+=(const CString& str);
    CString& operator+=(const wchar_t* psz);
    CString& operator+=(wchar_t ch);

    // Length and access
    int GetLength() const { return GetData()->nDataLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();
    wchar_t GetAt(int nIndex) const;           // throws CInvalidArgException* when out of range
    void SetAt(int nIndex, wchar_t ch);        // likewise
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    operator const wchar_t*() const { return m_pszData; }
    const wchar_t* GetString() const { return m_pszData; }

    // Comparison
    int Compare(const wchar_t* psz) const;
    int CompareNoCase(const wchar_t* psz) const;

    // Searching: -1 when not found
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(const wchar_t* pszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* pszCharSet) const;

    // Extraction; out-of-range counts are clamped, never an error
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    // Changing in place; each returns *this
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();                       // white space by iswspace
    CString& Trim(wchar_t chTarget);
    CString& Trim(const wchar_t* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(const wchar_t* pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(const wchar_t* pszTargets);
    CString& Append(const wchar_t* psz);
    CString& Append(const wchar_t* pch, int nLength);
    CString& AppendChar(wchar_t ch);
    int Replace(wchar_t chOld, wchar_t chNew);                 // number replaced
    int Replace(const wchar_t* pszOld, const wchar_t* pszNew); // number replaced
    int Remove(wchar_t ch);                                    // number removed
    int Insert(int nIndex, wchar_t ch);                        // new length
    int Insert(int nIndex, const wchar_t* psz);                // new length
    int Delete(int nIndex, int nCount = 1);                    // new length

    // printf-style formatting; CString arguments are taken as their text (see above).
    template <class... Args>
    void Format(const wchar_t* pszFormat, const Args&... args);
    template <class... Args>
    void AppendFormat(const wchar_t* pszFormat, const Args&... args);
    void FormatV(const wchar_t* pszFormat, va_list args);
    void AppendFormatV(const wchar_t* pszFormat, va_list args);

    // Loads a string resource, searching the host's resources and then each extension
    // library's. FALSE (and an empty string) when there is none.
    BOOL LoadString(UINT nID);

    // Direct buffer access. GetBuffer gives a private, writable buffer of at least
    // nMinLength characters (plus the terminator); ReleaseBuffer(-1) takes the length up
    // to the first NUL, ReleaseBuffer(n) exactly n characters.
    wchar_t* GetBuffer();
    wchar_t* GetBuffer(int nMinLength);
    wchar_t* GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Friends that build new strings
    friend AFX_API CString operator+(const CString& a, const CString& b);
    friend AFX_API CString operator+(const CString& a, const wchar_t* b);
    friend AFX_API CString operator+(const wchar_t* a, const CString& b);
    friend AFX_API CString operator+(const CString& a, wchar_t b);
    friend AFX_API CString operator+(wchar_t a, const CString& b);

private:
    // The C-style formatters behind Format and AppendFormat; their arguments are already
    // what the C runtime expects.
    void FormatVarArgs(const wchar_t* pszFormat, ...);
    void AppendFormatVarArgs(const wchar_t* pszFormat, ...);

    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    void Attach(CStringData* pData) { m_pszData = pData->data(); }
    void SetText(const wchar_t* pch, int nLength);
    // Makes the buffer private and able to hold nLength characters, keeping the text.
    wchar_t* PrepareWrite(int nLength);
    void SetLength(int nLength);
    void Concat(const wchar_t* pch1, int n1, const wchar_t* pch2, int n2);

    wchar_t* m_pszData;
};

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
inline bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const wchar_t* b) { return a.Compare(b) != 0; }
inline bool operator!=(const wchar_t* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

namespace afx_detail {
// What Format hands to the C-style formatter for one argument: a CString's text, anything
// else as it is (arrays as pointers).
template <class T>
auto FormatArg(const T& arg)
{
    if constexpr (std::is_base_of<CString, T>::value)
        return arg.GetString();
    else
        return arg;
}
}  // namespace afx_detail

template <class... Args>
inline void CString::Format(const wchar_t* pszFormat, const Args&... args)
{
    FormatVarArgs(pszFormat, afx_detail::FormatArg(args)...);
}

template <class... Args>
inline void CString::AppendFormat(const wchar_t* pszFormat, const Args&... args)
{
    AppendFormatVarArgs(pszFormat, afx_detail::FormatArg(args)...);
}

typedef CString CStringW;
