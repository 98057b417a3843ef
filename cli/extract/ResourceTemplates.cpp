// SPDX-License-Identifier: MIT
#include "ResourceTemplates.h"

namespace extract {
namespace {

// Little-endian reading with bounds: every read past the end marks the reader as failed
// and gives zeros, so a cut template stops cleanly.
class Reader
{
public:
    // The view is borrowed, so the bytes must outlive the Reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool Failed() const { return m_failed; }
    std::size_t Offset() const { return m_at; }
    bool AtEnd() const { return m_at >= m_bytes.size(); }

    // On a short read the position moves to the end, so every later read fails too and gives zero.
    std::uint16_t Word()
    {
        if (m_at + 2 > m_bytes.size()) {
            m_failed = true;
            m_at = m_bytes.size();
            return 0;
        }
        const auto b = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(m_bytes[i])); };
        const std::uint16_t value = static_cast<std::uint16_t>(b(m_at) | (b(m_at + 1) << 8));
        m_at += 2;
        return value;
    }
    std::uint32_t Dword()
    {
        const std::uint32_t low = Word();
        return low | (static_cast<std::uint32_t>(Word()) << 16);
    }
    // Unlike Word, a failed Byte leaves the position where it was; the failed flag is what callers
    // check.
    std::uint8_t Byte()
    {
        if (m_at + 1 > m_bytes.size()) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    void Skip(std::size_t count)
    {
        // Compares against the bytes that remain, so a very large count cannot overflow m_at +
        // count.
        if (count > m_bytes.size() - m_at) {
            m_failed = true;
            m_at = m_bytes.size();
            return;
        }
        m_at += count;
    }
    // To the next multiple of four from the template's start (templates are DWORD aligned).
    void AlignDword()
    {
        // Offset 5 becomes 8 and offset 8 stays 8. An aligned offset past the end stops at the end
        // without marking a failure, which leaves the next read to fail.
        const std::size_t aligned = (m_at + 3) & ~static_cast<std::size_t>(3);
        m_at = aligned > m_bytes.size() ? m_bytes.size() : aligned;
    }
    // A NUL-terminated UTF-16 string.
    std::wstring String()
    {
        std::wstring text;
        for (;;) {
            // On a failed read the characters read so far are returned, and the reader is left
            // marked failed.
            const std::uint16_t unit = Word();
            if (m_failed || unit == 0)
                return text;
            text += static_cast<wchar_t>(unit);
        }
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

// A "string or ordinal" field: 0 (none), 0xFFFF and a number, or a string.
struct StringOrOrdinal
{
    bool isOrdinal = false;
    std::uint16_t ordinal = 0;
    std::wstring text;
};

// The first word decides the form. 0 means none; 0xFFFF is followed by the ordinal; any other
// value is already the first character of the string.
StringOrOrdinal ReadStringOrOrdinal(Reader& in)
{
    StringOrOrdinal field;
    const std::uint16_t first = in.Word();
    if (first == 0)
        return field;
    if (first == 0xFFFF) {
        field.isOrdinal = true;
        field.ordinal = in.Word();
        return field;
    }
    field.text = static_cast<wchar_t>(first);
    field.text += in.String();
    return field;
}

// Folds ASCII letters only, which is enough for a class name such as Static.
bool EqualsNoCaseAscii(const std::wstring& a, const wchar_t* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y)
            return false;
    }
    return i == a.size() && b[i] == 0;
}

// A static control showing an image: its caption names the image resource.
bool IsImageStatic(const StringOrOrdinal& windowClass, std::uint32_t style)
{
    // 0x0082 is the ordinal that templates use for the predefined Static class.
    const bool isStatic = windowClass.isOrdinal ? windowClass.ordinal == 0x0082
                                                : EqualsNoCaseAscii(windowClass.text, L"Static");
    const std::uint32_t type = style & 0x1F;  // SS_TYPEMASK
    return isStatic && (type == 0x03 || type == 0x0E || type == 0x0F);  // SS_ICON, SS_BITMAP, SS_ENHMETAFILE
}

// DS_SETFONT: the font fields follow the title only when this style bit is set.
constexpr std::uint32_t kDsSetFont = 0x40;

}  // namespace

