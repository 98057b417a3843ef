// SPDX-License-Identifier: MIT
#include "TextCodeMemory.h"

namespace tqdict {

MenuText SplitMenuText(const std::wstring& text)
{
    // Only the first tab splits: "OPEN\tCtrl+O" gives "OPEN" and "\tCtrl+O".
    size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos)
        return MenuText{text, std::wstring()};
    return MenuText{text.substr(0, tab), text.substr(tab)};
}

std::wstring JoinMenuText(const std::wstring& translation, const std::wstring& accelerator)
{
    // A translation with its own tab replaces the remembered accelerator.
    if (translation.find(L'\t') != std::wstring::npos)
        return translation;
    return translation + accelerator;
}

}  // namespace tqdict
