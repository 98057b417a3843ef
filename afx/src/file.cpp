// SPDX-License-Identifier: MIT
// CTime, CFile::GetStatus and CFileFind.
#include "afx.h"
#include <cwchar>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {
// FILETIME counts 100 ns steps since 1601-01-01; CTime counts seconds since 1970-01-01.
constexpr unsigned long long kFileTimeTicksPerSecond = 10000000ULL;
constexpr unsigned long long kSecondsFrom1601To1970 = 11644473600ULL;
}  // namespace

CTime::CTime(const FILETIME& fileTime)
{
    unsigned long long ticks =
        (static_cast<unsigned long long>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    m_time = static_cast<__time64_t>(ticks / kFileTimeTicksPerSecond) -
             static_cast<__time64_t>(kSecondsFrom1601To1970);
}

namespace {
bool IsZero(const FILETIME& time) { return time.dwLowDateTime == 0 && time.dwHighDateTime == 0; }

// Whether the name holds a search wildcard. The \\?\ prefix of long paths is not one.
bool HasWildcards(LPCWSTR lpszName)
{
    if (wcsncmp(lpszName, L"\\\\?\\", 4) == 0)
        lpszName += 4;
    return wcspbrk(lpszName, L"*?") != nullptr;
}

bool EndsWithSeparator(LPCWSTR lpszName)
{
    size_t n = wcslen(lpszName);
    return n > 0 && (lpszName[n - 1] == L'\\' || lpszName[n - 1] == L'/');
}
}  // namespace

BOOL PASCAL CFile::GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus)
{
    if (lpszFileName == nullptr || *lpszFileName == L'\0')
        return FALSE;
    DWORD n = GetFullPathNameW(lpszFileName, MAX_PATH, rStatus.m_szFullName, nullptr);
    if (n == 0 || n >= MAX_PATH) {
        rStatus.m_szFullName[0] = L'\0';
        return FALSE;
    }
    // A pattern would be answered by its first match: it names no single file.
    if (HasWildcards(lpszFileName))
        return FALSE;
    // The attributes of exactly the object named; unlike a search, this finds folders given
    // with a trailing separator and drives' root folders.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(rStatus.m_szFullName, GetFileExInfoStandard, &data))
        return FALSE;
    if (EndsWithSeparator(rStatus.m_szFullName) && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0xFF);
    rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    // A time the file system does not keep is zero; 0 seconds after 1970 is a real time.
    rStatus.m_ctime = IsZero(data.ftCreationTime) ? rStatus.m_mtime : CTime(data.ftCreationTime);
    rStatus.m_atime = IsZero(data.ftLastAccessTime) ? rStatus.m_mtime : CTime(data.ftLastAccessTime);
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// CFileFind

CFileFind::CFileFind() : m_hFind(INVALID_HANDLE_VALUE), m_found{}, m_next{}, m_bHaveNext(FALSE), m_bHaveCurrent(FALSE) {}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE) {
        FindClose(m_hFind);
        m_hFind = INVALID_HANDLE_VALUE;
    }
    m_bHaveNext = FALSE;
    m_bHaveCurrent = FALSE;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCWSTR pstrName, DWORD)
{
    Close();
    if (pstrName == nullptr)
        pstrName = L"*.*";
    m_hFind = FindFirstFileW(pstrName, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHaveNext = TRUE;

    // The root is the pattern's folder, taken from its full path.
    wchar_t full[MAX_PATH];
    wchar_t* pName = nullptr;
    DWORD n = GetFullPathNameW(pstrName, MAX_PATH, full, &pName);
    if (n > 0 && n < MAX_PATH) {
        if (pName != nullptr)
            *pName = L'\0';
        m_strRoot = full;
    } else {
        // Too long for a full path: cut the pattern at its last separator instead.
        CString pattern(pstrName);
        int nSlash = pattern.ReverseFind(L'\\');
        int nForward = pattern.ReverseFind(L'/');
        if (nForward > nSlash)
            nSlash = nForward;
        m_strRoot = nSlash >= 0 ? pattern.Left(nSlash + 1) : CString();
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_hFind == INVALID_HANDLE_VALUE || !m_bHaveNext)
        return FALSE;
    m_found = m_next;
    m_bHaveCurrent = TRUE;
    m_bHaveNext = ::FindNextFileW(m_hFind, &m_next);
    return m_bHaveNext;
}

ULONGLONG CFileFind::GetLength() const
{
    if (!m_bHaveCurrent)
        return 0;
    return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

CString CFileFind::GetFileName() const
{
    return m_bHaveCurrent ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetRoot() const { return m_strRoot; }

CString CFileFind::GetFilePath() const
{
    CString path = m_strRoot;
    int n = path.GetLength();
    if (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/')
        path += L'\\';
    return path + GetFileName();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind(L'.');
    return nDot > 0 ? name.Left(nDot) : name;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return m_bHaveCurrent && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!m_bHaveCurrent || !IsDirectory())
        return FALSE;
    const wchar_t* p = m_found.cFileName;
    return (p[0] == L'.' && p[1] == L'\0') || (p[0] == L'.' && p[1] == L'.' && p[2] == L'\0');
}
