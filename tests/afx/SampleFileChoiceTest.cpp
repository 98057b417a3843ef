// SPDX-License-Identifier: MIT
// A file choice written the usual way (CFileDialog with a '|' filter), answered in the
// platform's dialog as a user would: a name typed into the file-name field, then Open.
#include "DialogScript.h"
#include "TempFolder.h"

#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The explorer-style dialog's file-name field: a combo box (cmb13) or an edit (edt1).
HWND FileNameField(HWND hDlg)
{
    // The combo box is tried first, and the edit only when there is no combo; the result is null
    // when neither exists, which Answer turns into a failed assertion.
    if (HWND hCombo = ::GetDlgItem(hDlg, 0x47c))
        return hCombo;
    return ::GetDlgItem(hDlg, 0x480);
}

// Waits for the dialog with this caption, sets the field's text as if typed, then posts OK's click
// with the button's handle; posting rather than sending keeps the script from blocking inside the
// dialog's own handling of OK, and the function returns only after the dialog window has closed.
void Answer(DialogScript& s, const wchar_t* caption, const CString& typed)
{
    HWND hDlg = s.WaitForWindow(caption);
    ASSERT_NE(nullptr, hDlg);
    HWND hField = FileNameField(hDlg);
    ASSERT_NE(nullptr, hField);
    ::SendMessageW(hField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(typed)));
    ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
    DialogScript::WaitForClose(hDlg);
}

TEST(SampleFileChoice, OpensTheTypedFileAndSplitsItsName)
{
    TempFolder folder;
    const char bytes[] = "text";
    folder.WriteBytes(L"report.final.txt", bytes, 4);

    // An Open dialog with default extension "txt"; the filter is text and pattern pairs ending in
    // a double '|'. OFN_FILEMUSTEXIST needs the file to exist, which is why it is written first.
    CFileDialog dlg(TRUE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    L"Text files (*.txt)|*.txt|All files (*.*)|*.*||");
    dlg.m_ofn.lpstrTitle = L"Choose a report";
    // The full path is typed, so the folder the dialog starts in does not matter here.
    DialogScript script([&](DialogScript& s) { Answer(s, L"Choose a report", folder.File(L"report.final.txt")); });
    ASSERT_EQ(IDOK, dlg.DoModal());

    EXPECT_EQ(0, dlg.GetPathName().CompareNoCase(folder.File(L"report.final.txt")));
    EXPECT_EQ(L"report.final.txt", dlg.GetFileName());
    EXPECT_EQ(L"txt", dlg.GetFileExt());
    // Only the last extension is split off: "report.final.txt" gives the title "report.final" and
    // the extension "txt".
    EXPECT_EQ(L"report.final", dlg.GetFileTitle());
    EXPECT_EQ(0, dlg.GetFolderPath().CompareNoCase(folder.Path()));
    // A single chosen file gives one position, and GetNextPathName sets pos to null after
    // returning it.
    POSITION pos = dlg.GetStartPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(0, dlg.GetNextPathName(pos).CompareNoCase(folder.File(L"report.final.txt")));
    EXPECT_EQ(nullptr, pos);
}

TEST(SampleFileChoice, CancelGivesIdCancelAndNoName)
{
    // A Save dialog with "out.log" already filled in; Cancel is posted as a bare command with no
    // control handle, and no name is read afterwards.
    CFileDialog dlg(FALSE, L"log", L"out.log", OFN_OVERWRITEPROMPT, L"Logs (*.log)|*.log||");
    dlg.m_ofn.lpstrTitle = L"Save the log";
    DialogScript script([&](DialogScript& s) {
        HWND hDlg = s.WaitForWindow(L"Save the log");
        ASSERT_NE(nullptr, hDlg);
        ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
        DialogScript::WaitForClose(hDlg);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST(SampleFileChoice, AMultipleSelectionIsWalkedFileByFile)
{
    TempFolder folder;
    folder.WriteBytes(L"a.txt", "a", 1);
    folder.WriteBytes(L"b.txt", "b", 1);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                    L"Text files (*.txt)|*.txt||");
    dlg.m_ofn.lpstrTitle = L"Choose several";
    CString initial = folder.Path();
    // lpstrInitialDir points into `initial`, which must outlive DoModal; the names typed below are
    // relative to this folder.
    dlg.m_ofn.lpstrInitialDir = initial;
    // Two quoted names in the file-name field choose both files at once, which needs
    // OFN_ALLOWMULTISELECT.
    DialogScript script([&](DialogScript& s) { Answer(s, L"Choose several", L"\"a.txt\" \"b.txt\""); });
    ASSERT_EQ(IDOK, dlg.DoModal());

    std::vector<CString> paths;
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        paths.push_back(dlg.GetNextPathName(pos));
    ASSERT_EQ(2u, paths.size());
    EXPECT_EQ(0, paths[0].CompareNoCase(folder.File(L"a.txt")));
    EXPECT_EQ(0, paths[1].CompareNoCase(folder.File(L"b.txt")));
    EXPECT_EQ(0, dlg.GetFolderPath().CompareNoCase(folder.Path()));
    // With several files chosen, GetFileName gives the first one's name.
    EXPECT_EQ(L"a.txt", dlg.GetFileName());
}

}  // namespace
