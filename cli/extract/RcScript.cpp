// SPDX-License-Identifier: MIT
#include "RcScript.h"

#include <cwctype>

namespace extract {
namespace {

// One lexical unit, with the line it started on. The parser uses lineStart to find where a
// passed-over statement ends.
struct Token
{
    enum class Type { Word, String, Punct };
    Type type;
    std::wstring text;  // a string's text unescaped
    std::size_t line;
    bool lineStart;     // first token of its line
};

// These characters end a word and each stands as a one-character token. '.' is not among them, so
// an unquoted file name such as app.ico stays one word, while a minus sign splits -1 into two
// tokens.
bool IsPunct(wchar_t c)
{
    switch (c) {
    case L',': case L'|': case L'(': case L')': case L'{': case L'}': case L'+': case L'-': case L'~':
    case L'!': case L'&': case L'*': case L'/': case L'=': case L'<': case L'>': case L'^': case L'%':
        return true;
    default:
        return false;
    }
}

// 0xFEFF counts as blank, so a byte-order mark left at the start of the decoded text is passed
// over. '\r' counts too, so CRLF line ends reach the '\n' case.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == L'\r' || c == 0xFEFF; }

// -1 marks a character that is not a hex digit, which ends a \x escape.
int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Splits the decoded text into tokens and keeps a 1-based line count. Errors about strings go into
// the ScriptRead shared with the parser.
class Tokenizer
{
public:
    Tokenizer(const std::wstring& text, ScriptRead& read) : m_text(text), m_read(read) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        // Stays true until the first token of each physical line. A joined continuation line does
        // not reset it, so its words belong to the line above.
        bool lineStart = true;
        while (m_at < m_text.size()) {
            const wchar_t c = m_text[m_at];
            if (c == L'\n') {
                ++m_line;
                ++m_at;
                lineStart = true;
                continue;
            }
            if (IsBlank(c)) {
                ++m_at;
                continue;
            }
            // Joined lines still advance the counter, so later tokens keep their real line
            // numbers.
            if (c == L'\\' && Next(1) == L'\n') {  // a continued line
                m_at += 2;
                ++m_line;
                continue;
            }
            if (c == L'\\' && Next(1) == L'\r' && Next(2) == L'\n') {
                m_at += 3;
                ++m_line;
                continue;
            }
            if (c == L'/' && Next(1) == L'/') {
                SkipToLineEnd();
                continue;
            }
            if (c == L'/' && Next(1) == L'*') {
                SkipBlockComment();
                continue;
            }
            // Only a '#' that is first on its line starts a directive; anywhere else it becomes
            // part of a word.
            if (c == L'#' && lineStart) {
                SkipToLineEnd();
                continue;
            }
            // The line is taken before reading, so a string that runs over a continued line
            // reports the line it began on.
            const std::size_t line = m_line;
            // L"..." and l"..." both open a string; the prefix is dropped, so the token's text is
            // the same as for "...".
            if (c == L'"' || ((c == L'L' || c == L'l') && Next(1) == L'"')) {
                m_at += c == L'"' ? 1 : 2;
                tokens.push_back({Token::Type::String, ReadString(), line, lineStart});
            } else if (IsPunct(c)) {
                ++m_at;
                tokens.push_back({Token::Type::Punct, std::wstring(1, c), line, lineStart});
            } else {
                // A word runs to the next blank, newline, punctuation mark or quote, so IDC_OK"x"
                // gives a word followed by a string.
                const std::size_t start = m_at;
                while (m_at < m_text.size() && !IsBlank(m_text[m_at]) && m_text[m_at] != L'\n' &&
                       !IsPunct(m_text[m_at]) && m_text[m_at] != L'"')
                    ++m_at;
                tokens.push_back({Token::Type::Word, m_text.substr(start, m_at - start), line, lineStart});
            }
            lineStart = false;
        }
        return tokens;
    }

private:
    // Looks ahead without reading past the end. The L'\0' given there matches none of the
    // characters the callers test for.
    wchar_t Next(std::size_t ahead) const
    {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : L'\0';
    }

