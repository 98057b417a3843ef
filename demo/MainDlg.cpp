// SPDX-License-Identifier: MIT
#include "MainDlg.h"

#include "FilesPage.h"
#include "RegistryPage.h"
#include "SampleApp.h"
#include "SampleHostIds.h"
#include "ServicesPage.h"

namespace {
const COLORREF kBannerColour = RGB(36, 70, 120);
const COLORREF kBannerText = RGB(255, 255, 255);
const COLORREF kBannerInfoText = RGB(200, 216, 240);
}  // namespace

BEGIN_MESSAGE_MAP(CMainDlg, CDialogEx)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, OnTabChanged)
    ON_COMMAND(ID_FILE_EXIT, OnFileExit)
    ON_COMMAND(ID_LANGUAGE_ENGLISH, OnLanguageEnglish)
    ON_COMMAND(ID_LANGUAGE_CHINESE, OnLanguageChinese)
    ON_COMMAND(ID_HELP_ABOUT, OnHelpAbout)
END_MESSAGE_MAP()

CMainDlg::CMainDlg() : CDialogEx(IDD_MAIN, nullptr)
{
    // The array index is the Page value, and the tab order and templates follow it.
    m_pages[RegistryPage] = std::make_unique<CRegistryPage>();
    m_pages[FilesPage] = std::make_unique<CFilesPage>();
    m_pages[ServicesPage] = std::make_unique<CServicesPage>();
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TAB, m_tab);
}

BOOL CMainDlg::OnInitDialog()
{
    // The base call binds m_tab through DoDataExchange before it is used.
    CDialogEx::OnInitDialog();
    MakeBannerFonts();
    for (int page = 0; page < PageCount; ++page) {
        m_tab.InsertItem(page, m_pages[page]->TitleCode());
        // Page i is made from template IDD_PAGE_REGISTRY + i, so the page templates' ids must run
        // on in Page order. The tabs get raw title codes here, and ApplyLanguage replaces them.
        m_pages[page]->Create(IDD_PAGE_REGISTRY + page, this);
    }
    // Needs the pages' windows, which exist only after the loop above.
    PlacePages();
    ApplyLanguage();
    ShowPage(RegistryPage);
    return TRUE;
}