TemplateRead ReadDialogTemplate(std::string_view bytes)
{
    TemplateRead read;
    Reader in(bytes);
    // An extended template begins with version 1 and signature 0xFFFF. Otherwise the first two
    // words are the low and high halves of the style: 0x00C4 and 0x80C8 give style 0x80C800C4.
    const std::uint16_t first = in.Word();
    const std::uint16_t second = in.Word();
    const bool extended = first == 1 && second == 0xFFFF;
    std::uint32_t style;
    std::uint16_t count;
    if (extended) {
        in.Dword();  // help id
        in.Dword();  // extended style
        style = in.Dword();
    } else {
        style = first | (static_cast<std::uint32_t>(second) << 16);
        in.Dword();  // extended style
    }
    count = in.Word();
    in.Skip(8);  // x, y, cx, cy
    ReadStringOrOrdinal(in);  // menu
    ReadStringOrOrdinal(in);  // class
    // The title counts only when it was read whole and is a string. It gets id 0 and index 0,
    // since it belongs to no control.
    const StringOrOrdinal title = ReadStringOrOrdinal(in);
    if (!in.Failed() && !title.isOrdinal && !title.text.empty())
        read.texts.push_back({TemplateText::Kind::DialogTitle, title.text, 0, 0});
    if (style & kDsSetFont) {
        in.Word();  // point size
        if (extended) {
            in.Word();  // weight
            in.Byte();  // italic
            in.Byte();  // character set
        }
        in.String();  // typeface
    }
    // item is the control's 1-based position in the template and is kept as its index.
    for (std::uint16_t item = 1; item <= count && !in.Failed(); ++item) {
        // Each control starts on a DWORD boundary after the variable-length fields before it.
        in.AlignDword();
        std::uint32_t itemStyle;
        std::uint32_t id;
        if (extended) {
            in.Dword();  // help id
            in.Dword();  // extended style
            itemStyle = in.Dword();
            in.Skip(8);
            // Extended controls carry a 32-bit id, normal ones a 16-bit id.
            id = in.Dword();
        } else {
            itemStyle = in.Dword();
            in.Dword();  // extended style
            in.Skip(8);
            id = in.Word();
        }
        const StringOrOrdinal windowClass = ReadStringOrOrdinal(in);
        const StringOrOrdinal caption = ReadStringOrOrdinal(in);
        const std::uint16_t extra = in.Word();  // creation data, after its own size word
        in.Skip(extra);
        // A cut control adds nothing, even when its caption was read whole.
        if (in.Failed())
            break;
        // Ordinal captions and image statics name a resource rather than a text, so they are not
        // reported.
        if (!caption.isOrdinal && !caption.text.empty() && !IsImageStatic(windowClass, itemStyle))
            read.texts.push_back({TemplateText::Kind::ControlCaption, caption.text, id, item});
    }
    if (in.Failed())
        read.error = "the dialog template ends before its " + std::to_string(count) + " controls";
    return read;
}

