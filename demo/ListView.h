// SPDX-License-Identifier: MIT
// A thin wrapper over the platform's list view control in report view, bound to a dialog
// control with DDX_Control like any other control of the framework. The framework layer
// has no list view class; the host needs only these few messages.
#pragma once

#include <afxwin.h>

class CListView : public CWnd
{
public:
    // Adds (or, when the column exists, renames) column nColumn with the given width in
    // pixels; a width of 0 keeps the present one.
    void SetColumn(int nColumn, LPCWSTR text, int width = 0);
    int GetColumnCount() const;
    // Appends a row with its first cell; the row's index.
    int AddRow(LPCWSTR text);
    void SetCell(int nRow, int nColumn, LPCWSTR text);
    CString GetCell(int nRow, int nColumn) const;
    int GetRowCount() const;
    void DeleteAllRows();
    // The selected row, or -1.
    int GetSelectedRow() const;
    void SelectRow(int nRow);
    // Full-row selection and grid lines, as a report list is usually shown.
    void UseReportLook();
};
