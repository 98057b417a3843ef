// SPDX-License-Identifier: MIT
#include "PlatformCodePages.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace cli {

unsigned PlatformCodePages::AnsiCodePageOf(unsigned short languageId) const
{
    // A neutral primary language names no locale to ask, so it answers 0 before any locale is
    // built or checked.
    if (PRIMARYLANGID(languageId) == LANG_NEUTRAL)
        return 0;
    const LCID locale = MAKELCID(languageId, SORT_DEFAULT);
    // An id the platform does not support answers 0 rather than borrowing another locale's code
    // page.
    if (!IsValidLocale(locale, LCID_SUPPORTED))
        return 0;
    // Eight wide characters hold any code page number in decimal plus its NUL; when GetLocaleInfoW
    // fails it returns 0, and so does this method.
    wchar_t text[8] = {};
    if (GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE, text, 8) == 0)
        return 0;
    // The decimal text becomes the number: "1252" gives 1252, and a locale answering "0" gives 0,
    // the same as having no code page.
    return static_cast<unsigned>(wcstoul(text, nullptr, 10));
}

bool PlatformCodePages::Holds(unsigned codePage, std::string_view bytes) const
{
    if (bytes.empty())
        return true;
    // MultiByteToWideChar takes an int length, so a text longer than INT_MAX counts as not held.
    if (bytes.size() > 0x7FFFFFFF)
        return false;
    const int size = static_cast<int>(bytes.size());
    // With MB_ERR_INVALID_CHARS, a byte sequence the code page cannot map makes this return 0,
    // which answers false.
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return false;
    std::vector<wchar_t> wide(length);
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return std::none_of(wide.begin(), wide.end(), [](wchar_t c) { return c >= 0x80 && c <= 0x9F; });
}

}  // namespace cli

namespace cli {

std::wstring PlatformCodePages::Decode(unsigned codePage, std::string_view bytes) const
{
    // As the dictionary decodes a chunk: no flags, so undefined bytes become what the
    // platform's tables make of them.
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF)
        return {};
    // Code page 0 means the system ANSI code page, the same rule IsLeadByte uses.
    const UINT page = codePage ? codePage : CP_ACP;
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
    // A failed conversion (length 0) gives an empty text, not an error.
    std::wstring text(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(page, 0, bytes.data(), size, text.data(), length);
    return text;
}

bool PlatformCodePages::IsLeadByte(unsigned codePage, unsigned char byte) const
{
    return IsDBCSLeadByteEx(codePage ? codePage : CP_ACP, byte) != FALSE;
}

}  // namespace cli
