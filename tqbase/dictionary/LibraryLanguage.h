// SPDX-License-Identifier: MIT
// The library's own words in the host's language.
#pragma once

#include "../frame/TQExport.h"

// Sets the language (a main id of the process-wide dictionary) of every message that the
// library shows (dictionary loading and adding, folder creation at its nesting limit, the
// bitness query) and of the message box's OK, Yes and No buttons. Each is looked up under
// its code:
//   TQBASE_MSG_NO_DICTIONARY_FILE       no language file was found
//   TQBASE_MSG_FOLDER_OPEN_FAILED       the language folder cannot be opened
//   TQBASE_MSG_CONTINUE_LOADING         a file failed to load: go on? (%s: the file name)
//   TQBASE_MSG_LOADING_ERROR            a file threw while loading (%s: its path)
//   TQBASE_MSG_ADD_ERROR                adding a text threw (%s: the file's path)
//   TQBASE_MSG_CREATE_DIRECTORY_FAILED  a folder nested too deep (%s: its path)
//   TQBASE_MSG_WOW64_ERROR              the bitness query failed
//   TQBASE_BUTTON_OK, TQBASE_BUTTON_YES, TQBASE_BUTTON_NO   the box's buttons
// The texts are copied from the process-wide dictionary by this call: load it first, and
// call again after another LoadDictionarys to take that one's texts (messages that loading
// itself shows use the copy). Where the language lacks a code, or a text that has a place
// for a path or name does not hold "%s" exactly once, the written text stays: the
// library's fixed Chinese and English messages, and the buttons of the dialog template
// (a host's own template 7002 included). Without this call nothing changes.
// The package installs ready fragments with these codes in English, Chinese and German
// (share/TQBase/language/TQBase.<Language>.ini, each in its language's code page: 1252,
// 936, 1252) to append to a host's language file of that language.
TQBASE_API void SetLibraryLanguage(unsigned long nMainId);

// Back to the written texts.
TQBASE_API void ResetLibraryLanguage();