    // To the line end, following continuation lines (a '#' line or a // comment that ends
    // with a backslash goes on).
    void SkipToLineEnd()
    {
        // The newline itself is left for Run, which counts it and marks the next line's start.
        while (m_at < m_text.size() && m_text[m_at] != L'\n') {
            if (m_text[m_at] == L'\\' && (Next(1) == L'\n' || (Next(1) == L'\r' && Next(2) == L'\n'))) {
                m_at += Next(1) == L'\n' ? 2 : 3;
                ++m_line;
                continue;
            }
            ++m_at;
        }
    }

    // An unclosed comment leaves m_at at the end of the text. Newlines inside the comment still
    // advance the line count.
    void SkipBlockComment()
    {
        m_at += 2;
        while (m_at < m_text.size() && !(m_text[m_at] == L'*' && Next(1) == L'/')) {
            if (m_text[m_at] == L'\n')
                ++m_line;
            ++m_at;
        }
        m_at = m_at < m_text.size() ? m_at + 2 : m_at;
    }

    // After the opening quote: up to the closing one, which may not lie beyond the line end.
    std::wstring ReadString()
    {
        std::wstring out;
        while (m_at < m_text.size()) {
            const wchar_t c = m_text[m_at];
            // The text read so far becomes the token and the error is recorded. The newline is
            // left in place for Run to count.
            if (c == L'\n' || (c == L'\r' && Next(1) == L'\n')) {
                m_read.errors.push_back({m_line, "a string without its closing quote"});
                return out;
            }
            ++m_at;
            if (c == L'"') {
                // So "say ""hi""" reads as: say "hi".
                if (m_at < m_text.size() && m_text[m_at] == L'"') {  // "" stands for one quote
                    out += L'"';
                    ++m_at;
                    continue;
                }
                return out;
            }
            // A backslash that is the last character of the text is kept as written.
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
            case L'\\': out += L'\\'; break;
            case L'"': out += L'"'; break;
            case L'\'': out += L'\''; break;
            // Takes up to four hex digits: \x41 gives A, and \x12345 gives the character 0x1234
            // followed by the digit 5. A \x with no digit after it gives a NUL character.
            case L'x': case L'X': {
                unsigned value = 0;
                int digits = 0;
                while (digits < 4 && m_at < m_text.size() && HexValue(m_text[m_at]) >= 0) {
                    value = value * 16 + static_cast<unsigned>(HexValue(m_text[m_at++]));
                    ++digits;
                }
                out += static_cast<wchar_t>(value);
                break;
            }
            case L'\n':  // a continued line inside the string
                ++m_line;
                break;
            default:
                // Takes up to three octal digits, so \101 gives A and \1012 gives A followed by 2.
                if (e >= L'0' && e <= L'7') {
                    unsigned value = static_cast<unsigned>(e - L'0');
                    int digits = 1;
                    while (digits < 3 && m_at < m_text.size() && m_text[m_at] >= L'0' && m_text[m_at] <= L'7') {
                        value = value * 8 + static_cast<unsigned>(m_text[m_at++] - L'0');
                        ++digits;
                    }
                    out += static_cast<wchar_t>(value);
                } else {
                    out += L'\\';  // an unknown escape stays as written
                    out += e;
                }
            }
        }
        // Reached when the text ends inside a string.
        m_read.errors.push_back({m_line, "a string without its closing quote"});
        return out;
    }

    // The text is borrowed, so the Tokenizer must not outlive the string passed to it.
    const std::wstring& m_text;
    ScriptRead& m_read;
    std::size_t m_at = 0;
    std::size_t m_line = 1;
};

// Whole-word match that ignores case. The token's characters are uppercased before the comparison,
// so begin matches BEGIN but BEGINX and BEGI do not; a keyword given here only ever matches when
// it is written in uppercase.
bool Is(const Token& token, const wchar_t* keyword)
{
    if (token.type != Token::Type::Word)
        return false;
    std::size_t i = 0;
    for (; i < token.text.size() && keyword[i]; ++i)
        if (std::towupper(token.text[i]) != static_cast<wint_t>(keyword[i]))
            return false;
    return i == token.text.size() && keyword[i] == 0;
}

