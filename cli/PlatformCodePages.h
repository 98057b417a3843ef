// SPDX-License-Identifier: MIT
// PlatformCodePages.h - the language-file check's questions about code pages, answered by
// the platform's locale and conversion tables.
#pragma once

#include "LanguageFileCheck.h"

namespace cli {

class PlatformCodePages : public dictcheck::CodePages
{
public:
    // LOCALE_IDEFAULTANSICODEPAGE of the language id, for a supported locale of a specific
    // language only: a neutral id (primary language 0, which also covers the user and system
    // default ids) names no language. 0 when there is none (Unicode-only languages answer
    // 0 themselves).
    unsigned AnsiCodePageOf(unsigned short languageId) const override;
    // The bytes convert with MB_ERR_INVALID_CHARS, and none becomes a C1 control character
    // (U+0080 to U+009F): that is how the tables pass on bytes that a single-byte code page
    // leaves undefined, such as 0x81 in 1252.
    bool Holds(unsigned codePage, std::string_view bytes) const override;
    // MultiByteToWideChar without flags, as the dictionary decodes.
    std::wstring Decode(unsigned codePage, std::string_view bytes) const override;
    bool IsLeadByte(unsigned codePage, unsigned char byte) const override;
};

}  // namespace cli
