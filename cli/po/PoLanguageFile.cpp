// SPDX-License-Identifier: MIT
#include "PoLanguageFile.h"

#include <vector>

namespace po {
namespace {

// Strips only spaces and tabs from both ends; a CR or other white space stays, and an all-blank
// view comes back empty.
std::string_view TrimAscii(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Different lengths fail at once; otherwise both sides fold a to z to upper case before each byte
// is compared, so bytes outside a to z (including non-ASCII ones) must match exactly.
bool EqualsNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The file's lines without their ends (CR LF or LF).
std::vector<std::string_view> Lines(std::string_view file)
{
    // An empty file gives no lines, and a final LF adds no empty line: "a\n" gives one line, and
    // "a\n\nb" gives three ("a", "", "b").
    std::vector<std::string_view> lines;
    while (!file.empty()) {
        const std::size_t end = file.find('\n');
        std::string_view line = file.substr(0, end);
        // Only a CR at the very end of a line is dropped, so a CR inside a line stays.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // With no LF left, `end` is npos, so the rest has already been taken as the last line and
        // the view is emptied to end the loop.
        file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
    }
    return lines;
}

}  // namespace

// Drops each CR that directly precedes an LF, so "a\r\nb" becomes "a\nb"; a lone CR or a lone LF
// passes as it is.
std::string ToPoText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

// Puts a CR before each LF that does not already follow one, so "a\nb" becomes "a\r\nb" and
// "a\r\nb" stays the same; the extra sixteenth reserved only sizes the buffer.
std::string FromPoText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::optional<unsigned long> MainIdOf(std::string_view file)
{
    // Each header line sets this afresh, so a MAINID entry under any other section is skipped.
    bool inMainIdSection = false;
    for (const std::string_view line : Lines(file)) {
        const std::string_view trimmed = TrimAscii(line);
        // Any trimmed line that starts with '[' is a header, even without a closing ']'; such a
        // header never matches, so it closes the main-id section.
        if (!trimmed.empty() && trimmed.front() == '[') {
            inMainIdSection = EqualsNoCaseAscii(trimmed, "[DICTIONARY_MAINID]");
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (!inMainIdSection || equals == std::string_view::npos ||
            !EqualsNoCaseAscii(TrimAscii(trimmed.substr(0, equals)), "MAINID"))
            continue;
        const std::string_view digits = TrimAscii(trimmed.substr(equals + 1));
        // The first MAINID entry of the section decides, and a bad value ends the search with
        // nothing. At most ten digits keeps the value below 10^10, which cannot overflow 64 bits.
        // A sign or inner space such as "1 033" fails the digit test, and "4294967296" passes the
        // length test but fails the 32-bit test.
        if (digits.empty() || digits.size() > 10)
            return std::nullopt;
        unsigned long long value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
        return static_cast<unsigned long>(value);
    }
    return std::nullopt;
}

std::map<std::string, std::size_t> HeaderLines(std::string_view file)
{
    std::map<std::string, std::size_t> lines;
    std::size_t number = 0;
    for (const std::string_view line : Lines(file)) {
        ++number;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            lines[std::string(line.substr(1, line.size() - 2))] = number;
    }
    return lines;
}

// For example, 1033 gives "[DICTIONARY_MAINID]\r\nMAINID=1033\r\n", which MainIdOf reads back as
// 1033.
std::string NewLanguageFile(unsigned long mainId)
{
    return "[DICTIONARY_MAINID]\r\nMAINID=" + std::to_string(mainId) + "\r\n";
}

std::string PluralFormsOf(unsigned short languageId)
{
    // Only the low ten bits, the primary language, are compared. For example, 2052 (0x0804) gives
    // 0x04 and one form, while 1033 (0x0409) gives 0x09 and falls to the default.
    switch (languageId & 0x3FF) {
    case 0x04: case 0x11: case 0x12: case 0x1E: case 0x2A: case 0x21: case 0x3E:
        // Chinese, Japanese, Korean, Thai, Vietnamese, Indonesian, Malay
        return "nplurals=1; plural=0;";
    case 0x19: case 0x22: case 0x23: case 0x1A:
        // Russian, Ukrainian, Belarusian, Serbian/Croatian/Bosnian
        return "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
               "n%100>=20) ? 1 : 2);";
    case 0x15:  // Polish
        return "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
    case 0x05: case 0x1B:  // Czech, Slovak
        return "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;";
    case 0x0C:  // French
        return "nplurals=2; plural=(n > 1);";
    default:
        return "nplurals=2; plural=(n != 1);";
    }
}

}  // namespace po
