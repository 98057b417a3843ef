// SPDX-License-Identifier: MIT
// ProgramResources.h - the dialog, menu and string-table texts of a program file (.exe or
// .dll), read from its resources without running it: the file is loaded as a data file and
// image resource (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE: no code runs,
// no import is resolved, and a program of the other bitness loads too), its resources are
// listed with the enumeration functions, in every language they exist in, and each
// template is read by ResourceTemplates.h.
#pragma once

#include "ResourceTemplates.h"

#include <string>
#include <vector>

namespace extract {

struct ProgramText
{
    TemplateText text;
    std::wstring resource;  // "dialog-102", "menu-IDR_MAIN", "string-7" (a string table block)
};

// False with `error` set when the file cannot be loaded as a program. Templates that are
// out of form add a line each to `warnings` and give what was read of them.
bool ReadProgramTexts(const std::wstring& path, std::vector<ProgramText>& texts, std::vector<std::wstring>& warnings,
                      std::wstring& error);

}  // namespace extract