// BEGIN/END and braces are interchangeable, so a block opened with { may be closed with END.
bool IsOpen(const Token& t) { return Is(t, L"BEGIN") || (t.type == Token::Type::Punct && t.text == L"{"); }
bool IsClose(const Token& t) { return Is(t, L"END") || (t.type == Token::Type::Punct && t.text == L"}"); }
bool IsComma(const Token& t) { return t.type == Token::Type::Punct && t.text == L","; }

bool IsAnyOf(const Token& token, std::initializer_list<const wchar_t*> keywords)
{
    for (const wchar_t* keyword : keywords)
        if (Is(token, keyword))
            return true;
    return false;
}

// Only SkipStatement uses this, to see where a statement with an unquoted file name ends and the
// next resource begins.
bool IsResourceType(const Token& token)
{
    return IsAnyOf(token, {L"DIALOG", L"DIALOGEX", L"MENU", L"MENUEX", L"ICON", L"BITMAP", L"CURSOR", L"FONT",
                           L"VERSIONINFO", L"ACCELERATORS", L"RCDATA", L"MESSAGETABLE", L"HTML", L"TEXTINCLUDE",
                           L"DLGINIT", L"TOOLBAR", L"DLGINCLUDE", L"MANIFEST", L"PLUGPLAY", L"VXD", L"ANICURSOR",
                           L"ANIICON"});
}

// Walks the token list once. A top-level statement is recognised by its first one or two tokens
// and handed to its reader. Texts go into the shared ScriptRead with the line of their string
// token.
class Parser
{
public:
    Parser(std::vector<Token> tokens, ScriptRead& read) : m_tokens(std::move(tokens)), m_read(read) {}

    void Run()
    {
        while (m_at < m_tokens.size()) {
            const Token& token = m_tokens[m_at];
            if (Is(token, L"STRINGTABLE")) {
                ++m_at;
                StringTable();
            } else if (Is(token, L"LANGUAGE")) {
                m_at += 2;
                if (m_at < m_tokens.size() && IsComma(m_tokens[m_at]))
                    m_at += 2;
            } else if (IsAnyOf(token, {L"VERSION", L"CHARACTERISTICS"})) {
                m_at += 2;
            } else if (m_at + 1 < m_tokens.size()) {
                const Token& type = m_tokens[m_at + 1];
                m_at += 2;
                if (IsAnyOf(type, {L"DIALOG", L"DIALOGEX"}))
                    Dialog();
                else if (IsAnyOf(type, {L"MENU", L"MENUEX"}))
                    Menu();
                else
                    SkipStatement();
            } else {
                // A last token standing alone has no type and is dropped.
                ++m_at;
            }
        }
    }

private:
    void Add(TemplateText::Kind kind, const Token& token) { m_read.texts.push_back({kind, token.text, token.line}); }

    // To the first token after the BEGIN (or '{') of the statement; false when there is none.
    bool ToBlock()
    {
        // Passes over options and flags such as DISCARDABLE. When no block follows, m_at ends at
        // the end of the tokens, so the whole parse stops.
        while (m_at < m_tokens.size() && !IsOpen(m_tokens[m_at]))
            ++m_at;
        if (m_at >= m_tokens.size())
            return false;
        ++m_at;
        return true;
    }

    // Every string inside the block is a text, including strings in nested blocks. Ids are words
    // or numbers, so they are never taken.
    void StringTable()
    {
        if (!ToBlock())
            return;
        for (int depth = 1; m_at < m_tokens.size() && depth > 0; ++m_at) {
            const Token& token = m_tokens[m_at];
            if (IsOpen(token))
                ++depth;
            else if (IsClose(token))
                --depth;
            else if (token.type == Token::Type::String)
                Add(TemplateText::Kind::String, token);
        }
    }

