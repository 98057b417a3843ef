// SPDX-License-Identifier: MIT
// ResourceTemplates.h - the texts of a program's dialog, menu and string-table resources,
// read from the resource bytes as the platform lays them out.
//
// - Dialogs: both template forms, DLGTEMPLATE and DLGTEMPLATEEX ("dialog version 1, 0xFFFF"
//   at the start). The title and every control's caption given as a string; a caption
//   given as a resource ordinal (0xFFFF, number) is an image, not a text, and so is the
//   caption of a static control whose type is SS_ICON, SS_BITMAP or SS_ENHMETAFILE (the
//   text names an image resource).
// - Menus: the normal template (version 0) and the extended one (version 1). Every item
//   with a text, popups included; separators, bitmap and owner-drawn items are left out,
//   as the translation leaves them.
// - String tables: one block (resource id n) holds the strings n*16-16 .. n*16-1, each a
//   length and that many UTF-16 units; empty ones are not there.
// Texts come back as they stand, with their place in the template; what is a code is
// CodeSet.h's rule. A template cut short or out of form gives what was read before the
// fault and an error message; nothing reads past the bytes given.
//
// Pure code: no platform header; texts are UTF-16 units in wchar_t.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

struct TemplateText
{
    enum class Kind { DialogTitle, ControlCaption, MenuItem, String };
    Kind kind;
    std::wstring text;
    unsigned long id = 0;    // the control's, menu item's or string's id (0 for a title or popup)
    std::size_t index = 0;   // 1-based control or item number in the template
};

struct TemplateRead
{
    std::vector<TemplateText> texts;
    std::string error;  // empty when the whole template was read
};

TemplateRead ReadDialogTemplate(std::string_view bytes);
TemplateRead ReadMenuTemplate(std::string_view bytes);
TemplateRead ReadStringBlock(std::string_view bytes, unsigned blockId);

}  // namespace extract
