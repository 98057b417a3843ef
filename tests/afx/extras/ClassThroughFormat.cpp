// SPDX-License-Identifier: MIT
// Must not compile: CString::Format hands its arguments to a C-style formatter; it turns
// CString arguments into their text, but any other class would still reach `...` as an
// object.
#include <afx.h>
#include <string>

void FormatName(CString& out, const std::wstring& name)
{
    out.Format(L"%s", name);
}
