// SPDX-License-Identifier: MIT
// CFileDialog: the platform's open and save dialogs.
#include "afxdlgs.h"
#include "afximpl.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_szFileName(nullptr), m_nFileNameSize(0)
{
    m_pParentWnd = pParentWnd;
    m_nFileNameSize = (dwFlags & OFN_ALLOWMULTISELECT) ? 32767 : MAX_PATH;
    m_szFileName = static_cast<wchar_t*>(AfxAllocMemory(m_nFileNameSize * sizeof(wchar_t)));
    m_szFileName[0] = L'\0';
    if (lpszFileName != nullptr)
        wcsncpy_s(m_szFileName, m_nFileNameSize, lpszFileName, _TRUNCATE);

    if (lpszDefExt != nullptr)
        m_strDefExt = lpszDefExt;
    if (lpszFilter != nullptr) {
        // "Text (*.txt)|*.txt||" -> "Text (*.txt)\0*.txt\0\0": the platform's form.
        m_strFilter = lpszFilter;
        int nLength = m_strFilter.GetLength();
        wchar_t* p = m_strFilter.GetBuffer(nLength + 1);
        for (int i = 0; i < nLength; ++i) {
            if (p[i] == L'|')
                p[i] = L'\0';
        }
        p[nLength] = L'\0';
        m_strFilter.ReleaseBuffer(nLength + 1);   // an extra NUL: the list always ends with two
    }

    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = m_nFileNameSize;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strDefExt);
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strFilter);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.hInstance = AfxGetInstanceHandle();
}

CFileDialog::~CFileDialog() { AfxFreeMemory(m_szFileName); }

INT_PTR CFileDialog::DoModal()
{
    // Owned as a dialog of ours would be: the parent, else this thread's main window.
    HWND hOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : AfxMainWindowOfThisThread();
    if (hOwner != nullptr && m_pParentWnd == nullptr) {
        HWND hTop = ::GetAncestor(hOwner, GA_ROOT);
        hOwner = ::GetLastActivePopup(hTop ? hTop : hOwner);
    }
    m_ofn.hwndOwner = hOwner;
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

namespace {
// With OFN_ALLOWMULTISELECT (explorer style) the buffer holds the folder, then each
// name, each ended by NUL, and a second NUL at the end; one file alone is a full path.
bool IsMultiple(const OPENFILENAMEW& ofn)
{
    if (!(ofn.Flags & OFN_ALLOWMULTISELECT) || ofn.lpstrFile == nullptr || ofn.lpstrFile[0] == L'\0')
        return false;
    const wchar_t* second = ofn.lpstrFile + wcslen(ofn.lpstrFile) + 1;
    return *second != L'\0';
}

CString Join(const wchar_t* folder, const wchar_t* name)
{
    CString path(folder);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\')
        path += L'\\';
    path += name;
    return path;
}
}  // namespace

CString CFileDialog::GetPathName() const
{
    if (m_ofn.lpstrFile == nullptr)
        return CString();
    if (IsMultiple(m_ofn))
        return Join(m_ofn.lpstrFile, m_ofn.lpstrFile + wcslen(m_ofn.lpstrFile) + 1);
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    int nSlash = path.ReverseFind(L'\\');
    return nSlash < 0 ? path : path.Mid(nSlash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind(L'.');
    return nDot < 0 ? CString() : name.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind(L'.');
    return nDot < 0 ? name : name.Left(nDot);
}

CString CFileDialog::GetFolderPath() const
{
    if (m_ofn.lpstrFile == nullptr)
        return CString();
    if (IsMultiple(m_ofn))
        return CString(m_ofn.lpstrFile);
    CString path(m_ofn.lpstrFile);
    int nSlash = path.ReverseFind(L'\\');
    if (nSlash < 0)
        return CString();
    // Keep the backslash of a root ("C:\").
    return path.Left(nSlash == 2 && path[1] == L':' ? nSlash + 1 : nSlash);
}

// A position is the offset (plus one) of the next name in the buffer.
POSITION CFileDialog::GetStartPosition() const
{
    if (m_ofn.lpstrFile == nullptr || m_ofn.lpstrFile[0] == L'\0')
        return nullptr;
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    INT_PTR offset = reinterpret_cast<INT_PTR>(pos) - 1;
    if (pos == nullptr || offset < 0 || m_ofn.lpstrFile == nullptr) {
        pos = nullptr;
        return CString();
    }
    if (!IsMultiple(m_ofn)) {
        pos = nullptr;
        return CString(m_ofn.lpstrFile);
    }
    const wchar_t* folder = m_ofn.lpstrFile;
    const wchar_t* name = m_ofn.lpstrFile + offset;
    if (offset == 0)
        name = folder + wcslen(folder) + 1;   // the first name follows the folder
    CString path = Join(folder, name);
    const wchar_t* next = name + wcslen(name) + 1;
    pos = *next == L'\0' ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next - m_ofn.lpstrFile) + 1);
    return path;
}