    void Dialog()
    {
        // The header's options, up to the block: CAPTION gives the title.
        while (m_at < m_tokens.size() && !IsOpen(m_tokens[m_at])) {
            // CAPTION and its string are consumed together, so the title string is not looked at
            // again.
            if (Is(m_tokens[m_at], L"CAPTION") && m_at + 1 < m_tokens.size() &&
                m_tokens[m_at + 1].type == Token::Type::String) {
                Add(TemplateText::Kind::DialogTitle, m_tokens[m_at + 1]);
                ++m_at;
            }
            ++m_at;
        }
        // A header with no block ends the reading of this dialog.
        if (m_at >= m_tokens.size())
            return;
        ++m_at;
        // Depth 1 holds the dialog's own controls. Deeper blocks are counted so that their END
        // does not end the dialog early.
        int depth = 1;
        while (m_at < m_tokens.size() && depth > 0) {
            const Token& token = m_tokens[m_at];
            if (IsOpen(token)) {
                ++depth;
            } else if (IsClose(token)) {
                --depth;
            } else if (depth == 1 && IsAnyOf(token, {L"LTEXT", L"RTEXT", L"CTEXT", L"PUSHBUTTON", L"DEFPUSHBUTTON",
                                                      L"PUSHBOX", L"CHECKBOX", L"AUTOCHECKBOX", L"STATE3",
                                                      L"AUTO3STATE", L"RADIOBUTTON", L"AUTORADIOBUTTON",
                                                      L"GROUPBOX"})) {
                // The string is consumed along with its keyword. A control whose first argument is
                // an ordinal or an identifier adds nothing.
                if (m_at + 1 < m_tokens.size() && m_tokens[m_at + 1].type == Token::Type::String)
                    Add(TemplateText::Kind::ControlCaption, m_tokens[++m_at]);
            } else if (depth == 1 && Is(token, L"CONTROL")) {
                // Control leaves m_at on the token that starts the next statement, so the loop
                // goes on without stepping past it.
                Control();
                continue;
            }
            ++m_at;
        }
    }

    // Marks where a CONTROL statement's arguments end: at the next control keyword or at a block's
    // edge. Its arguments may run over several lines.
    static bool IsControlStart(const Token& token)
    {
        return IsAnyOf(token, {L"LTEXT", L"RTEXT", L"CTEXT", L"PUSHBUTTON", L"DEFPUSHBUTTON", L"PUSHBOX", L"CHECKBOX",
                               L"AUTOCHECKBOX", L"STATE3", L"AUTO3STATE", L"RADIOBUTTON", L"AUTORADIOBUTTON",
                               L"GROUPBOX", L"CONTROL", L"ICON", L"EDITTEXT", L"COMBOBOX", L"LISTBOX", L"SCROLLBAR",
                               L"BEDIT", L"HEDIT", L"IEDIT"}) ||
               IsOpen(token) || IsClose(token);
    }

    // CONTROL text, id, class, style, x, y, cx, cy [, extended style]
    void Control()
    {
        ++m_at;
        // arguments[k] holds the tokens of the k-th comma-separated argument; commas inside
        // parentheses stay within their argument. CONTROL "Logo", IDC_LOGO, "Static", SS_BITMAP |
        // WS_CHILD, 0, 0, 20, 20 gives arguments[3] = {SS_BITMAP, |, WS_CHILD}.
        std::vector<std::vector<const Token*>> arguments(1);
        int parens = 0;
        for (; m_at < m_tokens.size() && !IsControlStart(m_tokens[m_at]); ++m_at) {
            const Token& token = m_tokens[m_at];
            if (token.type == Token::Type::Punct && token.text == L"(")
                ++parens;
            else if (token.type == Token::Type::Punct && token.text == L")")
                --parens;
            if (parens == 0 && IsComma(token))
                arguments.emplace_back();
            else
                arguments.back().push_back(&token);
        }
        // The caption must be a single string token. A number, an identifier, or a string joined
        // with other tokens adds nothing.
        if (arguments[0].size() != 1 || arguments[0][0]->type != Token::Type::String)
            return;  // no caption, or an image's ordinal
        bool isStatic = false, isImage = false;
        // The class may be the string "Static" in any case, or one of the class macros. The style
        // argument counts as an image when any of its OR-ed parts names an image type.
        if (arguments.size() > 2)
            for (const Token* token : arguments[2])
                isStatic = isStatic || (token->type == Token::Type::String && Lower(token->text) == L"static") ||
                           IsAnyOf(*token, {L"STATIC", L"WC_STATIC", L"WC_STATICW", L"WC_STATICA"});
        if (arguments.size() > 3)
            for (const Token* token : arguments[3])
                isImage = isImage || IsAnyOf(*token, {L"SS_ICON", L"SS_BITMAP", L"SS_ENHMETAFILE"});
        // So "Logo", -1, "Static", SS_BITMAP is passed over, while "OK", IDOK, "Button",
        // BS_PUSHBUTTON is added.
        if (!(isStatic && isImage))
            Add(TemplateText::Kind::ControlCaption, *arguments[0][0]);
    }