namespace {

// The MF_ option bits of a menu item. MFT_BITMAP, MFT_OWNERDRAW and MFT_SEPARATOR have the same
// values, so HasNoText serves both template forms.
constexpr std::uint32_t kMfBitmap = 0x4, kMfPopup = 0x10, kMfEnd = 0x80, kMfOwnerDraw = 0x100,
                        kMfSeparator = 0x800;

bool HasNoText(std::uint32_t type) { return (type & (kMfBitmap | kMfOwnerDraw | kMfSeparator)) != 0; }

// One level of a normal menu template; false when the bytes end before its last item.
bool ReadMenuLevel(Reader& in, TemplateRead& read, std::size_t& index, int depth)
{
    // The depth limit stops the recursion on popups nested beyond 64 levels; such a template is
    // reported as cut.
    if (depth > 64)
        return false;
    for (;;) {
        const std::uint16_t option = in.Word();
        // Popup items carry no id word, so their id is 0.
        const std::uint16_t id = (option & kMfPopup) ? 0 : in.Word();
        const std::wstring text = in.String();
        if (in.Failed())
            return false;
        // index counts every item in the order it appears, separators and popups included, so an
        // item's position does not depend on whether the items before it have texts.
        ++index;
        if (!text.empty() && !HasNoText(option))
            read.texts.push_back({TemplateText::Kind::MenuItem, text, id, index});
        // A popup's items follow it directly and end with their own MF_END item. After them this
        // level goes on.
        if ((option & kMfPopup) && !ReadMenuLevel(in, read, index, depth + 1))
            return false;
        if (option & kMfEnd)
            return true;
    }
}

bool ReadExtendedMenuLevel(Reader& in, TemplateRead& read, std::size_t& index, int depth)
{
    if (depth > 64)
        return false;
    for (;;) {
        // Each extended item starts on a DWORD boundary.
        in.AlignDword();
        const std::uint32_t type = in.Dword();
        in.Dword();  // state
        const std::uint32_t id = in.Dword();
        const std::uint16_t flags = in.Word();  // 0x80: last of its level, 0x01: opens a popup
        const std::wstring text = in.String();
        if (in.Failed())
            return false;
        ++index;
        if (!text.empty() && !HasNoText(type))
            read.texts.push_back({TemplateText::Kind::MenuItem, text, (flags & 0x01) ? 0 : id, index});
        if (flags & 0x01) {
            // A popup's help id lies on a DWORD boundary between the item and its first child.
            in.AlignDword();
            in.Dword();  // the popup's help id
            if (!ReadExtendedMenuLevel(in, read, index, depth + 1))
                return false;
        }
        if (flags & 0x80)
            return true;
    }
}

}  // namespace

TemplateRead ReadMenuTemplate(std::string_view bytes)
{
    TemplateRead read;
    Reader in(bytes);
    const std::uint16_t version = in.Word();
    const std::uint16_t offset = in.Word();
    std::size_t index = 0;
    bool whole;
    if (version == 1) {
        // The offset counts from the end of its own field to the first item (after the help id).
        in.Skip(offset);
        whole = !in.Failed() && ReadExtendedMenuLevel(in, read, index, 0);
    } else if (version == 0) {
        in.Skip(offset);
        // An empty menu is a header alone.
        whole = !in.Failed() && (in.AtEnd() || ReadMenuLevel(in, read, index, 0));
    } else {
        read.error = "menu template version " + std::to_string(version) + " (0 or 1 expected)";
        return read;
    }
    // Also set when nesting goes past the depth limit.
    if (!whole)
        read.error = "the menu template ends before its last item";
    return read;
}

TemplateRead ReadStringBlock(std::string_view bytes, unsigned blockId)
{
    TemplateRead read;
    Reader in(bytes);
    // A block holds exactly 16 strings. Each is a length word followed by that many UTF-16 units,
    // with no terminator; length 0 marks an unused id.
    for (unsigned slot = 0; slot < 16; ++slot) {
        const std::uint16_t length = in.Word();
        std::wstring text;
        for (std::uint16_t i = 0; i < length && !in.Failed(); ++i)
            text += static_cast<wchar_t>(in.Word());
        // The strings read before the cut are kept.
        if (in.Failed()) {
            read.error = "the string table block ends before its 16 strings";
            break;
        }
        if (!text.empty())
            read.texts.push_back({TemplateText::Kind::String, text, (blockId - 1) * 16ul + slot, slot + 1});
    }
    return read;
}

}  // namespace extract
