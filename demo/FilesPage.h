// SPDX-License-Identifier: MIT
// The files page: the program's own folder, the size and free space of every drive, the
// version texts of a chosen file, and the files of a folder picked with the folder
// browser.
#pragma once

#include "SamplePage.h"

class CFilesPage : public CSamplePage
{
public:
    CFilesPage();

    const wchar_t* TitleCode() const override { return TEXT_CODE(L"TAB_FILES"); }
    void OnLanguageChanged() override;
    void OnEnterKey() override { OnReadVersion(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnReadVersion();
    void OnPickFolder();
    DECLARE_MESSAGE_MAP()

private:
    void ListDrives();
    // Lists the files of `folder` (not its subfolders).
    void ListFolder(const CString& folder);

    CEdit m_appPath;
    CListCtrl m_drives;
    CEdit m_versionFile;
    CEdit m_description;
    CEdit m_version;
    CEdit m_company;
    CEdit m_folder;
    CListBox m_files;
    bool m_folderListed = false;
};