    static std::wstring Lower(std::wstring text)
    {
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(std::towlower(c));
        return text;
    }

    void Menu()
    {
        // Items are looked for at every depth, since popups hold their items in inner blocks.
        if (!ToBlock())
            return;
        int depth = 1;
        while (m_at < m_tokens.size() && depth > 0) {
            const Token& token = m_tokens[m_at];
            if (IsOpen(token)) {
                ++depth;
            } else if (IsClose(token)) {
                --depth;
            } else if (IsAnyOf(token, {L"MENUITEM", L"POPUP"}) && m_at + 1 < m_tokens.size() &&
                       m_tokens[m_at + 1].type == Token::Type::String) {
                const Token& text = m_tokens[++m_at];
                bool hasText = true;
                // The flags run up to the next item or block edge, and a text-less flag among them
                // drops the item, as in MENUITEM "", 0, MFT_SEPARATOR. MENUITEM SEPARATOR never
                // reaches this point, because a word follows its keyword, not a string.
                for (std::size_t k = m_at + 1; k < m_tokens.size(); ++k) {
                    const Token& flag = m_tokens[k];
                    if (IsAnyOf(flag, {L"MENUITEM", L"POPUP"}) || IsOpen(flag) || IsClose(flag))
                        break;
                    if (IsAnyOf(flag, {L"MFT_SEPARATOR", L"MFT_BITMAP", L"MFT_OWNERDRAW", L"MF_SEPARATOR",
                                       L"MF_BITMAP", L"MF_OWNERDRAW"}))
                        hasText = false;
                }
                if (hasText)
                    Add(TemplateText::Kind::MenuItem, text);
            }
            ++m_at;
        }
    }

    // A resource this reader does not look into: it ends with a file name, or with its
    // block; a line that starts another resource ends it too (a file name without quotes).
    void SkipStatement()
    {
        while (m_at < m_tokens.size()) {
            const Token& token = m_tokens[m_at];
            // A string is taken to be the resource's file name and ends the statement, as in
            // IDI_APP ICON "app.ico".
            if (token.type == Token::Type::String) {
                ++m_at;
                return;
            }
            if (IsOpen(token)) {
                ++m_at;
                // Nested blocks are counted, so only the matching close ends the statement.
                for (int depth = 1; m_at < m_tokens.size() && depth > 0; ++m_at)
                    depth += IsOpen(m_tokens[m_at]) ? 1 : IsClose(m_tokens[m_at]) ? -1 : 0;
                return;
            }
            // With an unquoted file name, the statement ends at the next line that starts with
            // STRINGTABLE or LANGUAGE, or with a name followed by a resource type on the same
            // line, such as IDD_MAIN DIALOG.
            if (token.lineStart && (IsAnyOf(token, {L"STRINGTABLE", L"LANGUAGE"}) ||
                                    (m_at + 1 < m_tokens.size() && IsResourceType(m_tokens[m_at + 1]) &&
                                     !m_tokens[m_at + 1].lineStart)))
                return;
            ++m_at;
        }
    }

    std::vector<Token> m_tokens;
    ScriptRead& m_read;
    std::size_t m_at = 0;
};

}  // namespace

// The text is split into tokens in full before parsing starts. Both stages write into the same
// ScriptRead: the tokenizer its errors, the parser its texts.
ScriptRead ReadResourceScript(const std::wstring& text)
{
    ScriptRead read;
    Tokenizer tokenizer(text, read);
    Parser parser(tokenizer.Run(), read);
    parser.Run();
    return read;
}

}  // namespace extract
