// SPDX-License-Identifier: MIT
// Conversion between wide text (UTF-16) and the 8-bit Windows code pages.
//
// Both functions convert the whole NUL-terminated text, terminator included, into a new
// buffer allocated with new[]; the caller releases it with delete[]. The length written
// to `length` counts the terminator. A null text, or a text the system cannot size, gives
// a zero-element block (length 0) that holds no terminator and must still be released
// with delete[].
#pragma once

#include "TQExport.h"

// Wide text to the system's OEM code page. Characters the code page lacks become its
// default character.
TQBASE_API char* WCharToChar(wchar_t* text, int& length);

// Text in the system's ANSI code page to wide text.
TQBASE_API wchar_t* CharToWChar(char* text, int& length);
