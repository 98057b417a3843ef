// SPDX-License-Identifier: MIT
// The files page: the program's own folder, the size and free space of every drive, the
// version texts of a chosen file, and the files of a folder picked with the folder
// browser.
#pragma once

#include "ListView.h"
#include "SamplePage.h"

class CFilesPage : public CSamplePage
{
public:
    CFilesPage();

    const wchar_t* TitleCode() const override { return TEXT_CODE(L"TAB_FILES"); }
    void OnLanguageChanged() override;
    void OnEnterKey() override { OnReadVersion(); }

    // Lists the files of `folder` (not its subfolders).
    void ListFolder(const CString& folder);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnReadVersion();
    void OnPickFolder();
    DECLARE_MESSAGE_MAP()

private:
    void ListDrives();

    CWnd m_appPath;
    CListView m_drives;
    CWnd m_versionFile;
    CWnd m_description;
    CWnd m_version;
    CWnd m_company;
    CWnd m_folder;
    CWnd m_files;   // list box
    bool m_folderListed = false;
};
