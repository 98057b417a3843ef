// SPDX-License-Identifier: MIT
// The registry page: the subkeys and values of a key (HKCU\Software at first) in the
// native registry view, and deletion of a subkey's whole tree after a Yes/No question.
#pragma once

#include "RegistryLocation.h"
#include "SamplePage.h"

class CRegistryPage : public CSamplePage
{
public:
    CRegistryPage();

    const wchar_t* TitleCode() const override { return TEXT_CODE(L"TAB_REGISTRY"); }
    void OnLanguageChanged() override;
    void OnEnterKey() override { OnOpen(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOpen();
    void OnUp();
    void OnSubkeyDoubleClick();
    // Asks, then deletes the selected subkey with everything below it.
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    // Lists the key that the text names; tells the user when it cannot.
    bool OpenKey(const CString& text);
    void ListValues(const RegistryLocation& location);
    CString SelectedSubkey() const;

    CEdit m_keyEdit;
    CListBox m_subkeys;
    CListCtrl m_values;
    RegistryLocation m_location;
};
