// SPDX-License-Identifier: MIT
#include "ServicesPage.h"

#include <TQBase.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "SampleApp.h"
#include "SampleHostIds.h"

namespace {
// The library starts, stops and tests services by name but does not list them: the
// service manager does.
bool EnumerateServices(std::vector<std::pair<CString, CString>>& services, DWORD& error)
{
    SC_HANDLE manager = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ENUMERATE_SERVICE);
    if (manager == nullptr) {
        error = ::GetLastError();
        return false;
    }
    DWORD needed = 0, count = 0, resume = 0;
    std::vector<BYTE> buffer;
    BOOL done = FALSE;
    do {
        buffer.resize(buffer.size() + needed + 4096);
        done = ::EnumServicesStatusExW(manager, SC_ENUM_PROCESS_INFO, SERVICE_WIN32, SERVICE_STATE_ALL,
                                       buffer.data(), static_cast<DWORD>(buffer.size()), &needed, &count,
                                       &resume, nullptr);
        error = done ? ERROR_SUCCESS : ::GetLastError();
        const auto* entries = reinterpret_cast<const ENUM_SERVICE_STATUS_PROCESSW*>(buffer.data());
        for (DWORD i = 0; (done || error == ERROR_MORE_DATA) && i < count; ++i)
            services.emplace_back(entries[i].lpServiceName, entries[i].lpDisplayName);
    } while (!done && error == ERROR_MORE_DATA);
    ::CloseServiceHandle(manager);
    std::sort(services.begin(), services.end(),
              [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
    return done != FALSE;
}
}  // namespace

BEGIN_MESSAGE_MAP(CServicesPage, CSamplePage)
    ON_BN_CLICKED(IDC_SVC_TOGGLE, OnToggle)
    ON_BN_CLICKED(IDC_SVC_REFRESH, OnRefresh)
    ON_MESSAGE(WM_NOTIFY, OnNotify)
END_MESSAGE_MAP()

CServicesPage::CServicesPage() : CSamplePage(IDD_PAGE_SERVICES) {}

void CServicesPage::DoDataExchange(CDataExchange* pDX)
{
    CSamplePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SVC_LIST, m_services);
    DDX_Control(pDX, IDC_SVC_SELECTED, m_selected);
    DDX_Control(pDX, IDC_SVC_STATE, m_state);
    DDX_Control(pDX, IDC_SVC_TOGGLE, m_toggle);
}

BOOL CServicesPage::OnInitDialog()
{
    CSamplePage::OnInitDialog();
    m_services.UseReportLook();
    m_services.SetColumn(0, L"", 110);
    m_services.SetColumn(1, L"", 250);
    m_services.SetColumn(2, L"", 100);
    ListServices();
    OnLanguageChanged();
    return TRUE;
}

void CServicesPage::OnLanguageChanged()
{
    m_services.SetColumn(0, AppText(L"SVC_COL_NAME"));
    m_services.SetColumn(1, AppText(L"SVC_COL_DISPLAY"));
    m_services.SetColumn(2, AppText(L"SVC_COL_STATE"));
    for (int row = 0; row < m_services.GetRowCount(); ++row)
        ShowState(row);
    ShowSelected();
}

void CServicesPage::ListServices()
{
    m_services.DeleteAllRows();
    std::vector<std::pair<CString, CString>> services;
    DWORD error = 0;
    if (!EnumerateServices(services, error))
        ShowMessage(MB_OK, L"MSG_SVC_LIST_FAILED", static_cast<unsigned long>(error));
    for (const auto& service : services) {
        int row = m_services.AddRow(service.first);
        m_services.SetCell(row, 1, service.second);
        ShowState(row);
    }
    if (m_services.GetRowCount() > 0)
        m_services.SelectRow(0);
}

void CServicesPage::ShowState(int row)
{
    bool running = IsSvcRun(m_services.GetCell(row, 0)) != 0;
    m_services.SetCell(row, 2, AppText(running ? L"SVC_RUNNING" : L"SVC_STOPPED"));
}

void CServicesPage::ShowSelected()
{
    int row = m_services.GetSelectedRow();
    CString name = row >= 0 ? m_services.GetCell(row, 0) : CString();
    bool running = !name.IsEmpty() && IsSvcRun(name) != 0;
    m_selected.SetWindowText(name);
    m_state.SetWindowText(name.IsEmpty() ? CString() : AppText(running ? L"SVC_RUNNING" : L"SVC_STOPPED"));
    m_toggle.SetWindowText(AppText(running ? L"SVC_STOP" : L"SVC_START"));
    m_toggle.EnableWindow(!name.IsEmpty());
}

bool CServicesPage::SelectService(const CString& name)
{
    for (int row = 0; row < m_services.GetRowCount(); ++row) {
        if (m_services.GetCell(row, 0).CompareNoCase(name) == 0) {
            m_services.SelectRow(row);
            ShowSelected();
            return true;
        }
    }
    return false;
}

LRESULT CServicesPage::OnNotify(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDC_SVC_LIST && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
            ShowSelected();
    }
    return 0;
}

void CServicesPage::OnToggle()
{
    int row = m_services.GetSelectedRow();
    if (row < 0) {
        ShowMessage(MB_OK, L"MSG_SVC_CHOOSE");
        return;
    }
    CString name = m_services.GetCell(row, 0);
    SampleApp().BeginWaitCursor();   // the toggle waits for the new state
    const int toggled = StartService2(name);
    SampleApp().EndWaitCursor();
    if (!toggled)
        ShowMessage(MB_OK, L"MSG_SVC_TOGGLE_FAILED", static_cast<LPCWSTR>(name));
    ShowState(row);
    ShowSelected();
}

void CServicesPage::OnRefresh()
{
    int row = m_services.GetSelectedRow();
    CString name = row >= 0 ? m_services.GetCell(row, 0) : CString();
    ListServices();
    if (!name.IsEmpty())
        SelectService(name);
    ShowSelected();
}
