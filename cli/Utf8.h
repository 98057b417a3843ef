// SPDX-License-Identifier: MIT
// Utf8.h - UTF-16 text to UTF-8 bytes: the one encoder of the command-line host's pure
// parts (JSON texts, PO references, the language-file check's findings).
//
// No platform header, so that the language-file check still builds natively, where a
// wchar_t is 32 bits wide and holds a code point whole. Surrogate pairs join into one code
// point; an unpaired surrogate, or a value beyond U+10FFFF, becomes U+FFFD (UTF-8 cannot
// carry it, and a replacement keeps the output valid).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

inline std::string Utf8Of(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned long c = static_cast<unsigned long>(text[i]) & 0x1FFFFF;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned long>(text[i + 1]) - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace cli
