// SPDX-License-Identifier: MIT
#include "CodeSet.h"

#include <algorithm>

namespace extract {

// A code is appended to m_codes only the first time it is seen, and m_index maps it to that
// position, so Codes() keeps first-found order while lookups go through the map. A repeated
// reference for the same code is dropped by a linear search, so each code's references stay unique
// and in the order they were first added.
void CodeSet::Add(const std::wstring& code, const std::string& reference)
{
    // emplace leaves an existing entry's index untouched. The new index is m_codes.size() taken
    // before the push_back below, which is exactly the slot the new code lands in.
    const auto [at, added] = m_index.emplace(code, m_codes.size());
    if (added)
        m_codes.push_back({code, {}});
    // The reference into m_codes is taken after the push_back, since that push_back may reallocate
    // the vector.
    std::vector<std::string>& references = m_codes[at->second].references;
    if (std::find(references.begin(), references.end(), reference) == references.end())
        references.push_back(reference);
}

// Goes through Add, so codes of `other` that are new here are appended in other's order, and
// references already present are not repeated.
void CodeSet::Merge(const CodeSet& other)
{
    for (const FoundCode& found : other.m_codes)
        for (const std::string& reference : found.references)
            Add(found.code, reference);
}

// The pointer points into m_codes, so it stays usable only until a later Add or Merge grows that
// vector.
const FoundCode* CodeSet::Find(const std::wstring& code) const
{
    const auto at = m_index.find(code);
    return at == m_index.end() ? nullptr : &m_codes[at->second];
}

std::optional<std::wstring> CodeOfCaption(const std::wstring& caption)
{
    if (caption.empty())
        return std::nullopt;
    return caption;
}

std::optional<std::wstring> CodeOfMenuText(const std::wstring& text)
{
    // find returns npos when there is no tab, and substr then takes the whole text.
    // "MENU_OPEN\tCtrl+O" gives "MENU_OPEN"; "\tCtrl+O" gives an empty part and so no code.
    const std::wstring code = text.substr(0, text.find(L'\t'));
    if (code.empty())
        return std::nullopt;
    return code;
}

const std::vector<std::wstring>& LibraryCodes()
{
    // A function-local static, built once on the first call and shared by IsLibraryCode.
    static const std::vector<std::wstring> codes = {
        L"TQBASE_MSG_NO_DICTIONARY_FILE", L"TQBASE_MSG_FOLDER_OPEN_FAILED", L"TQBASE_MSG_CONTINUE_LOADING",
        L"TQBASE_MSG_LOADING_ERROR",      L"TQBASE_MSG_ADD_ERROR",          L"TQBASE_MSG_CREATE_DIRECTORY_FAILED",
        L"TQBASE_MSG_WOW64_ERROR",        L"TQBASE_BUTTON_OK",              L"TQBASE_BUTTON_YES",
        L"TQBASE_BUTTON_NO"};
    return codes;
}

bool IsLibraryCode(const std::wstring& code)
{
    const auto& codes = LibraryCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::wstring WideOfUtf8(const std::string& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        unsigned long c = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            c = lead;
        } else {
            // The lead byte alone sets the length. A stray continuation byte (0x80-0xBF) counts as
            // length 1 and becomes U+FFFD, and so does a sequence cut short by the end of the
            // text.
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (length > 1 && i + length <= text.size()) {
                // 0x7F >> length keeps the lead's payload bits (0x1F, 0x0F or 0x07), and each
                // following byte adds its low six bits. For C3 A9: 0xC3 & 0x1F = 0x03, then (0x03
                // << 6) | 0x29 = 0xE9.
                c = lead & (0x7F >> length);
                for (std::size_t k = 1; k < length; ++k)
                    c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            } else {
                length = 1;
            }
        }
        // With a 16-bit wchar_t, code points above U+FFFF become a surrogate pair. For U+1F600: c
        // - 0x10000 = 0xF600, the high unit is 0xD800 + 0x3D = 0xD83D and the low unit is 0xDC00 +
        // 0x200 = 0xDE00.
        if (c >= 0x10000 && sizeof(wchar_t) == 2) {
            out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
        i += length;
    }
    return out;
}

}  // namespace extract
