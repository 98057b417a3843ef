// SPDX-License-Identifier: MIT
// Must not compile: a CString handed to a C-style variadic function. Through `...` the
// compiler passes a class with a copy constructor as a pointer to a temporary copy, so the
// function would read the object's bytes instead of its text.
#include <afx.h>
#include <cwchar>

int PrintName(const CString& name)
{
    return wprintf(L"%s\n", name);
}
