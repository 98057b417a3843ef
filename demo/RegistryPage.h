// SPDX-License-Identifier: MIT
// The registry page: the subkeys and values of a key (HKCU\Software at first) in the
// native registry view, and deletion of a subkey's whole tree after a Yes/No question.
#pragma once

#include "ListView.h"
#include "RegistryLocation.h"
#include "SamplePage.h"

class CRegistryPage : public CSamplePage
{
public:
    CRegistryPage();

    const wchar_t* TitleCode() const override { return TEXT_CODE(L"TAB_REGISTRY"); }
    void OnLanguageChanged() override;
    void OnEnterKey() override { OnOpen(); }

    // Lists the key that the text names; tells the user when it cannot.
    bool OpenKey(const CString& text);
    // Selects the subkey of that name in the list; false when it is not listed.
    bool SelectSubkey(const CString& name);
    // Asks, then deletes the selected subkey with everything below it.
    void DeleteSelectedSubkey();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOpen();
    void OnUp();
    void OnSubkeyDoubleClick();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void ShowKey(const RegistryLocation& location);
    void ListValues(const RegistryLocation& location);
    CString SelectedSubkey() const;

    CWnd m_keyEdit;
    CWnd m_subkeys;   // list box
    CListView m_values;
    RegistryLocation m_location;
};
