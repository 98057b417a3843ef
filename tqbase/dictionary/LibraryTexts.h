// SPDX-License-Identifier: MIT
// The texts that the library itself shows (its messages and the message box's buttons), in
// the language that the host chose with SetLibraryLanguage (LibraryLanguage.h). Kept apart
// from the exports so that test programs can build it in beside inner pieces that show
// messages.
//
// Each text has a documented code (the table in LibraryTexts.cpp, listed in Translation.h)
// and a written text, the one shown without a language. SetLibraryLanguage copies the
// translations of every code from the process-wide dictionary; from then on each text is
// that copy, or the written text where the language's file lacks the code. The copy
// outlives later LoadDictionarys calls, so the messages that loading itself shows (while
// the process-wide dictionary is being replaced) are in the chosen language too.
//
// Texts with a place for a path or file name hold "%s" there. A translation of such a
// text that does not hold exactly one "%s" is not used (the written text is): a language
// file never gets to say where the path goes in any other way, and no formatting
// directive of a file is ever run.
#pragma once

#include <afx.h>

namespace tqtext {

enum class LibraryText
{
    NoDictionaryFile,
    FolderOpenFailed,
    ContinueLoading,         // %s: the file name
    LoadingError,            // %s: the path
    AddError,                // %s: the path
    CreateDirectoryFailed,   // %s: the path
    Wow64Error,
    ButtonOk,
    ButtonYes,
    ButtonNo,
    Count
};

// The text in the library's language, or its written text.
CString Text(LibraryText which);

// The text with its "%s" replaced by `argument` (once, and nothing else interpreted).
CString TextWith(LibraryText which, const CString& argument);

// The code under which a language file gives the text.
const wchar_t* CodeOf(LibraryText which);

// Copies the texts of every code in the language of `mainId` from the process-wide
// dictionary (SetLibraryLanguage); ResetLanguage drops the copy (ResetLibraryLanguage).
void SetLanguage(unsigned long mainId);
void ResetLanguage();

}  // namespace tqtext
