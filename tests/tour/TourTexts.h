// SPDX-License-Identifier: MIT
// The tour's checks of the sample host's texts: after a switch every text must read as the
// new language has it. The expected texts come from the host's own language folder,
// through the same library calls the host uses.
#pragma once

#include <afxwin.h>

// A text that still reads like a text code (capitals, digits and underscores, with at
// least one underscore after the first character: REG_OPEN) was not translated: its
// language file lacks the code.
bool LooksLikeCode(const CString& text);

// The codes left untranslated in the dialog: its caption, every window inside it (the
// pages and their controls) and its tabs. Empty when there are none.
CString UntranslatedCodes(HANDLE process, HWND dialog, HWND tabControl);

struct ExpectedText
{
    HWND window;           // a window whose text the language sets
    const wchar_t* code;   // the text code behind it
};

// The windows among `expected` whose text is not the text of its code in language
// `mainId`, each as code="text seen". Empty when all read right.
CString WrongTexts(const ExpectedText* expected, int count, unsigned long mainId);
