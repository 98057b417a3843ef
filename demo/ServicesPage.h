// SPDX-License-Identifier: MIT
// The services page: the services of this machine with whether each runs, and a button
// that starts a stopped service or stops a running one (StartService2 waits for the new
// state).
#pragma once

#include "SamplePage.h"

class CServicesPage : public CSamplePage
{
public:
    CServicesPage();

    const wchar_t* TitleCode() const override { return TEXT_CODE(L"TAB_SERVICES"); }
    void OnLanguageChanged() override;

    // Selects the service of that name; false when it is not listed.
    bool SelectService(const CString& name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnToggle();
    void OnRefresh();
    void OnServiceChanged(NMHDR* pHeader, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ListServices();
    void ShowSelected();
    void ShowState(int row);

    // The selected row, or -1.
    int SelectedRow() const;
    void SelectRow(int row);

    CListCtrl m_services;
    CStatic m_selected;
    CStatic m_state;
    CButton m_toggle;
};
