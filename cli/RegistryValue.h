// SPDX-License-Identifier: MIT
// RegistryValue.h - one registry value as the command-line host shows it: its type name,
// its data in the human form and as JSON, and the type names a user may write.
//
// The human form must read back unambiguously, one line per value:
// - A name or text is shown as it is when that cannot be misread; otherwise it is quoted
//   ("..." with \" \\ \n \r \t and \xHH or \uHHHH for other control characters). Quoted
//   are: the empty text, texts with a control character or a '"', texts beginning or
//   ending with white space, texts holding " = " (the separator of a list line) or ending
//   in '\' (the mark of a subkey) or in " =", and a name spelt "(default)" (which stands for the
//   default value).
// - multi_sz is its list of texts, each quoted; dword, dword_big_endian and qword are
//   decimal numbers; binary and every other type hex bytes ("01 ff 20").
// - Data that does not fit its type (a dword of 3 bytes, text of an odd number of bytes)
//   is shown as hex bytes and the JSON form marks it "malformed".
// Texts are stored as UTF-16 with an ending NUL: what follows the first NUL of an sz or
// expand_sz is not part of the text (the platform's readers stop there too).
//
// Pure code: type numbers are the platform's, spelt out here without its headers.
#pragma once

#include "Json.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

namespace regtype {
constexpr unsigned long kNone = 0, kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4, kDwordBigEndian = 5,
                        kLink = 6, kMultiSz = 7, kQword = 11;
}

struct RegistryValue
{
    std::wstring name;                 // empty: the default value
    unsigned long type = regtype::kNone;
    std::vector<unsigned char> data;   // as stored
};

// "sz", "expand_sz", ..., or "type<number>" for a type without a name.
std::wstring RegistryTypeName(unsigned long type);
// A type a user wrote: sz, expand_sz, binary, dword, qword, multi_sz, or the same as
// REG_SZ, REG_EXPAND_SZ, ... (any letter case); nothing for other names.
std::optional<unsigned long> ParseRegistryType(const std::wstring& text);

// A name or text as the human form shows it (see above).
std::wstring ShownText(const std::wstring& text);
// The name of a value in a list line: "(default)" for the default value.
std::wstring ShownValueName(const std::wstring& name);

// The text of an sz-like value (up to its first NUL), the texts of a multi_sz, and the
// number of a dword, dword_big_endian or qword; nothing when the data does not fit.
std::optional<std::wstring> TextOf(const std::vector<unsigned char>& data);
std::optional<std::vector<std::wstring>> TextsOf(const std::vector<unsigned char>& data);
std::optional<unsigned long long> NumberOf(unsigned long type, const std::vector<unsigned char>& data);

// "<type> <data>" of a value; `expanded` (for expand_sz) replaces the stored text.
std::wstring HumanData(const RegistryValue& value, const std::optional<std::wstring>& expanded = {});
// {"name", "type", "data"[, "expanded"][, "malformed"]}: data as a string, a list of
// strings, a number or a hex string ("01ff20").
Json JsonOf(const RegistryValue& value, const std::optional<std::wstring>& expanded = {});

// The bytes a text, a list of texts or a number are stored as.
std::vector<unsigned char> TextBytes(const std::wstring& text);
std::vector<unsigned char> TextsBytes(const std::vector<std::wstring>& texts);

}  // namespace cli
