// SPDX-License-Identifier: MIT
#include "SamplePage.h"

#include <TQBase.h>

#include <cstdarg>

#include "SampleApp.h"

unsigned int ShowMessage(unsigned int flags, const wchar_t* code, ...)
{
    CString text;
    va_list args;
    va_start(args, code);
    text.FormatV(AppText(code), args);
    va_end(args);
    return MyMessageBox(text, flags);
}