void CMainDlg::MakeBannerFonts()
{
    LOGFONTW font{};
    HFONT dialogFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // With no dialog font, or one that cannot be read, the stock GUI font is used.
    if (dialogFont == nullptr || ::GetObjectW(dialogFont, sizeof(font), &font) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    // The info font is copied before the title changes. The title is one and a half times the
    // height and bold, so -12 becomes -18; the sign, and with it the kind of height, is kept.
    LOGFONTW info = font;
    font.lfHeight = font.lfHeight * 3 / 2;
    font.lfWeight = FW_BOLD;
    m_titleFont.CreateFontIndirect(&font);
    m_infoFont.CreateFontIndirect(&info);
}

void CMainDlg::PlacePages()
{
    // The pages fill the tab control's display area, above it in the Z order.
    CRect area = GetCtrlRect(m_hWnd, IDC_TAB);
    // FALSE turns the tab's window rectangle into its display area, and the pages keep 4 pixels
    // clear of its edge.
    m_tab.AdjustRect(FALSE, &area);
    area.DeflateRect(4, 4);
    for (auto& page : m_pages)
        ::SetWindowPos(page->GetSafeHwnd(), HWND_TOP, area.left, area.top, area.Width(), area.Height(),
                       SWP_NOACTIVATE);
}

void CMainDlg::ShowPage(int page)
{
    // Out-of-range pages are ignored, such as -1 when the tab control has no selection.
    if (page < 0 || page >= PageCount)
        return;
    m_currentPage = page;
    m_tab.SetCurSel(page);
    for (int i = 0; i < PageCount; ++i)
        m_pages[i]->ShowWindow(i == page ? SW_SHOW : SW_HIDE);
}

bool CMainDlg::SwitchLanguage(unsigned long mainId)
{
    CHostLanguage& language = SampleApp().Language();
    const HostLanguageInfo* wanted = CHostLanguage::Find(mainId);
    // An unknown id fails without a message.
    if (wanted == nullptr)
        return false;
    CString why = language.WhyNotShown(*wanted);
    // The message is in the language still shown, and that language stays.
    if (!why.IsEmpty()) {
        MyMessageBox(why, MB_OK);
        return false;
    }
    // Set before ApplyLanguage, which reads the main id back.
    language.SetMainId(mainId);
    ApplyLanguage();
    return true;
}

void CMainDlg::ApplyLanguage()
{
    CHostLanguage& language = SampleApp().Language();
    SetWindowText(language.Text(L"APP_TITLE"));   // the caption is not a child: set it here
    language.TranslateChildren(this);

    // Tab items are not child windows, so the children's translation does not reach them. pszText
    // is non-const, hence the borrowed buffer.
    for (int page = 0; page < PageCount; ++page) {
        CString title = language.Text(m_pages[page]->TitleCode());
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.GetBuffer();
        m_tab.SetItem(page, &item);
        title.ReleaseBuffer();
        // Each page refreshes the texts it set itself, such as list column titles.
        m_pages[page]->OnLanguageChanged();
    }

    // The menu is loaded once, on the first call; later calls only retranslate it.
    if (m_menu == nullptr) {
        auto menu = std::make_unique<CMenu>();
        if (menu->LoadMenu(IDR_MAINMENU)) {
            HMENU previous = ::GetMenu(m_hWnd);
            SetMenu(menu.get());
            // The template's own menu is the platform's; ours goes with its CMenu.
            if (previous != nullptr)
                ::DestroyMenu(previous);
            m_menu = std::move(menu);
        }
    }
    if (m_menu != nullptr) {
        language.TranslateMenuTexts(*m_menu);
        int count = 0;
        const HostLanguageInfo* languages = CHostLanguage::Languages(count);
        // Only the current language's item ends up checked.
        for (int i = 0; i < count; ++i)
            m_menu->CheckMenuItem(languages[i].command,
                                  MF_BYCOMMAND | (languages[i].mainId == language.MainId() ? MF_CHECKED : MF_UNCHECKED));
        ::DrawMenuBar(m_hWnd);
    }

    // What kind of program this is: 64-bit, or 32-bit under WOW64 or on a 32-bit system.
    const wchar_t* kind = sizeof(void*) == 8 ? TEXT_CODE(L"BANNER_64BIT")
                         : IsWow64()         ? TEXT_CODE(L"BANNER_WOW64")
                                             : TEXT_CODE(L"BANNER_NATIVE");
    CString info = language.Text(kind);
    // BANNER_INFO is formatted with the ANSI code page first and the kind's text second.
    m_bannerInfo.Format(language.Text(L"BANNER_INFO"), ::GetACP(), static_cast<LPCWSTR>(info));
    // The erase flag makes OnEraseBkgnd repaint the banner with the new text, and the child flag
    // repaints the translated pages.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
}

BOOL CMainDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CRect tab = GetCtrlRect(m_hWnd, IDC_TAB);
    // The banner runs from the top of the client area to 4 pixels above the tab control.
    CRect banner(0, 0, client.right, tab.top - 4);
    // The DC's colours go back as they were: controls drawn later may share this DC.
    COLORREF oldBack = pDC->GetBkColor();
    COLORREF oldText = pDC->GetTextColor();
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    pDC->FillSolidRect(&banner, kBannerColour);

    int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* oldFont = pDC->SelectObject(&m_titleFont);
    pDC->SetTextColor(kBannerText);
    CRect text = banner;
    // The same inset on both sides lines the title up with the tab's left edge and the info with a
    // matching right margin.
    text.DeflateRect(tab.left + 4, 2);
    CString title = SampleApp().Language().Text(L"APP_TITLE");
    pDC->DrawText(title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(&m_infoFont);
    pDC->SetTextColor(kBannerInfoText);
    // Both texts share one rectangle: the title sits at the left and the info at the right, each
    // on one vertically centred line.
    pDC->DrawText(m_bannerInfo, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    // TRUE reports the background as erased, so nothing else paints it.
    return TRUE;
}

void CMainDlg::OnTabChanged(NMHDR*, LRESULT* pResult)
{
    ShowPage(m_tab.GetCurSel());
    *pResult = 0;
}

void CMainDlg::OnOK()
{
    // Enter belongs to the page on show (open a key, read a file's version texts).
    m_pages[m_currentPage]->OnEnterKey();
}

void CMainDlg::OnDestroy()
{
    // The menu goes with its CMenu, not with the window.
    ::SetMenu(m_hWnd, nullptr);
    // The CMenu destroys the menu it holds, which was detached above so that the window's
    // destruction does not take it too.
    m_menu.reset();
    CDialogEx::OnDestroy();
}

void CMainDlg::OnFileExit()
{
    // Ends the dialog with IDCANCEL.
    EndDialog(IDCANCEL);
}

void CMainDlg::OnLanguageEnglish()
{
    SwitchLanguage(1033);
}

void CMainDlg::OnLanguageChinese()
{
    SwitchLanguage(2052);
}

void CMainDlg::OnHelpAbout()
{
    // The library path is built the same way as on the files page: the program's folder followed
    // by TQBase.dll.
    CString library = GetAppPath() + L"TQBase.dll";
    CString version, company;
    TQGetFileVersionW(library.GetBuffer(), version);
    TQGetFileCompanyW(library.GetBuffer(), company);
    library.ReleaseBuffer();
    // ABOUT_TEXT is formatted with the version first and the company second.
    ShowMessage(MB_OK, L"ABOUT_TEXT", static_cast<LPCWSTR>(version), static_cast<LPCWSTR>(company));
}
