// SPDX-License-Identifier: MIT
#include "RegistryPage.h"

#include <TQBase.h>

#include "SampleApp.h"
#include "SampleHostIds.h"

namespace {
// wchar_t* for the registry functions that take their path as a writable pointer; they
// only read it.
struct WritablePath
{
    // GetBuffer is called on this member copy, so the caller's CString itself is not handed out as
    // a writable pointer.
    explicit WritablePath(const CString& text) : buffer(text) {}
    operator wchar_t*() { return buffer.GetBuffer(); }
    CString buffer;
};

// Formats at most `shown` bytes as space-separated two-digit hex; count 20 with shown 16 gives
// sixteen pairs and then " ...", and count 0 gives an empty string.
CString HexBytes(const unsigned char* bytes, unsigned long count, unsigned long shown)
{
    CString text;
    for (unsigned long i = 0; i < count && i < shown; ++i)
        text.AppendFormat(i == 0 ? L"%02X" : L" %02X", bytes[i]);
    if (count > shown)
        text += L" ...";
    return text;
}
}  // namespace

BEGIN_MESSAGE_MAP(CRegistryPage, CSamplePage)
    ON_BN_CLICKED(IDC_REG_OPEN, OnOpen)
    ON_BN_CLICKED(IDC_REG_UP, OnUp)
    ON_BN_CLICKED(IDC_REG_DELETE, OnDelete)
    ON_LBN_DBLCLK(IDC_REG_SUBKEYS, OnSubkeyDoubleClick)
END_MESSAGE_MAP()

CRegistryPage::CRegistryPage() : CSamplePage(IDD_PAGE_REGISTRY) {}

void CRegistryPage::DoDataExchange(CDataExchange* pDX)
{
    CSamplePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REG_KEY, m_keyEdit);
    DDX_Control(pDX, IDC_REG_SUBKEYS, m_subkeys);
    DDX_Control(pDX, IDC_REG_VALUES, m_values);
}

BOOL CRegistryPage::OnInitDialog()
{
    CSamplePage::OnInitDialog();
    UseReportLook(m_values);
    // Besides setting titles, this creates the three columns on the first call, because
    // SetColumnTitle inserts missing columns; m_location has no root yet, so no values are listed
    // here.
    OnLanguageChanged();
    OpenKey(L"HKCU\\Software");
    return TRUE;
}

void CRegistryPage::OnLanguageChanged()
{
    SetColumnTitle(m_values, 0, AppText(L"REG_COL_NAME"), 120);
    SetColumnTitle(m_values, 1, AppText(L"REG_COL_TYPE"), 80);
    SetColumnTitle(m_values, 2, AppText(L"REG_COL_DATA"), 200);
    if (m_location.root != nullptr)
        ListValues(m_location);   // "(Default)" is a text of the language
}

bool CRegistryPage::OpenKey(const CString& text)
{
    RegistryLocation location;
    // When parsing or listing fails, m_location and the controls keep the last key that opened.
    if (!ParseRegistryLocation(text, location)) {
        ShowMessage(MB_OK, L"MSG_REG_BAD_ROOT", static_cast<LPCWSTR>(text));
        return false;
    }
    CStringArray names;
    if (!TQRegGetSubKeysW(location.root, WritablePath(location.path), names)) {
        ShowMessage(MB_OK, L"MSG_REG_CANNOT_OPEN", static_cast<LPCWSTR>(location.Text()));
        return false;
    }
    // m_location is only replaced after the subkeys were read, so Up and double-click always start
    // from a key that opened.
    m_location = location;
    m_keyEdit.SetWindowText(location.Text());
    m_subkeys.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_subkeys.AddString(names[i]);
    ListValues(location);
    return true;
}

void CRegistryPage::ListValues(const RegistryLocation& location)
{
    m_values.DeleteAllItems();
    CStringArray names;
    TQRegGetValuesW(location.root, WritablePath(location.path), names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CString& name = names[i];
        // The unnamed default value arrives as an empty name; it gets a translated label for
        // display but is still read by its empty name.
        int row = m_values.InsertItem(m_values.GetItemCount(), name.IsEmpty() ? AppText(L"REG_DEFAULT_VALUE") : name);
        // The library reads values by the type the caller expects: try each in turn.
        CString text, type, data;
        unsigned long number = 0;
        unsigned char bytes[64];
        unsigned long size = sizeof(bytes);
        // The readers are tried in order until one succeeds; a value that none of them reads keeps
        // an empty type column.
        if (TQRegGetStringValueW(location.root, location.path, name, text)) {
            type = L"REG_SZ";
            data = text;
        } else if (TQRegGetDWORDValueW(location.root, WritablePath(location.path), WritablePath(name), &number)) {
            type = L"REG_DWORD";
            // Shows the number in hex and decimal: 640 becomes "0x00000280 (640)".
            data.Format(L"0x%08lX (%lu)", number, number);
        } else if (TQRegGetBinValueW(location.root, WritablePath(location.path), WritablePath(name), bytes, &size)) {
            type = L"REG_BINARY";
            // Up to 64 bytes are read, but only the first 16 are shown.
            data = HexBytes(bytes, size, 16);
        } else {
            data.Format(AppText(L"REG_BYTES"), static_cast<int>(size));
        }
        m_values.SetItemText(row, 1, type);
        m_values.SetItemText(row, 2, data);
    }
}

CString CRegistryPage::SelectedSubkey() const
{
    int index = m_subkeys.GetCurSel();
    CString name;
    // With no selection the name stays empty, and each caller takes that to mean there is nothing
    // to open or delete.
    if (index != LB_ERR)
        m_subkeys.GetText(index, name);
    return name;
}

void CRegistryPage::OnOpen()
{
    CString text;
    m_keyEdit.GetWindowText(text);
    OpenKey(text);
}

void CRegistryPage::OnUp()
{
    // Before any key has opened there is nothing to go up from; at a root, Parent keeps the root,
    // so Up lists the same key again.
    if (m_location.root != nullptr)
        OpenKey(m_location.Parent().Text());
}

void CRegistryPage::OnSubkeyDoubleClick()
{
    CString name = SelectedSubkey();
    if (!name.IsEmpty())
        OpenKey(m_location.Child(name).Text());
}

void CRegistryPage::OnDelete()
{
    CString name = SelectedSubkey();
    if (name.IsEmpty() || m_location.root == nullptr) {
        ShowMessage(MB_OK, L"MSG_REG_CHOOSE_SUBKEY");
        return;
    }
    // The path is built from the current key and the list's text, so the key that is deleted is
    // the one the question names.
    RegistryLocation victim = m_location.Child(name);
    if (ShowMessage(MB_YESNO, L"MSG_REG_DELETE_ASK", static_cast<LPCWSTR>(victim.Text())) != IDYES)
        return;
    unsigned long status = TQRegDeleteTreeW(victim.root, victim.path);
    if (status != ERROR_SUCCESS)
        ShowMessage(MB_OK, L"MSG_REG_DELETE_FAILED", static_cast<LPCWSTR>(victim.Text()), status);
    // The key is listed again whether or not the deletion succeeded, so the subkey list shows what
    // is really left.
    OpenKey(m_location.Text());
}
