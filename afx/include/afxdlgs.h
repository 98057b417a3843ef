// SPDX-License-Identifier: MIT
// The common dialogs: CFileDialog (open and save).
//
//     CFileDialog dlg(TRUE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
//                     L"Text files (*.txt)|*.txt|All files (*.*)|*.*||", this);
//     if (dlg.DoModal() == IDOK)
//         Open(dlg.GetPathName());
//
// The filter is the usual '|'-separated list of description and pattern pairs, ended by
// "||". With OFN_ALLOWMULTISELECT, walk the chosen files with GetStartPosition and
// GetNextPathName.
//
// Deviations from the usual framework class, on purpose:
// - The dialog is the platform's own (GetOpenFileNameW / GetSaveFileNameW, explorer
//   style); bVistaStyle is accepted and ignored, and there is no customisation through
//   OnFileNameOK, OnLBSelChangedNotify or a template of the host's own.
// - The file-name buffer is the object's own and large enough for a multi-selection of
//   many files (32767 characters with OFN_ALLOWMULTISELECT, MAX_PATH otherwise); a
//   caller may still point m_ofn.lpstrFile at a buffer of its own.
// - DoModal gives IDOK or IDCANCEL, and also IDCANCEL when the dialog fails (the buffer
//   too small, say): CommDlgExtendedError() tells why.
#pragma once

#include "afxwin.h"

#include <commdlg.h>

class AFX_API CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    INT_PTR DoModal() override;

    // The chosen file: full path, name with extension, extension alone, name alone; the
    // first file of a multi-selection.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder of the chosen file(s), without a trailing backslash (unless a root).
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // Multi-selection: null when nothing was chosen.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAMEW m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;      // the filter with '|' turned into NULs
    CString m_strDefExt;
    wchar_t* m_szFileName;    // the object's own buffer (see above)
    DWORD m_nFileNameSize;

public:
    ~CFileDialog() override;
};
