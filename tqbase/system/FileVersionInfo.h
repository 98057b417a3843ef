// SPDX-License-Identifier: MIT
// Named texts of a file's version resource (executables, libraries, drivers).
//
// Choices:
// * Only the first entry of the translation table counts: its language and code page
//   name the string table ("\StringFileInfo\<llllcccc>\<name>", lower-case hex). No
//   other translation and no fallback language is tried. A resource without a
//   translation table is read under "00000000".
// * The text comes back normalised: every ',' becomes '.', then every ' ' becomes '0'
//   ("1, 0, 0, 1" reads "1.00.00.01"), for every text name, descriptions included.
// * value is emptied first, so it is empty whenever the result is false. A null file or
//   item name gives false, and so does an empty item name or one made of `\` only
//   ("\", "\\": the query would name the string table itself, which the platform
//   reports as found).
#pragma once

#include <afx.h>

#include "../frame/TQExport.h"

// true when the text named item is in the first translation's string table of file's
// version resource; value then holds it, normalised.
TQBASE_API bool TQGetFileVersionInfoW(wchar_t* file, wchar_t* item, CString& value);

// The "FileDescription", "FileVersion" and "CompanyName" texts, as above.
TQBASE_API bool TQGetFileDescriptionW(wchar_t* file, CString& value);
TQBASE_API bool TQGetFileVersionW(wchar_t* file, CString& value);
TQBASE_API bool TQGetFileCompanyW(wchar_t* file, CString& value);
