// SPDX-License-Identifier: MIT
#include "MessageBox.h"

#include "MessageBoxDlg.h"

unsigned int MyMessageBox(const wchar_t* text, unsigned int flags)
{
    CMessageBoxDlg box(text, flags);
    // DoModal's -1 failure becomes TQMB_NOT_SHOWN through the unsigned cast.
    return static_cast<unsigned int>(box.DoModal());
}
