// SPDX-License-Identifier: MIT
#include "RegistryValue.h"

#include <cwctype>

namespace cli {
namespace {

struct TypeNameEntry
{
    unsigned long type;
    const wchar_t* name;
};
// Names for printing and parsing; a type missing from this table prints as "type" followed by its
// number.
const TypeNameEntry kTypeNames[] = {
    {regtype::kNone, L"none"},           {regtype::kSz, L"sz"},
    {regtype::kExpandSz, L"expand_sz"},  {regtype::kBinary, L"binary"},
    {regtype::kDword, L"dword"},         {regtype::kDwordBigEndian, L"dword_big_endian"},
    {regtype::kLink, L"link"},           {regtype::kMultiSz, L"multi_sz"},
    {regtype::kQword, L"qword"},
};

// The types that `reg set` writes.
const unsigned long kWritable[] = {regtype::kSz, regtype::kExpandSz, regtype::kBinary,
                                   regtype::kDword, regtype::kQword, regtype::kMultiSz};

// Lets type names match regardless of case.
std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

// Only C0 controls and DEL count; every other character is printed as it is.
bool IsControl(wchar_t c) { return c < 0x20 || c == 0x7F; }
// Besides what iswspace reports, no-break space and ideographic space are named explicitly.
bool IsSpace(wchar_t c) { return c == L' ' || c == 0xA0 || c == 0x3000 || std::iswspace(static_cast<wint_t>(c)); }

// Adds quotes and escapes the quote, the backslash, \n, \r and \t. Other controls become \x with
// two lowercase digits, which is enough because IsControl stops at 0x7F: 0x01 becomes \x01.
std::wstring Quoted(const std::wstring& text)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring quoted = L"\"";
    for (wchar_t c : text) {
        switch (c) {
        case L'"': quoted += L"\\\""; break;
        case L'\\': quoted += L"\\\\"; break;
        case L'\n': quoted += L"\\n"; break;
        case L'\r': quoted += L"\\r"; break;
        case L'\t': quoted += L"\\t"; break;
        default:
            if (IsControl(c)) {
                quoted += L"\\x";
                quoted += digits[(c >> 4) & 15];
                quoted += digits[c & 15];
            } else {
                quoted += c;
            }
        }
    }
    return quoted + L"\"";
}

// Two lowercase digits per byte, with the separator only between bytes: 01 ff with " ", or 01ff
// with "".
std::wstring Hex(const std::vector<unsigned char>& bytes, const wchar_t* separator)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            text += separator;
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Pairs bytes into little-endian UTF-16 units; an odd last byte would be dropped, so callers
// reject odd sizes first.
std::wstring Units(const std::vector<unsigned char>& data)
{
    std::wstring text;
    text.reserve(data.size() / 2);
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    return text;
}

// link is shown as text, like sz.
bool IsTextType(unsigned long type)
{
    return type == regtype::kSz || type == regtype::kExpandSz || type == regtype::kLink;
}
bool IsNumberType(unsigned long type)
{
    return type == regtype::kDword || type == regtype::kDwordBigEndian || type == regtype::kQword;
}

}  // namespace

std::wstring RegistryTypeName(unsigned long type)
{
    for (const TypeNameEntry& entry : kTypeNames)
        if (entry.type == type)
            return entry.name;
    return L"type" + std::to_wstring(type);
}

// Matching ignores case and an optional reg_ prefix, and covers only writable types: "REG_SZ" and
// "Sz" give sz, while "none" or "link" are rejected even though they have names.
std::optional<unsigned long> ParseRegistryType(const std::wstring& text)
{
    std::wstring name = Lower(text);
    if (name.rfind(L"reg_", 0) == 0)
        name.erase(0, 4);
    for (unsigned long type : kWritable)
        if (name == RegistryTypeName(type))
            return type;
    return std::nullopt;
}

// A text stays bare only when it reads back unchanged. That means: not empty, no white space at
// either end, no final backslash (it marks subkeys), no " = " or final " =" (they blur the
// separator in list), and no control character or quote. "a b" stays bare; " a" and "x =" are
// quoted.
std::wstring ShownText(const std::wstring& text)
{
    bool plain = !text.empty() && !IsSpace(text.front()) && !IsSpace(text.back()) && text.back() != L'\\' &&
                 text.find(L" = ") == std::wstring::npos &&
                 (text.size() < 2 || text.compare(text.size() - 2, 2, L" =") != 0);
    for (wchar_t c : text)
        if (IsControl(c) || c == L'"')
            plain = false;
    return plain ? text : Quoted(text);
}

std::wstring ShownValueName(const std::wstring& name)
{
    if (name.empty())
        return L"(default)";
    return name == L"(default)" ? Quoted(name) : ShownText(name);
}

