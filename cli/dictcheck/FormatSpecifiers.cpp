// SPDX-License-Identifier: MIT
#include "FormatSpecifiers.h"

#include <cstddef>

namespace dictcheck {
namespace {

// ASCII-only tests, independent of locale, so bytes of any code page are judged alike.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Reads "123$" at `i`: the argument number, advancing past it; 0 (and `i` unchanged)
// when there is none. Numbers beyond any sensible argument count are not numbers.
unsigned ReadPosition(std::string_view text, std::size_t& i)
{
    // Example: "12$s" at i gives 12 and moves i past the '$'; "0$" and "12s" give 0 and leave i
    // where it was.
    std::size_t j = i;
    unsigned number = 0;
    // Digits stop being read once the number reaches 100000, so "1234567$" stops at '7', finds no
    // '$' and is no position; this also keeps `number` from overflowing.
    while (j < text.size() && IsDigit(text[j]) && number < 100000)
        number = number * 10 + static_cast<unsigned>(text[j++] - '0');
    if (j == i || j >= text.size() || text[j] != '$' || number == 0)
        return 0;
    i = j + 1;
    return number;
}

// Length modifier at `i` (advanced past it), as the word that prefixes the kind.
std::string ReadLength(std::string_view text, std::size_t& i)
{
    // Consumes `word` only when the text continues with it.
    auto next = [&](std::string_view word) {
        if (text.substr(i, word.size()) == word) {
            i += word.size();
            return true;
        }
        return false;
    };
    // Longer modifiers are tried before their prefixes ("hh" before "h", "ll" before "l", "I64"
    // and "I32" before "I"), or "%lld" would read as "l" then an unknown 'l'.
    if (next("hh")) return "char ";
    if (next("h")) return "short ";
    if (next("ll") || next("q") || next("I64")) return "long long ";
    if (next("l")) return "long ";
    if (next("j")) return "intmax ";
    if (next("z")) return "size ";
    if (next("t")) return "ptrdiff ";
    // "I32" adds nothing, so "%I32d" is the same kind as "%d".
    if (next("I32")) return "";
    if (next("I")) return "size ";
    if (next("L")) return "long double ";
    if (next("w")) return "wide ";
    return "";
}

// The kind of argument that conversion `c` with length `length` takes; empty when `c` is
// not a conversion.
std::string Kind(char c, const std::string& length)
{
    // The kind joins the length word with the conversion, e.g. "%llu" gives "long long unsigned";
    // a letter that is no conversion gives an empty kind, which the caller reads as literal text.
    switch (c) {
    case 'd': case 'i':
        return length + "int";
    case 'o': case 'u': case 'x': case 'X':
        return length + "unsigned";
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        // Floating conversions ignore every modifier but L, so "%lf" and "%f" are both "double".
        return length == "long double " ? "long double" : "double";
    case 'c':
        if (length == "short ")
            return "narrow char";
        return length == "long " || length == "wide " ? "wide char" : "char";
    case 'C':
        return "wide char";
    case 's':
        if (length == "short ")
            return "narrow string";
        return length == "long " || length == "wide " ? "wide string" : "string";
    case 'S':
        return "wide string";
    case 'p':
        return "pointer";
    case 'n':
        return length + "count pointer";
    default:
        return "";
    }
}

}  // namespace

// Compares the argument maps only, so order of writing and the directives text do not matter:
// "%1$s %2$d" matches "%2$d %1$s".
bool FormatSignature::SameArgumentsAs(const FormatSignature& other) const
{
    if (!valid || !other.valid)
        return valid == other.valid;
    return arguments == other.arguments;
}

FormatSignature ReadFormatSignature(std::string_view text)
{
    FormatSignature signature;
    // Unnumbered directives and unnumbered stars share one counter, so "%*d" takes argument 1 as
    // the width's int and 2 as the value.
    unsigned nextUnnumbered = 1;
    bool sawNumbered = false;
    bool sawUnnumbered = false;

    // Number 0 means unnumbered; a number given twice is allowed only with the same kind, so "%1$s
    // %1$s" stays valid and "%1$s %1$d" does not.
    auto take = [&](unsigned number, const std::string& kind) {
        if (number == 0) {
            number = nextUnnumbered++;
            sawUnnumbered = true;
        } else {
            sawNumbered = true;
            signature.numbered = true;
        }
        auto [it, inserted] = signature.arguments.emplace(number, kind);
        if (!inserted && it->second != kind)
            signature.valid = false;
    };

    for (std::size_t start = 0; start < text.size(); ++start) {
        if (text[start] != '%')
            continue;
        std::size_t i = start + 1;
        // "%%" skips both characters, so the second '%' cannot start a directive.
        if (i < text.size() && text[i] == '%') {
            start = i;
            continue;
        }
        // Collected first and taken only when the directive turns out complete.
        unsigned position = ReadPosition(text, i);
        while (i < text.size() && std::string_view("-+ #0'").find(text[i]) != std::string_view::npos)
            ++i;
        unsigned starArguments[2] = {0, 0};
        bool stars[2] = {false, false};
        // Part 0 is the width and part 1 the precision, which only exists after a '.'; either may
        // be '*' with an optional "3$" number.
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (i >= text.size() || text[i] != '.')
                    break;
                ++i;
            }
            if (i < text.size() && text[i] == '*') {
                ++i;
                stars[part] = true;
                starArguments[part] = ReadPosition(text, i);
            } else {
                while (i < text.size() && IsDigit(text[i]))
                    ++i;
            }
        }
        const std::string length = ReadLength(text, i);
        // A '%' at the very end, or one whose modifiers run to the end, has no conversion and
        // counts as literal text.
        const std::string kind = i < text.size() ? Kind(text[i], length) : std::string();
        if (kind.empty())
            continue;  // not a directive: literal text
        // "% done": a space, then a word that merely begins with a conversion letter.
        if (text[start + 1] == ' ' && i + 1 < text.size() && IsLetter(text[i + 1]))
            continue;
        // Star arguments are taken before the value's own, matching the order printf reads them.
        for (int part = 0; part < 2; ++part)
            if (stars[part])
                take(starArguments[part], "int");
        take(position, kind);
        if (!signature.directives.empty())
            signature.directives += ' ';
        // Records the directive from its '%' up to and including the conversion letter, e.g.
        // "%-5.2f".
        signature.directives.append(text.substr(start, i + 1 - start));
        // The loop's increment then moves past the conversion letter.
        start = i;
    }
    if (sawNumbered && sawUnnumbered)
        signature.valid = false;
    return signature;
}

}  // namespace dictcheck
