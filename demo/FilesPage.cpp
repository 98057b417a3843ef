// SPDX-License-Identifier: MIT
#include "FilesPage.h"

#include <TQBase.h>

#include "SampleApp.h"
#include "SampleHostIds.h"

// Routes the read and pick buttons to their handlers. The Enter key reaches OnReadVersion through
// OnEnterKey instead.
BEGIN_MESSAGE_MAP(CFilesPage, CSamplePage)
    ON_BN_CLICKED(IDC_FILES_READ, OnReadVersion)
    ON_BN_CLICKED(IDC_FILES_PICK, OnPickFolder)
END_MESSAGE_MAP()

CFilesPage::CFilesPage() : CSamplePage(IDD_PAGE_FILES) {}

void CFilesPage::DoDataExchange(CDataExchange* pDX)
{
    CSamplePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILES_APPPATH, m_appPath);
    DDX_Control(pDX, IDC_FILES_DRIVES, m_drives);
    DDX_Control(pDX, IDC_FILES_VERFILE, m_versionFile);
    DDX_Control(pDX, IDC_FILES_DESCRIPTION, m_description);
    DDX_Control(pDX, IDC_FILES_VERSION, m_version);
    DDX_Control(pDX, IDC_FILES_COMPANY, m_company);
    DDX_Control(pDX, IDC_FILES_FOLDER, m_folder);
    DDX_Control(pDX, IDC_FILES_LIST, m_files);
}

BOOL CFilesPage::OnInitDialog()
{
    // The base runs first because the control members below are used straight after it.
    CSamplePage::OnInitDialog();
    UseReportLook(m_drives);
    m_appPath.SetWindowText(GetAppPath());
    m_files.SetColumnWidth(160);
    // Sets the drive columns' titles before the drive rows fill columns 1 and 2. With no folder
    // listed yet, it also puts the placeholder line in the file list.
    OnLanguageChanged();
    ListDrives();
    // The library itself is a file with version texts.
    m_versionFile.SetWindowText(GetAppPath() + L"TQBase.dll");
    OnReadVersion();
    return TRUE;
}

void CFilesPage::OnLanguageChanged()
{
    SetColumnTitle(m_drives, 0, AppText(L"FILES_COL_DRIVE"), 60);
    SetColumnTitle(m_drives, 1, AppText(L"FILES_COL_TOTAL"), 80);
    SetColumnTitle(m_drives, 2, AppText(L"FILES_COL_FREE"), 80);
    // A listed folder's names are left alone; only the placeholder is retranslated.
    if (!m_folderListed) {
        m_files.ResetContent();
        m_files.AddString(AppText(L"FILES_NONE"));
    }
}

void CFilesPage::ListDrives()
{
    m_drives.DeleteAllItems();
    // The buffer starts zeroed and one character is held back, so the list always ends in an empty
    // string, as in "C:\\\0D:\\\0\0". If the buffer is too small, the call copies nothing and the
    // loop lists no drive.
    wchar_t drives[512] = {};
    DWORD length = ::GetLogicalDriveStringsW(static_cast<DWORD>(sizeof(drives) / sizeof(drives[0])) - 1, drives);
    // Each step moves past one drive string and its terminating zero.
    for (const wchar_t* drive = drives; length > 0 && *drive != L'\0'; drive += wcslen(drive) + 1) {
        int row = m_drives.InsertItem(m_drives.GetItemCount(), drive);
        m_drives.SetItemText(row, 1, GetDiskTotalSpaceString(drive));
        m_drives.SetItemText(row, 2, GetDiskFreeSpaceString(drive));
    }
}

void CFilesPage::OnReadVersion()
{
    CString file;
    m_versionFile.GetWindowText(file);
    file.Trim();
    CString description, version, company;
    // The version calls take a non-const pointer, so the buffer is borrowed and released before
    // `file` is used again.
    wchar_t* path = file.GetBuffer();
    bool any = TQGetFileDescriptionW(path, description);
    // `any` stands on the right so that each of the three calls runs even after one has succeeded.
    any = TQGetFileVersionW(path, version) || any;
    any = TQGetFileCompanyW(path, company) || any;
    file.ReleaseBuffer();
    m_description.SetWindowText(description);
    m_version.SetWindowText(version);
    m_company.SetWindowText(company);
    if (!any)
        ShowMessage(MB_OK, L"MSG_FILES_NO_VERSION", static_cast<LPCWSTR>(file));
}

void CFilesPage::OnPickFolder()
{
    CString folder;
    // False means the browser failed; true with an empty folder means the user cancelled.
    if (!SelFolder(GetTopLevelParent()->GetSafeHwnd(), folder, AppText(L"FILES_PICK_TITLE"))) {
        ShowMessage(MB_OK, L"MSG_FILES_PICK_FAILED");
        return;
    }
    if (!folder.IsEmpty())   // empty: the user cancelled
        ListFolder(folder);
}

void CFilesPage::ListFolder(const CString& folder)
{
    m_folder.SetWindowText(folder);
    CStringArray names;
    EnumFiles(folder, names, CString());
    // A folder with no files counts as not listed, so the placeholder comes back and keeps
    // following the language.
    m_folderListed = names.GetSize() > 0;
    m_files.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_files.AddString(names[i]);
    if (!m_folderListed)
        OnLanguageChanged();
}
