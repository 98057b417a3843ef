// SPDX-License-Identifier: MIT
#include "SamplePage.h"

#include <TQBase.h>

#include <cstdarg>

#include "SampleApp.h"

void UseReportLook(CListCtrl& list)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

void SetColumnTitle(CListCtrl& list, int nColumn, LPCWSTR title, int width)
{
    // An index past the current column count inserts a new column with the width; an existing
    // column only gets new text, because the mask leaves its width out.
    if (nColumn >= list.GetColumnCount()) {
        list.InsertColumn(nColumn, title, LVCFMT_LEFT, width);
        return;
    }
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<LPWSTR>(title);
    list.SetColumn(nColumn, &column);
}

unsigned int ShowMessage(unsigned int flags, const wchar_t* code, ...)
{
    CString text;
    va_list args;
    va_start(args, code);
    // The code is translated first, and the translation is the printf-style format, so the
    // arguments must fit that text's fields.
    text.FormatV(AppText(code), args);
    va_end(args);
    return MyMessageBox(text, flags);
}
