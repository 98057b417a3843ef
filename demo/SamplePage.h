// SPDX-License-Identifier: MIT
// A page of the main dialog: a child dialog laid out with text codes, shown inside the
// tab control. The main dialog translates the page's controls with its own; the page
// sets again the texts it makes itself (column titles, states) when the language changes.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

// Marks a text code that is looked up later through a variable (a page's tab title, the
// banner's kind): the code itself, and a name for `tqbase dict extract --keyword TEXT_CODE`
// to find it by, as it finds the codes passed to AppText.
#define TEXT_CODE(code) code

class CSamplePage : public CDialog
{
public:
    explicit CSamplePage(UINT nIDTemplate) : CDialog(nIDTemplate) {}

    // The text code of the page's tab.
    virtual const wchar_t* TitleCode() const = 0;
    // Called after the page's controls were translated into the new language.
    virtual void OnLanguageChanged() {}
    // Enter pressed while the page is shown (the main dialog receives it first).
    virtual void OnEnterKey() {}

protected:
    // A page is never ended by Enter or Esc: those belong to the main dialog.
    void OnOK() override {}
    void OnCancel() override {}
};

// Report-view lists of the pages: full-row selection and grid lines, and columns whose titles
// follow the language.
void UseReportLook(CListCtrl& list);
// Adds column nColumn with the given width in pixels, or, when the column exists, gives it
// the new title and keeps its width.
void SetColumnTitle(CListCtrl& list, int nColumn, LPCWSTR title, int width);

// Shows `format` (a translated text with printf-style fields) filled with the arguments
// through the library's message box; the box's answer.
unsigned int ShowMessage(unsigned int flags, const wchar_t* code, ...);
