// SPDX-License-Identifier: MIT
#include "SourceScan.h"

namespace extract {
namespace {

// Every code unit at or above 0x80 counts as an identifier character, so names written in
// non-ASCII letters stay whole; StringPrefix uses the same test to refuse a literal that starts
// right after an identifier character.
bool IsIdentifierChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' || c >= 0x80;
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Where wchar_t holds two bytes, a code point from 0x10000 up is split into a surrogate pair; for
// example, U+1F600 gives 0xD83D (0xD800 + 0x3D) and 0xDE00 (0xDC00 + 0x200).
void AppendCodePoint(std::wstring& out, unsigned long c)
{
    if (c >= 0x10000 && sizeof(wchar_t) == 2) {
        out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

// The source as tokens that matter here: identifiers, string literals (joined when
// adjacent) and single punctuation characters.
struct Token
{
    enum class Type { Identifier, String, Punct };
    Type type;
    std::wstring text;
    std::size_t line;
};

// The lexer holds a reference to the text, which must outlive it. Run walks the text once, keeping
// the position, the 1-based line and whether the last token read was a literal that the next one
// may join.
class Lexer
{
public:
    explicit Lexer(const std::wstring& text) : m_text(text) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        // lineStart is true only until the first non-blank character of a line, so a '#' counts as
        // a directive only in that place.
        bool lineStart = true;
        while (m_at < m_text.size()) {
            const wchar_t c = m_text[m_at];
            if (c == L'\n') {
                ++m_line;
                ++m_at;
                lineStart = true;
                continue;
            }
            // A 0xFEFF byte order mark is skipped as a blank wherever it stands.
            if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f' || c == 0xFEFF) {
                ++m_at;
                continue;
            }
            // A backslash-newline splices two lines, as in C++: it gives no token but still counts
            // toward the line number.
            if (c == L'\\' && Next(1) == L'\n') {
                m_at += 2;
                ++m_line;
                continue;
            }
            // A line comment ends at the newline, which is left for the loop to count; a
            // backslash-newline inside the comment carries it on to the next line.
            if (c == L'/' && Next(1) == L'/') {
                while (m_at < m_text.size() && m_text[m_at] != L'\n') {
                    if (m_text[m_at] == L'\\' && Next(1) == L'\n') {
                        ++m_line;
                        ++m_at;
                    }
                    ++m_at;
                }
                continue;
            }
            if (c == L'/' && Next(1) == L'*') {
                m_at += 2;
                while (m_at < m_text.size() && !(m_text[m_at] == L'*' && Next(1) == L'/')) {
                    m_line += m_text[m_at] == L'\n';
                    ++m_at;
                }
                // For an unclosed block comment, m_at is already at the end of the text, so
                // reading stops there.
                m_at = m_at < m_text.size() ? m_at + 2 : m_at;
                continue;
            }
            if (c == L'#' && lineStart) {
                // #include <...> holds no literal to take; other directives are read on
                // (a #define's literals are literals of the program).
                ++m_at;
                while (m_at < m_text.size() && (m_text[m_at] == L' ' || m_text[m_at] == L'\t'))
                    ++m_at;
                // The rest of an #include line is skipped, so a quoted header name such as "x.h"
                // is not taken as a literal either.
                if (m_text.compare(m_at, 7, L"include") == 0) {
                    while (m_at < m_text.size() && m_text[m_at] != L'\n')
                        ++m_at;
                }
                lineStart = false;
                continue;
            }
            lineStart = false;
            // The line is taken before the literal is read, so a literal that spans lines reports
            // the line where it starts.
            const std::size_t line = m_line;
            std::size_t prefix = StringPrefix();
            if (prefix != std::wstring::npos) {
                std::wstring text = ReadLiteral(prefix);
                if (!tokens.empty() && tokens.back().type == Token::Type::String && m_joinable)
                    tokens.back().text += text;
                else
                    tokens.push_back({Token::Type::String, std::move(text), line});
                m_joinable = true;
                continue;
            }
            m_joinable = false;
            // A character literal is skipped as a whole, so a quote inside it, as in '"', does not
            // start a string.
            if (c == L'\'') {
                SkipCharLiteral();
                continue;
            }
            // Numbers come out as Identifier tokens too, because digits are identifier characters;
            // ScanSource only looks at identifiers that are followed by '('.
            if (IsIdentifierChar(c)) {
                const std::size_t start = m_at;
                while (m_at < m_text.size() && IsIdentifierChar(m_text[m_at]))
                    ++m_at;
                tokens.push_back({Token::Type::Identifier, m_text.substr(start, m_at - start), line});
                continue;
            }
            // Any other character becomes its own Punct token, so "::" and "->" each give two
            // tokens.
            tokens.push_back({Token::Type::Punct, std::wstring(1, c), line});
            ++m_at;
        }
        return tokens;
    }

private:
    // Next returns L'\0' past the end of the text, so lookahead needs no bounds check.
    wchar_t Next(std::size_t ahead) const { return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : L'\0'; }

    // The length of a string literal's prefix at the position (L, u, U, u8, with R for a
    // raw string) up to its quote; npos when no string literal starts here.
    std::size_t StringPrefix() const
    {
        if (m_at > 0 && IsIdentifierChar(m_text[m_at - 1]))
            return std::wstring::npos;
        // The returned length counts the characters before the quote: the plain quote gives 0 and
        // u8R" gives 3.
        static const wchar_t* const kPrefixes[] = {L"\"", L"L\"", L"u\"", L"U\"", L"u8\"", L"R\"", L"LR\"",
                                                   L"uR\"", L"UR\"", L"u8R\""};
        for (const wchar_t* prefix : kPrefixes) {
            const std::wstring p = prefix;
            if (m_text.compare(m_at, p.size(), p) == 0)
                return p.size() - 1;
        }
        return std::wstring::npos;
    }

    std::wstring ReadLiteral(std::size_t prefix)
    {
        // A raw literal is one whose prefix ends in R, checked on the last character before the
        // quote.
        const bool raw = prefix > 0 && m_text[m_at + prefix - 1] == L'R';
        m_at += prefix + 1;  // past the quote
        std::wstring out;
        if (raw) {
            const std::size_t open = m_text.find(L'(', m_at);
            if (open == std::wstring::npos) {
                m_at = m_text.size();
                return out;
            }
            // The delimiter written between the quote and '(' must reappear as )delim" to close
            // the literal. For example, R"x(a)"b)x" reads a)"b, because the first )" is not
            // followed by the x.
            const std::wstring close = L")" + m_text.substr(m_at, open - m_at) + L"\"";
            const std::size_t end = m_text.find(close, open + 1);
            // A raw literal without its closing delimiter takes the rest of the text.
            const std::size_t stop = end == std::wstring::npos ? m_text.size() : end;
            out = m_text.substr(open + 1, stop - open - 1);
            // Newlines kept inside a raw literal are counted here, because the main loop never
            // sees them.
            for (wchar_t c : out)
                m_line += c == L'\n';
            m_at = end == std::wstring::npos ? m_text.size() : end + close.size();
            return out;
        }
        // An ordinary literal ends at its quote or, when unclosed, at the newline, which is left
        // in place so Run still counts the line.
        while (m_at < m_text.size() && m_text[m_at] != L'"' && m_text[m_at] != L'\n') {
            const wchar_t c = m_text[m_at++];
            // A backslash at the very end of the text is kept as it stands.
            if (c != L'\\' || m_at >= m_text.size()) {
                out += c;
                continue;
            }
            const wchar_t e = m_text[m_at++];
            switch (e) {
            case L'n': out += L'\n'; break;
            case L't': out += L'\t'; break;
            case L'r': out += L'\r'; break;
            case L'a': out += L'\a'; break;
            case L'b': out += L'\b'; break;
            case L'f': out += L'\f'; break;
            case L'v': out += L'\v'; break;
            case L'\n': ++m_line; break;
            case L'x': {
                unsigned long value = 0;
                while (m_at < m_text.size() && HexValue(m_text[m_at]) >= 0)
                    value = (value * 16 + static_cast<unsigned long>(HexValue(m_text[m_at++]))) & 0xFFFFFFFF;
                AppendCodePoint(out, value);
                break;
            }
            case L'u': case L'U': {
                unsigned long value = 0;
                for (int digits = e == L'u' ? 4 : 8; digits > 0 && m_at < m_text.size() && HexValue(m_text[m_at]) >= 0; --digits)
                    value = value * 16 + static_cast<unsigned long>(HexValue(m_text[m_at++]));
                AppendCodePoint(out, value);
                break;
            }
            default:
                // An octal escape takes at most three digits: "\101" gives A, and "\0" gives a
                // zero unit.
                if (e >= L'0' && e <= L'7') {
                    unsigned long value = static_cast<unsigned long>(e - L'0');
                    for (int digits = 1; digits < 3 && m_at < m_text.size() && m_text[m_at] >= L'0' && m_text[m_at] <= L'7'; ++digits)
                        value = value * 8 + static_cast<unsigned long>(m_text[m_at++] - L'0');
                    out += static_cast<wchar_t>(value);
                } else {
                    out += e;  // \" \' \\ \? and the rest stand for themselves
                }
            }
        }
        if (m_at < m_text.size() && m_text[m_at] == L'"')
            ++m_at;
        return out;
    }

    // A backslash also skips the character after it, so '\'' ends at its real closing quote. The
    // literal stops at a newline if it is left unclosed.
    void SkipCharLiteral()
    {
        ++m_at;
        while (m_at < m_text.size() && m_text[m_at] != L'\'' && m_text[m_at] != L'\n')
            m_at += m_text[m_at] == L'\\' ? 2 : 1;
        if (m_at < m_text.size() && m_text[m_at] == L'\'')
            ++m_at;
    }

    const std::wstring& m_text;
    std::size_t m_at = 0;
    std::size_t m_line = 1;
    bool m_joinable = false;
};

// A Punct token always holds exactly one character, so text[0] is that character.
bool IsPunct(const Token& token, wchar_t c) { return token.type == Token::Type::Punct && token.text[0] == c; }

}  // namespace

bool ParseKeyword(const std::wstring& text, Keyword& keyword)
{
    // The name is everything before the first colon. argument is reset to 1 first, so a plain
    // "Name" leaves it at 1; when the function returns false, keyword may still be partly filled.
    const std::size_t colon = text.find(L':');
    keyword.name = text.substr(0, colon);
    keyword.argument = 1;
    if (keyword.name.empty())
        return false;
    for (wchar_t c : keyword.name)
        if (!IsIdentifierChar(c))
            return false;
    if (colon == std::wstring::npos)
        return true;
    const std::wstring number = text.substr(colon + 1);
    // At most three digits are allowed, which keeps value at 999 or below: "X:1000" and "X:" fail,
    // as does "A:1:2", whose number part holds a colon.
    if (number.empty() || number.size() > 3)
        return false;
    unsigned value = 0;
    for (wchar_t c : number) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    keyword.argument = value;
    // An argument of 0 is refused because arguments are 1-based.
    return value >= 1;
}

SourceRead ScanSource(const std::wstring& text, const std::vector<Keyword>& keywords)
{
    SourceRead read;
    const std::vector<Token> tokens = Lexer(text).Run();
    // Literals are listed first, in source order, with joined ones as a single entry.
    for (const Token& token : tokens)
        if (token.type == Token::Type::String)
            read.literals.push_back({token.text, token.line});
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].type != Token::Type::Identifier || !IsPunct(tokens[i + 1], L'('))
            continue;
        const Keyword* keyword = nullptr;
        // When several keywords share a name, the last one listed wins, and its argument number
        // applies.
        for (const Keyword& candidate : keywords)
            if (candidate.name == tokens[i].text)
                keyword = &candidate;
        if (!keyword)
            continue;
        // The arguments: split at commas outside any bracket.
        unsigned argument = 1;
        // depth counts all three bracket kinds together without matching their types; a closing
        // bracket at depth 0 is the call's own ')'.
        int depth = 0;
        for (std::size_t k = i + 2; k < tokens.size(); ++k) {
            const Token& t = tokens[k];
            if (IsPunct(t, L'(') || IsPunct(t, L'[') || IsPunct(t, L'{')) {
                ++depth;
            } else if (IsPunct(t, L')') || IsPunct(t, L']') || IsPunct(t, L'}')) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && IsPunct(t, L',')) {
                // Once the comma past the wanted argument is reached, the rest of the call is not
                // read.
                if (++argument > keyword->argument)
                    break;
            } else if (depth == 0 && IsPunct(t, L';')) {
                break;  // not a call after all
            } else if (argument == keyword->argument && t.type == Token::Type::String) {
                read.codes.push_back({t.text, t.line});
            }
        }
    }
    return read;
}

}  // namespace extract
