// SPDX-License-Identifier: MIT
// Temporary window wrappers of the class that matches the window's class.
#include "afxcmn.h"
#include "afximpl.h"

#include <cwchar>

namespace {
template <class T>
CWnd* Make()
{
    return new T;
}

struct WrapperClass
{
    const wchar_t* windowClass;
    CWnd* (*make)();
};

// Window class names compare without regard to case, as the platform's do.
const WrapperClass kWrappers[] = {
    {L"Button", &Make<CButton>},
    {L"Edit", &Make<CEdit>},
    {L"Static", &Make<CStatic>},
    {L"ListBox", &Make<CListBox>},
    {L"ComboBox", &Make<CComboBox>},
    {L"ScrollBar", &Make<CScrollBar>},
    {WC_LISTVIEWW, &Make<CListCtrl>},
    {WC_TREEVIEWW, &Make<CTreeCtrl>},
    {WC_TABCONTROLW, &Make<CTabCtrl>},
    {PROGRESS_CLASSW, &Make<CProgressCtrl>},
    {TRACKBAR_CLASSW, &Make<CSliderCtrl>},
    {UPDOWN_CLASSW, &Make<CSpinButtonCtrl>},
    {DATETIMEPICK_CLASSW, &Make<CDateTimeCtrl>},
};
}  // namespace

CWnd* AfxNewWindowWrapper(HWND hWnd)
{
    wchar_t className[64];
    if (::GetClassNameW(hWnd, className, 64) > 0) {
        for (const WrapperClass& w : kWrappers) {
            if (_wcsicmp(className, w.windowClass) == 0)
                return w.make();
        }
    }
    return new CWnd;
}
