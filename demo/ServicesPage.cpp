// SPDX-License-Identifier: MIT
#include "ServicesPage.h"

#include <TQBase.h>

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
    // If the manager cannot be opened, the function fails with that error and services is left as
    // it was.
    SC_HANDLE manager = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ENUMERATE_SERVICE);
    if (manager == nullptr) {
        error = ::GetLastError();
        return false;
    }
    DWORD needed = 0, count = 0, resume = 0;
    std::vector<BYTE> buffer;
    BOOL done = FALSE;
    do {
        // Each round grows the buffer by the bytes the last call reported as still needed plus
        // 4096, so the first call gets 4096 bytes.
        buffer.resize(buffer.size() + needed + 4096);
        done = ::EnumServicesStatusExW(manager, SC_ENUM_PROCESS_INFO, SERVICE_WIN32, SERVICE_STATE_ALL,
                                       buffer.data(), static_cast<DWORD>(buffer.size()), &needed, &count,
                                       &resume, nullptr);
        error = done ? ERROR_SUCCESS : ::GetLastError();
        const auto* entries = reinterpret_cast<const ENUM_SERVICE_STATUS_PROCESSW*>(buffer.data());
        // Entries are kept on success and also on ERROR_MORE_DATA, where the call still returned
        // count entries and resume marks where the next call goes on.
        for (DWORD i = 0; (done || error == ERROR_MORE_DATA) && i < count; ++i)
            services.emplace_back(entries[i].lpServiceName, entries[i].lpDisplayName);
    } while (!done && error == ERROR_MORE_DATA);
    ::CloseServiceHandle(manager);
    // Sorting by service name without case decides the row order, so row 0 is the alphabetically
    // first name.
    std::sort(services.begin(), services.end(),
              [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
    // On any error other than ERROR_MORE_DATA, entries from earlier rounds stay in services and
    // false comes back with that error.
    return done != FALSE;
}
}  // namespace

BEGIN_MESSAGE_MAP(CServicesPage, CSamplePage)
    ON_BN_CLICKED(IDC_SVC_TOGGLE, OnToggle)
    ON_BN_CLICKED(IDC_SVC_REFRESH, OnRefresh)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SVC_LIST, OnServiceChanged)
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
    UseReportLook(m_services);
    // The columns start with empty titles; OnLanguageChanged then only sets their text and keeps
    // these widths.
    m_services.InsertColumn(0, L"", LVCFMT_LEFT, 110);
    m_services.InsertColumn(1, L"", LVCFMT_LEFT, 250);
    m_services.InsertColumn(2, L"", LVCFMT_LEFT, 100);
    // The list is filled first, so the loop in OnLanguageChanged can rewrite each row's state in
    // the current language and fill in the selection controls.
    ListServices();
    OnLanguageChanged();
    return TRUE;
}

void CServicesPage::OnLanguageChanged()
{
    SetColumnTitle(m_services, 0, AppText(L"SVC_COL_NAME"), 110);
    SetColumnTitle(m_services, 1, AppText(L"SVC_COL_DISPLAY"), 250);
    SetColumnTitle(m_services, 2, AppText(L"SVC_COL_STATE"), 100);
    for (int row = 0; row < m_services.GetItemCount(); ++row)
        ShowState(row);
    ShowSelected();
}

void CServicesPage::ListServices()
{
    m_services.DeleteAllItems();
    std::vector<std::pair<CString, CString>> services;
    DWORD error = 0;
    if (!EnumerateServices(services, error))
        ShowMessage(MB_OK, L"MSG_SVC_LIST_FAILED", static_cast<unsigned long>(error));
    for (const auto& service : services) {
        int row = m_services.InsertItem(m_services.GetItemCount(), service.first);
        m_services.SetItemText(row, 1, service.second);
        ShowState(row);
    }
    // Selecting row 0 raises an item-changed notification, and OnServiceChanged then updates the
    // selection controls.
    if (m_services.GetItemCount() > 0)
        SelectRow(0);
}

void CServicesPage::ShowState(int row)
{
    // The state is asked of the library on every call, using the name in column 0.
    bool running = IsSvcRun(m_services.GetItemText(row, 0)) != 0;
    m_services.SetItemText(row, 2, AppText(running ? L"SVC_RUNNING" : L"SVC_STOPPED"));
}

void CServicesPage::ShowSelected()
{
    int row = SelectedRow();
    CString name = row >= 0 ? m_services.GetItemText(row, 0) : CString();
    // With no selection the name is empty: the state text is cleared, and the toggle reads Start
    // but is disabled.
    bool running = !name.IsEmpty() && IsSvcRun(name) != 0;
    m_selected.SetWindowText(name);
    m_state.SetWindowText(name.IsEmpty() ? CString() : AppText(running ? L"SVC_RUNNING" : L"SVC_STOPPED"));
    m_toggle.SetWindowText(AppText(running ? L"SVC_STOP" : L"SVC_START"));
    m_toggle.EnableWindow(!name.IsEmpty());
}

bool CServicesPage::SelectService(const CString& name)
{
    for (int row = 0; row < m_services.GetItemCount(); ++row) {
        if (m_services.GetItemText(row, 0).CompareNoCase(name) == 0) {
            SelectRow(row);
            ShowSelected();
            return true;
        }
    }
    return false;
}

int CServicesPage::SelectedRow() const
{
    return m_services.GetNextItem(-1, LVNI_SELECTED);
}

void CServicesPage::SelectRow(int row)
{
    m_services.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_services.EnsureVisible(row, FALSE);
}

void CServicesPage::OnServiceChanged(NMHDR* pHeader, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pHeader);
    // Only a change in the selected bit matters, and deselection counts too; ShowSelected then
    // shows whatever is selected now, or nothing.
    if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
        ShowSelected();
    *pResult = 0;
}

void CServicesPage::OnToggle()
{
    int row = SelectedRow();
    if (row < 0) {
        ShowMessage(MB_OK, L"MSG_SVC_CHOOSE");
        return;
    }
    CString name = m_services.GetItemText(row, 0);
    SampleApp().BeginWaitCursor();   // the toggle waits for the new state
    // The result only decides whether a failure is reported; the row and the selection are
    // refreshed from a new IsSvcRun either way.
    const int toggled = StartService2(name);
    SampleApp().EndWaitCursor();
    if (!toggled)
        ShowMessage(MB_OK, L"MSG_SVC_TOGGLE_FAILED", static_cast<LPCWSTR>(name));
    ShowState(row);
    ShowSelected();
}

void CServicesPage::OnRefresh()
{
    int row = SelectedRow();
    // The name is remembered because ListServices rebuilds every row and selects row 0;
    // SelectService then finds the same service wherever the new sort placed it, if it is still
    // listed.
    CString name = row >= 0 ? m_services.GetItemText(row, 0) : CString();
    ListServices();
    if (!name.IsEmpty())
        SelectService(name);
    ShowSelected();
}
