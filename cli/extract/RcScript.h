// SPDX-License-Identifier: MIT
// RcScript.h - the texts of a resource script (.rc): dialog titles and control captions
// (DIALOG, DIALOGEX), menu items (MENU, MENUEX) and string tables (STRINGTABLE), each with
// its line, read as the resource compiler lays them into the program (ResourceTemplates.h
// reads the same texts back from the program).
//
// Choices (a small reader, not a resource compiler):
// - No preprocessing: lines that begin with '#' (#include, #define, #pragma, #if ...) are
//   skipped whole, with their continuation lines; macros are not expanded, so a text must
//   be a string literal to be found, and code that #if leaves out is read all the same.
// - A backslash at the end of a line joins the next line to it (lines still count).
//   Comments: // to the line end and /* */.
// - Strings: "..." and L"...", "" inside one is a quote; escapes \n \t \r \a \\ \" \',
//   octal \ooo and hex \xHHHH as the resource compiler reads them.
// - Keywords are matched without regard to case, as the resource compiler matches them.
// - Control captions: the first argument of LTEXT, RTEXT, CTEXT, PUSHBUTTON,
//   DEFPUSHBUTTON, PUSHBOX, CHECKBOX, AUTOCHECKBOX, STATE3, AUTO3STATE, RADIOBUTTON,
//   AUTORADIOBUTTON, GROUPBOX and CONTROL when it is a string. ICON controls, and CONTROL
//   statements of the class Static whose style names SS_ICON, SS_BITMAP or SS_ENHMETAFILE,
//   name an image, not a text. The dialog's CAPTION is its title.
// - Menu items: MENUITEM and POPUP texts; MENUITEM SEPARATOR and items whose flags name
//   MFT_SEPARATOR, MFT_BITMAP or MFT_OWNERDRAW (MF_... too) have none.
// - Every other statement is passed over: a resource that names a file ends with that
//   file's name; one with a BEGIN ... END (or { }) block ends with the block.
// Empty texts are reported like the others; CodeSet.h decides what is a code.
//
// Pure code: no platform header. The caller decodes the file into UTF-16 text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ResourceTemplates.h"

namespace extract {

struct ScriptText
{
    TemplateText::Kind kind;
    std::wstring text;
    std::size_t line;  // 1-based line of the string
};

struct ScriptRead
{
    std::vector<ScriptText> texts;
    std::vector<std::pair<std::size_t, std::string>> errors;  // line, message
};

ScriptRead ReadResourceScript(const std::wstring& text);

}  // namespace extract
