// SPDX-License-Identifier: MIT
#include "PoCatalog.h"

#include <map>

namespace po {
namespace {

// Only space and tab count as blanks here; TrimAscii also strips '\r', so lines ending in CRLF
// trim cleanly.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimAscii(std::string_view text)
{
    while (!text.empty() && (IsAsciiSpace(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (IsAsciiSpace(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Only ASCII letters are folded; bytes from 0x80 up must match exactly.
bool EqualsNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Length of the UTF-8 sequence at `text[at]`, 0 when it is not a valid one (overlong
// forms, surrogates and values beyond U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned value;
    // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF, as well as lone continuation bytes 0x80 to 0xBF,
    // fall through to the 0 result. Two-byte overlong forms are ruled out by starting at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; value = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; value = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; value = lead & 0x07; }
    else return 0;
    // A sequence cut short by the end of the text is not valid.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Checks done after decoding: ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 decodes
    // to 0x110000; both give 0.
    if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the quoted string that `rest` starts with (after optional blanks) and appends its
// unescaped text to `out`. Returns an error message, empty when it was well formed.
std::string ReadQuoted(std::string_view rest, std::string& out)
{
    // The string is appended to out, not assigned, so each continuation line adds to the same
    // keyword's text.
    rest = TrimAscii(rest);
    if (rest.empty() || rest.front() != '"')
        return "a quoted string is expected";
    std::size_t i = 1;
    for (;; ++i) {
        if (i >= rest.size())
            return "the string has no closing quote";
        const char c = rest[i];
        if (c == '"')
            break;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= rest.size())
            return "the string has no closing quote";
        switch (rest[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case 'x': {
            int value = 0, digits = 0;
            // \x takes at most two hex digits: "\x414" gives A followed by 4.
            while (digits < 2 && i + 1 < rest.size() && HexValue(rest[i + 1]) >= 0) {
                value = value * 16 + HexValue(rest[++i]);
                ++digits;
            }
            if (digits == 0)
                return "\\x without hex digits";
            out += static_cast<char>(value);
            break;
        }
        default:
            if (rest[i] >= '0' && rest[i] <= '7') {
                int value = rest[i] - '0', digits = 1;
                while (digits < 3 && i + 1 < rest.size() && rest[i + 1] >= '0' && rest[i + 1] <= '7') {
                    value = value * 8 + (rest[++i] - '0');
                    ++digits;
                }
                // Three octal digits can reach 0777, so a value above one byte, such as \400
                // (256), is refused.
                if (value > 0xFF)
                    return "an octal escape beyond \\377";
                out += static_cast<char>(value);
                break;
            }
            // Any escape not handled above, \' included, is an error.
            return std::string("unknown escape \\") + rest[i];
        }
    }
    // Only blanks, or a '\r', may follow the closing quote.
    if (!TrimAscii(rest.substr(i + 1)).empty())
        return "text after the closing quote";
    return {};
}

bool StartsWithWord(std::string_view line, std::string_view word)
{
    // The word must be followed by the end of the line, a blank or a quote, so "msgid" does not
    // match "msgid_plural", and msgid"x" is accepted.
    return line.substr(0, word.size()) == word &&
           (line.size() == word.size() || IsAsciiSpace(line[word.size()]) || line[word.size()] == '"');
}

// Parse feeds the parser line by line through Line and calls Finish once at the end. The entry
// being read lives in m_entry until Finish judges it, and m_last points at the string that a bare
// "..." line continues.
class Parser
{
public:
    explicit Parser(Catalog& catalog) : m_catalog(catalog) {}

    void Line(std::string_view line, std::size_t number)
    {
        const std::string_view trimmed = TrimAscii(line);
        if (trimmed.empty())
            return;
        // An obsolete "#~" line ends the current entry and is otherwise dropped; only its msgid
        // lines are counted.
        if (trimmed.substr(0, 2) == "#~") {
            Finish();
            if (StartsWithWord(TrimAscii(trimmed.substr(2)), "msgid"))
                ++m_catalog.obsolete;
            return;
        }
        if (trimmed.front() == '#') {
            // A comment that follows a msgstr starts a new entry; a comment before any keyword
            // belongs to the entry it opens.
            if (m_hasStr)
                Finish();
            Begin(number);
            const std::string_view body = trimmed.substr(1);
            if (!body.empty() && body.front() == ',') {
                std::string_view flags = body.substr(1);
                // A flags line such as "#, fuzzy, c-format" is split at its commas, and only fuzzy
                // is kept.
                while (!flags.empty()) {
                    const std::size_t comma = flags.find(',');
                    if (TrimAscii(flags.substr(0, comma)) == "fuzzy")
                        m_entry.fuzzy = true;
                    flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
                }
            } else if (!body.empty() && body.front() == ':') {
                m_entry.references.emplace_back(TrimAscii(body.substr(1)));
            } else if (body.empty() || IsAsciiSpace(body.front())) {
                // "# text" keeps what follows the single blank, and a bare "#" gives an empty
                // comment. A '#' followed directly by another character keeps nothing.
                m_entry.comments.emplace_back(body.empty() ? std::string_view() : body.substr(1));
            }
            return;  // "#." and "#|" lines carry nothing this reader keeps
        }
        if (trimmed.front() == '"') {
            if (!m_last) {
                Report(number, "a string that continues no keyword");
                return;
            }
            // Errors are reported but reading goes on, so a single bad line does not stop the
            // file.
            const std::string problem = ReadQuoted(trimmed, *m_last);
            if (!problem.empty())
                Report(number, problem);
            return;
        }
        if (StartsWithWord(trimmed, "msgctxt")) {
            if (m_hasStr)
                Finish();
            Begin(number);
            // A msgctxt after msgstr begins a new entry through the Finish above, so this only
            // reports a msgctxt that comes after the same entry's msgid or its own msgctxt.
            if (m_hasCtx || m_hasId)
                Report(number, "msgctxt out of place (it comes first, once per entry)");
            m_hasCtx = true;
            Keyword(trimmed.substr(7), m_entry.context, number);
        } else if (StartsWithWord(trimmed, "msgid_plural")) {
            Report(number, "plural entries are not supported: a language file holds one text per code");
            // A plural text is read into m_scratch and thrown away; m_plural makes Finish drop the
            // whole entry without a further error.
            m_plural = true;
            m_scratch.clear();
            Keyword(trimmed.substr(12), m_scratch, number);
        } else if (StartsWithWord(trimmed, "msgid")) {
            if (m_hasStr)
                Finish();
            Begin(number);
            if (m_hasId)
                Report(number, "msgid given twice in one entry");
            m_hasId = true;
            Keyword(trimmed.substr(5), m_entry.id, number);
        } else if (trimmed.substr(0, 7) == "msgstr[") {
            if (!m_plural)
                Report(number, "plural entries are not supported: a language file holds one text per code");
            m_plural = true;
            m_hasStr = true;
            const std::size_t close = trimmed.find(']');
            m_scratch.clear();
            Keyword(close == std::string_view::npos ? std::string_view() : trimmed.substr(close + 1), m_scratch,
                    number);
        } else if (StartsWithWord(trimmed, "msgstr")) {
            if (!m_hasId)
                Report(number, "msgstr without msgid");
            if (m_hasStr)
                Report(number, "msgstr given twice in one entry");
            m_hasStr = true;
            Keyword(trimmed.substr(6), m_entry.str, number);
        } else {
            Report(number, "not a PO line (a keyword, a quoted string or a comment is expected)");
        }
    }

    void Finish()
    {
        // A comment-only entry, with neither msgid nor msgctxt, vanishes without an error. An
        // empty msgid without msgctxt is the header, which only the first such entry may be.
        if (m_started && !m_plural) {
            if (!m_hasId || !m_hasStr) {
                if (m_hasId || m_hasCtx)
                    Report(m_entry.line, m_hasId ? "an entry without msgstr" : "an entry without msgid");
            } else if (!m_hasCtx && m_entry.id.empty()) {
                if (m_catalog.headerLine)
                    Report(m_entry.line, "a second header entry (empty msgid)");
                else
                    ReadHeader();
            } else if (!m_hasCtx) {
                Report(m_entry.line, "an entry without msgctxt (it names the text code)");
            } else {
                const auto [first, added] = m_lines.emplace(m_entry.context, m_entry.line);
                if (!added)
                    Report(m_entry.line, "msgctxt given again (first at line " + std::to_string(first->second) + ")");
                else
                    m_catalog.entries.push_back(std::move(m_entry));
            }
        }
        // Reassigning m_entry also makes it usable again after it was moved into the catalog.
        m_entry = Entry();
        m_started = m_hasCtx = m_hasId = m_hasStr = m_plural = false;
        m_last = nullptr;
    }

    std::vector<Error> TakeErrors() { return std::move(m_errors); }
    void Report(std::size_t line, std::string message) { m_errors.push_back({line, std::move(message)}); }

private:
    void Begin(std::size_t number)
    {
        // Only the first call for an entry sets its line, so an entry's line is that of its first
        // comment or keyword.
        if (!m_started) {
            m_started = true;
            m_entry.line = number;
        }
    }

    void Keyword(std::string_view rest, std::string& target, std::size_t number)
    {
        // m_last is set before reading, so continuation lines still attach to this keyword even
        // when its first string was malformed.
        m_last = &target;
        const std::string problem = ReadQuoted(rest, target);
        if (!problem.empty())
            Report(number, problem);
    }

    // Each line of the header's msgstr is split at its first colon, and lines without a colon are
    // skipped; "Content-Type: text/plain; charset=UTF-8" gives the pair ("Content-Type",
    // "text/plain; charset=UTF-8").
    void ReadHeader()
    {
        m_catalog.headerLine = m_entry.line;
        std::string_view rest = m_entry.str;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            const std::size_t colon = line.find(':');
            if (colon != std::string_view::npos)
                m_catalog.header.emplace_back(TrimAscii(line.substr(0, colon)), TrimAscii(line.substr(colon + 1)));
        }
    }

    Catalog& m_catalog;
    Entry m_entry;
    bool m_started = false, m_hasCtx = false, m_hasId = false, m_hasStr = false, m_plural = false;
    std::string* m_last = nullptr;
    // m_scratch receives plural texts that are read only to check their syntax.
    std::string m_scratch;
    std::map<std::string, std::size_t> m_lines;
    std::vector<Error> m_errors;
};

// Escape writes backslash, quote, newline, tab and carriage return as ReadQuoted reads them back.
// Other control bytes and 0x7F become three octal digits, so 0x01 gives \001 and 0x7F gives \177.
// Bytes from 0x80 up, which make up UTF-8 text, pass unchanged.
void Escape(std::string_view text, std::string& out)
{
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                const unsigned value = static_cast<unsigned char>(c);
                out += '\\';
                out += static_cast<char>('0' + (value >> 6));
                out += static_cast<char>('0' + ((value >> 3) & 7));
                out += static_cast<char>('0' + (value & 7));
            } else {
                out += c;
            }
        }
    }
}

}  // namespace

std::string Catalog::HeaderField(std::string_view name) const
{
    // The field name is matched without regard to ASCII case, and the first match wins; an absent
    // field and an empty value both give an empty string.
    for (const auto& [field, value] : header)
        if (EqualsNoCaseAscii(field, name))
            return value;
    return {};
}

std::vector<Error> Parse(std::string_view text, Catalog& catalog)
{
    // The catalog is cleared first, so nothing from an earlier parse remains.
    catalog = Catalog();
    Parser parser(catalog);
    std::size_t number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        std::string problem;
        if (line.find('\0') != std::string_view::npos)
            problem = "a NUL byte";
        for (std::size_t at = 0; problem.empty() && at < line.size();) {
            const std::size_t length = Utf8SequenceLength(line, at);
            if (!length)
                problem = "bytes that are not UTF-8";
            at += length ? length : 1;
        }
        // A line holding a NUL or invalid UTF-8 is reported and skipped whole, without being
        // parsed; its entry goes on with the next line.
        if (!problem.empty()) {
            parser.Report(number, problem);
            continue;
        }
        parser.Line(line, number);
        if (text.empty())
            break;
    }
    // This final Finish commits the last entry, which no later line ends.
    parser.Finish();
    return parser.TakeErrors();
}

std::string Quote(std::string_view keyword, std::string_view text)
{
    std::string out(keyword);
    const std::size_t firstBreak = text.find('\n');
    // Text without a newline, or with only a trailing one, stays on one line. Otherwise the
    // keyword takes an empty string, followed by one quoted line per text line with its \n kept;
    // for example, "a\nb" is written as msgid "" then "a\n" then "b".
    if (firstBreak == std::string_view::npos || firstBreak + 1 == text.size()) {
        out += " \"";
        Escape(text, out);
        return out + "\"\n";
    }
    out += " \"\"\n";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        out += '"';
        Escape(text.substr(0, length), out);
        out += "\"\n";
        text.remove_prefix(length);
    }
    return out;
}

std::string Write(const Catalog& catalog)
{
    std::string out;
    if (!catalog.header.empty()) {
        std::string header;
        for (const auto& [name, value] : catalog.header)
            header += name + ": " + value + "\n";
        out += "msgid \"\"\nmsgstr \"\"\n";
        std::string_view rest = header;
        while (!rest.empty()) {
            const std::size_t length = rest.find('\n') + 1;
            out += '"';
            Escape(rest.substr(0, length), out);
            out += "\"\n";
            rest.remove_prefix(length);
        }
    }
    for (const Entry& entry : catalog.entries) {
        // A blank line separates entries, with none before the first entry when no header was
        // written.
        if (!out.empty())
            out += '\n';
        for (const std::string& comment : entry.comments)
            out += "# " + comment + "\n";
        for (const std::string& reference : entry.references)
            out += "#: " + reference + "\n";
        if (entry.fuzzy)
            out += "#, fuzzy\n";
        // msgctxt is always written, even when empty. Entries come out in their stored order, and
        // the obsolete count is not written.
        out += Quote("msgctxt", entry.context);
        out += Quote("msgid", entry.id);
        out += Quote("msgstr", entry.str);
    }
    return out;
}

std::string CharsetOf(std::string_view contentType)
{
    const std::string_view key = "charset=";
    // The first "charset=" is found without regard to ASCII case, and its value runs up to a ';'
    // or a blank; "text/plain; charset=UTF-8" gives "UTF-8", and a type without charset gives an
    // empty string.
    for (std::size_t at = 0; at + key.size() <= contentType.size(); ++at) {
        if (EqualsNoCaseAscii(contentType.substr(at, key.size()), key)) {
            std::string_view value = contentType.substr(at + key.size());
            const std::size_t end = value.find_first_of("; \t");
            return std::string(TrimAscii(value.substr(0, end)));
        }
    }
    return {};
}

}  // namespace po