// Odd-sized data is not UTF-16 and gives no text. Otherwise the text ends at its first NUL, which
// drops the stored terminator and anything after it.
std::optional<std::wstring> TextOf(const std::vector<unsigned char>& data)
{
    if (data.size() % 2 != 0)
        return std::nullopt;
    std::wstring text = Units(data);
    const std::size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos)
        text.resize(nul);
    return text;
}

std::optional<std::vector<std::wstring>> TextsOf(const std::vector<unsigned char>& data)
{
    if (data.size() % 2 != 0)
        return std::nullopt;
    const std::wstring units = Units(data);
    std::vector<std::wstring> texts;
    // Each text ends with a NUL, the list with an empty text; data written without the
    // final NULs still gives its texts.
    std::size_t start = 0;
    while (start < units.size()) {
        std::size_t nul = units.find(L'\0', start);
        if (nul == std::wstring::npos)
            nul = units.size();
        // An empty text, meaning two NULs in a row, ends the list; anything after it is ignored.
        if (nul == start)
            break;
        texts.push_back(units.substr(start, nul - start));
        start = nul + 1;
    }
    return texts;
}

// Reads exactly 4 bytes, or 8 for qword, lowest byte first except dword_big_endian: bytes 78 56 34
// 12 read as dword give 0x12345678.
std::optional<unsigned long long> NumberOf(unsigned long type, const std::vector<unsigned char>& data)
{
    const std::size_t width = type == regtype::kQword ? 8 : 4;
    if (!IsNumberType(type) || data.size() != width)
        return std::nullopt;
    unsigned long long number = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t at = type == regtype::kDwordBigEndian ? i : width - 1 - i;
        number = (number << 8) | data[at];
    }
    return number;
}

// Text types prefer the expanded form. Data that does not fit its type falls through to the line
// after the branches, which shows its size and hex bytes. Types without a rule here, such as
// binary or none, are shown as hex.
std::wstring HumanData(const RegistryValue& value, const std::optional<std::wstring>& expanded)
{
    const std::wstring type = RegistryTypeName(value.type);
    if (IsTextType(value.type)) {
        if (expanded)
            return type + L" " + ShownText(*expanded);
        if (const auto text = TextOf(value.data))
            return type + L" " + ShownText(*text);
    } else if (value.type == regtype::kMultiSz) {
        if (const auto texts = TextsOf(value.data)) {
            std::wstring line = type;
            for (const std::wstring& text : *texts)
                line += L" " + Quoted(text);
            return line;
        }
    } else if (IsNumberType(value.type)) {
        if (const auto number = NumberOf(value.type, value.data))
            return type + L" " + std::to_wstring(*number);
    } else {
        return value.data.empty() ? type : type + L" " + Hex(value.data, L" ");
    }
    // Data that does not fit its type.
    return type + L" (malformed, " + std::to_wstring(value.data.size()) + L" bytes)" +
           (value.data.empty() ? L"" : L" " + Hex(value.data, L" "));
}

// For text types, data keeps the stored text even when expanded is also present. Data that does
// not fit its type becomes a hex string with "malformed": true.
Json JsonOf(const RegistryValue& value, const std::optional<std::wstring>& expanded)
{
    Json json;
    json["name"] = JsonText(value.name);
    json["type"] = JsonText(RegistryTypeName(value.type));
    bool fits = true;
    if (IsTextType(value.type)) {
        const auto text = TextOf(value.data);
        fits = text.has_value();
        if (fits)
            json["data"] = JsonText(*text);
        if (expanded)
            json["expanded"] = JsonText(*expanded);
    } else if (value.type == regtype::kMultiSz) {
        const auto texts = TextsOf(value.data);
        fits = texts.has_value();
        if (fits) {
            json["data"] = Json::array();
            for (const std::wstring& text : *texts)
                json["data"].push_back(JsonText(text));
        }
    } else if (IsNumberType(value.type)) {
        const auto number = NumberOf(value.type, value.data);
        fits = number.has_value();
        if (fits)
            json["data"] = *number;
    } else {
        json["data"] = JsonText(Hex(value.data, L""));
    }
    if (!fits) {
        json["data"] = JsonText(Hex(value.data, L""));
        json["malformed"] = true;
    }
    return json;
}

// UTF-16LE plus a terminating NUL: "ab" gives 61 00 62 00 00 00.
std::vector<unsigned char> TextBytes(const std::wstring& text)
{
    std::vector<unsigned char> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (wchar_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// Each text ends with its own NUL, and one more NUL ends the list: "a" and "b" give 61 00 00 00 62
// 00 00 00 00 00.
std::vector<unsigned char> TextsBytes(const std::vector<std::wstring>& texts)
{
    std::vector<unsigned char> bytes;
    for (const std::wstring& text : texts) {
        const auto one = TextBytes(text);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

}  // namespace cli
