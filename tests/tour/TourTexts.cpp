// SPDX-License-Identifier: MIT
#include "TourTexts.h"

#include <TQBase.h>

#include <commctrl.h>

#include "HostProcess.h"

namespace {
// Appends the text after one space, so two hits give " REG_OPEN KEY_READ" and no hits leave
// `codes` empty.
void AddIfCode(const CString& text, CString& codes)
{
    if (LooksLikeCode(text))
        codes.AppendFormat(L" %ls", static_cast<LPCWSTR>(text));
}

BOOL CALLBACK CollectWindowCode(HWND window, LPARAM codes)
{
    // The LPARAM carries the address of the CString that UntranslatedCodes passed in. Returning
    // TRUE keeps the enumeration going through every window.
    AddIfCode(WindowText(window), *reinterpret_cast<CString*>(codes));
    return TRUE;
}
}  // namespace

bool LooksLikeCode(const CString& text)
{
    // Find gives -1 when there is no underscore and 0 when the first character is one, so "ABC",
    // "_AB" and the empty text are all rejected.
    if (text.Find(L'_') <= 0)
        return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t c = text[i];
        // Only capitals, digits and underscores pass: "REG_OPEN" is a code, "Reg_Open" is not.
        if (!((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_'))
            return false;
    }
    return true;
}

CString UntranslatedCodes(HANDLE process, HWND dialog, HWND tabControl)
{
    CString codes;
    AddIfCode(WindowText(dialog), codes);
    ::EnumChildWindows(dialog, CollectWindowCode, reinterpret_cast<LPARAM>(&codes));
    LRESULT tabs = 0;
    // Tab labels are not window texts, so they are read one by one from the tab control by index.
    SendAndWait(tabControl, TCM_GETITEMCOUNT, 0, 0, &tabs);
    for (int i = 0; i < static_cast<int>(tabs); ++i)
        AddIfCode(TabText(process, tabControl, i), codes);
    return codes;
}

CString WrongTexts(const ExpectedText* expected, int count, unsigned long mainId)
{
    CString wrong;
    for (int i = 0; i < count; ++i) {
        CString text = WindowText(expected[i].window);
        // The expected text is taken fresh from the library for each code, so a window fails as
        // soon as it differs from what language `mainId` gives.
        if (text != TranslateCode(expected[i].code, mainId, 0))
            wrong.AppendFormat(L" %ls=\"%ls\"", expected[i].code, static_cast<LPCWSTR>(text));
    }
    return wrong;
}
