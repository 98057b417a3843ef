// SPDX-License-Identifier: MIT
// The main dialog: a banner that the dialog paints itself, a menu (File, Language, Help)
// and a tab control with the registry, files and services pages. Every text is a text
// code in the templates; the dialog translates itself, its pages and its menu at start
// and whenever the Language menu switches the language.
#pragma once

#include <TQBase.h>
#include <afxcmn.h>

#include <memory>

#include "SamplePage.h"

// The banner is painted on the dialog's own background: a CDialogEx answers every
// control-colour request with the hollow brush, so the dialog paints everything behind
// its controls itself.
class CMainDlg : public CDialogEx
{
public:
    enum Page { RegistryPage, FilesPage, ServicesPage, PageCount };

    CMainDlg();
    ~CMainDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTabChanged(NMHDR* pHeader, LRESULT* pResult);
    void OnDestroy();
    void OnFileExit();
    void OnLanguageEnglish();
    void OnLanguageChinese();
    void OnHelpAbout();
    DECLARE_MESSAGE_MAP()

private:
    // Shows the page, as a click on its tab does.
    void ShowPage(int page);
    // Switches to the language; false (with a message why) when it cannot be shown.
    bool SwitchLanguage(unsigned long mainId);
    void ApplyLanguage();
    void PlacePages();
    void MakeBannerFonts();

    CTabCtrl m_tab;
    std::unique_ptr<CSamplePage> m_pages[PageCount];
    std::unique_ptr<CMenu> m_menu;
    CFont m_titleFont;
    CFont m_infoFont;
    CString m_bannerInfo;   // in the current language
    int m_currentPage = RegistryPage;
};
