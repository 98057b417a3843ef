// SPDX-License-Identifier: MIT
// reg get|set|list|delete-tree: the registry in the native view (the 64-bit view when
// this 32-bit program runs under WOW64), the same view as the library's TQReg family.
//
// Writing sz, dword and binary values, listing subkeys and deleting trees go through the
// library. Reading goes through the platform itself, in the same view (KEY_WOW64_64KEY
// whenever IsWow64 says so): the library's readers take texts of at most 10240 bytes and
// name no type, and a value the program wrote must read back whatever its length. The
// types the library has no writer for (expand_sz, qword, multi_sz) are written the same
// way. How values are shown: RegistryValue.h.
#include <TQBase.h>

#include "Command.h"
#include "Console.h"
#include "ErrorText.h"
#include "Json.h"
#include "RegistryValue.h"

#include <cwctype>
#include <optional>

namespace cli {
namespace {

// The help text; its argument counts must agree with the shapes table in Run, and its type names
// with those ParseRegistryType accepts.
const wchar_t kHelp[] =
    L"usage: tqbase reg get [--json] <key> [<value name>]\n"
    L"       tqbase reg set [--json] <key> <value name> <type> <data>\n"
    L"       tqbase reg set [--json] <key> <value name> multi_sz [<text>...]\n"
    L"       tqbase reg list [--json] <key>\n"
    L"       tqbase reg delete-tree [--json] <key>\n"
    L"\n"
    L"Registry access in the native view (the 64-bit view under WOW64).\n"
    L"\n"
    L"<key>         root and path, e.g. HKCU\\Software\\Example; roots: HKLM, HKCU, HKCR,\n"
    L"              HKU, HKCC or their long names (HKEY_LOCAL_MACHINE, ...)\n"
    L"<value name>  \"\" (or omitted for get) is the key's default value\n"
    L"<type>        sz, expand_sz, dword, qword, binary or multi_sz (also REG_SZ, ...)\n"
    L"<data>        sz, expand_sz: the text; dword: 0 to 4294967295, qword: 0 to\n"
    L"              18446744073709551615, decimal or 0x hex; binary: hex bytes, e.g.\n"
    L"              01ff20 or \"01 ff 20\"; multi_sz: one argument per text (none empty)\n"
    L"Arguments after <key> are values even when they begin with '-'.\n"
    L"\n"
    L"get prints \"<type> <data>\": texts (expand_sz expanded), multi_sz as its texts\n"
    L"each in quotes, dword and qword in decimal, binary and other types as hex bytes.\n"
    L"list prints each subkey as \"<name>\\\" and each value as \"<name> = <type> <data>\"\n"
    L"(the default value as (default)). A name or text that could be misread (empty, with\n"
    L"a control character, a '\"', \" = \", a final '\\' or white space at an end) is quoted,\n"
    L"with \\\" \\\\ \\n \\r \\t \\xHH escapes. With --json each action prints one JSON\n"
    L"document instead. set creates the key when it is missing. delete-tree deletes the\n"
    L"key with everything below it; it refuses a root key.\n";

// A parsed key argument: root and path go to the library and platform calls, and text goes into
// messages so they echo what the user typed.
struct KeyName
{
    // One of the five predefined roots; ParseKey never returns a KeyName with a null root.
    HKEY root = nullptr;
    std::wstring path;  // below the root, without leading or trailing backslashes
    std::wstring text;  // as the user wrote it, for messages
};

// Case-folds the root name, so "hkcu" and "HKey_Current_User" match the table alike.
std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Splits at the first backslash: the part before it must name a root in short or long form, and
// the rest becomes the path. For example "hkcu\Software\Example\" gives HKEY_CURRENT_USER with the
// path "Software\Example", and a bare "HKLM" gives an empty path, which DeleteTree refuses.
std::optional<KeyName> ParseKey(const std::wstring& text)
{
    // With no backslash, slash is npos and substr takes the whole text as the root name.
    const std::size_t slash = text.find(L'\\');
    const std::wstring rootName = Upper(text.substr(0, slash));
    struct Root { const wchar_t* shortName; const wchar_t* longName; HKEY key; };
    static const Root roots[] = {
        {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {L"HKU", L"HKEY_USERS", HKEY_USERS},
        {L"HKCC", L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    };
    for (const Root& root : roots) {
        if (rootName != root.shortName && rootName != root.longName)
            continue;
        KeyName key;
        key.root = root.key;
        key.text = text;
        // Backslashes are stripped one at a time from the end and then from the front, so
        // "HKCU\\Software\" yields "Software"; backslashes inside the path stay as written.
        if (slash != std::wstring::npos)
            key.path = text.substr(slash + 1);
        while (!key.path.empty() && key.path.back() == L'\\')
            key.path.pop_back();
        while (!key.path.empty() && key.path.front() == L'\\')
            key.path.erase(0, 1);
        return key;
    }
    // No root matched; this includes a text that starts with a backslash, whose root name is
    // empty.
    return std::nullopt;
}

// An open key in the library's view, for the two things the library cannot do.
class NativeKey
{
public:
    // Opens the key, or with create opens or creates it, adding KEY_WOW64_64KEY under WOW64 so
    // these calls see the same view as the library's. On failure the status is kept for the
    // message, and get() answers null.
    NativeKey(const KeyName& key, REGSAM access, bool create)
    {
        const REGSAM view = IsWow64() ? KEY_WOW64_64KEY : 0;
        m_status = create ? RegCreateKeyExW(key.root, key.path.c_str(), 0, nullptr, 0, access | view,
                                            nullptr, &m_key, nullptr)
                          : RegOpenKeyExW(key.root, key.path.c_str(), 0, access | view, &m_key);
        // Clearing the handle lets the destructor skip RegCloseKey and lets callers test get()
        // alone.
        if (m_status != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~NativeKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Copying is deleted because two copies would each close the same handle.
    NativeKey(const NativeKey&) = delete;
    NativeKey& operator=(const NativeKey&) = delete;

    HKEY get() const { return m_key; }
    LONG status() const { return m_status; }

private:
    HKEY m_key = nullptr;
    LONG m_status = ERROR_SUCCESS;
};

// The value `name` of an open key, whatever its length: the size is asked again when the
// value grew between the two calls.
LONG ReadValue(HKEY key, const std::wstring& name, RegistryValue& value)
{
    value.name = name;
    DWORD size = 0;
    // The first query passes no buffer, so it learns only the type and size. ERROR_FILE_NOT_FOUND
    // and any other failure skip the loop and are returned as they are.
    LONG status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        value.data.resize(size);
        DWORD got = size;
        // got is in and out: it carries the buffer size in and the bytes written, or needed, back
        // out.
        status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &got);
        if (status == ERROR_SUCCESS) {
            // Trimming to got covers a value that shrank between the two calls.
            value.data.resize(got);
            return ERROR_SUCCESS;
        }
        // A larger reported size is used as it is (size 100, got 180 retries with 180); otherwise
        // the buffer still grows by 256 bytes, so each retry asks with more room.
        size = got > size ? got : size + 256;
    }
    return status;
}

// An expand_sz text with its environment variables expanded; any length.
std::wstring Expanded(const std::wstring& text)
{
    // Room for the text plus 64 characters covers most expansions in one call.
    std::wstring out(text.size() + 64, L'\0');
    for (;;) {
        // The return value counts the characters needed, including the NUL, whether or not the
        // buffer was large enough.
        const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), out.data(), static_cast<DWORD>(out.size()));
        // If expansion fails, the stored text is shown unexpanded rather than nothing.
        if (needed == 0)
            return text;
        if (needed <= out.size()) {
            // Drops the NUL that needed counts: 12 needed leaves 11 characters.
            out.resize(needed - 1);
            return out;
        }
        // When the buffer is too small it is resized to exactly what was asked for, and the loop
        // expands again in case the environment changed meanwhile.
        out.resize(needed);
    }
}

// Only expand_sz gets an expanded form. Odd-length data, which TextOf rejects, gets none, so
// HumanData and JsonOf report it as malformed instead.
std::optional<std::wstring> ExpandedOf(const RegistryValue& value)
{
    if (value.type != REG_EXPAND_SZ)
        return std::nullopt;
    const auto text = TextOf(value.data);
    return text ? std::optional<std::wstring>(Expanded(*text)) : std::nullopt;
}

// The empty name is the key's default value, so messages call it (default); other names are quoted
// with no escaping.
std::wstring NameForMessage(const std::wstring& name)
{
    return name.empty() ? std::wstring(L"(default)") : L"\"" + name + L"\"";
}

// Opens the key with query access only and reads through ReadValue, so a value of any length comes
// back. A missing value gets its own message, apart from other read errors. Returns 0 on success,
// otherwise the result of Fail.
int Get(const KeyName& key, const std::wstring& name, const Options& options)
{
    NativeKey native(key, KEY_QUERY_VALUE, false);
    if (!native.get())
        return Fail(L"reg get: cannot open " + key.text + L": " + ErrorText(native.status()));
    RegistryValue value;
    const LONG status = ReadValue(native.get(), name, value);
    if (status == ERROR_FILE_NOT_FOUND)
        return Fail(L"reg get: no value " + NameForMessage(name) + L" in " + key.text);
    if (status != ERROR_SUCCESS)
        return Fail(L"reg get: cannot read the value " + NameForMessage(name) + L" of " + key.text + L": " +
                    ErrorText(status));
    // Expanded once and given to both output forms, so JSON and text agree.
    const auto expanded = ExpandedOf(value);
    if (options.json) {
        Json document;
        document["key"] = JsonText(key.text);
        // update merges the value's own fields, such as name, type and data, beside "key".
        document.update(JsonOf(value, expanded));
        OutJson(document);
        return 0;
    }
    OutLine(HumanData(value, expanded));
    return 0;
}

// Every value of an open key with its data, in the platform's order. False with `status`
// when one cannot be read: a listing never leaves a value out silently.
bool ReadAllValues(HKEY key, std::vector<RegistryValue>& values, LONG& status)
{
    DWORD count = 0, longestName = 0, largestData = 0;
    // Asks for the value count, the longest name in characters (without its NUL) and the largest
    // data size, so one buffer of each fits every value the key held at that moment.
    status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                              &largestData, nullptr, nullptr);
    if (status != ERROR_SUCCESS)
        return false;
    // The extra character is for the NUL that RegEnumValueW writes after the name.
    std::wstring name(longestName + 1, L'\0');
    for (DWORD index = 0;; ++index) {
        RegistryValue value;
        // Each value gets a buffer of the largest size and is trimmed to its own size below, so
        // each entry holds exactly its data.
        value.data.resize(largestData);
        // Both lengths are in and out parameters, so they must be reset before every call.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD size = static_cast<DWORD>(value.data.size());
        status = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &value.type,
                               value.data.empty() ? nullptr : value.data.data(), &size);
        if (status == ERROR_NO_MORE_ITEMS) {
            status = ERROR_SUCCESS;
            return true;
        }
        if (status == ERROR_MORE_DATA) {
            // The key changed while it was listed: ask its sizes again and retry this one.
            status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                      &longestName, &largestData, nullptr, nullptr);
            if (status != ERROR_SUCCESS)
                return false;
            // The name buffer grows to the new longest name, or doubles when that length did not
            // grow, so every retry has a larger buffer.
            name.assign(longestName + 1 > name.size() ? longestName + 1 : name.size() * 2, L'\0');
            // On ERROR_MORE_DATA, size holds the bytes this value needs, so the data buffer
            // becomes at least that large.
            largestData = largestData > size ? largestData : size;
            // Together with the loop's ++index, this asks for the same index again; at index 0 the
            // DWORD wraps to its maximum and back to 0.
            --index;
            continue;
        }
        if (status != ERROR_SUCCESS)
            return false;
        // nameLength excludes the NUL, so only the name itself is copied.
        value.name.assign(name.data(), nameLength);
        value.data.resize(size);
        values.push_back(std::move(value));
    }
}

// Subkey names come from the library and values from ReadAllValues in the same view. Either
// failure ends the action before anything is printed. The listing shows subkeys first, each ending
// in a backslash, then the values.
int List(const KeyName& key, const Options& options)
{
    // A modifiable copy is handed to the library call, so key.path itself is left untouched.
    std::wstring path = key.path;
    CStringArray subkeys;
    // The library call gives no status code, so this message carries no error text.
    if (!TQRegGetSubKeysW(key.root, path.data(), subkeys))
        return Fail(L"reg list: cannot open " + key.text);
    NativeKey native(key, KEY_QUERY_VALUE, false);
    if (!native.get())
        return Fail(L"reg list: cannot open " + key.text + L": " + ErrorText(native.status()));
    std::vector<RegistryValue> values;
    LONG status = ERROR_SUCCESS;
    if (!ReadAllValues(native.get(), values, status))
        return Fail(L"reg list: cannot read the values of " + key.text + L": " + ErrorText(status));

    if (options.json) {
        Json document;
        document["key"] = JsonText(key.text);
        document["subkeys"] = Json::array();
        for (int i = 0; i < subkeys.GetSize(); ++i)
            document["subkeys"].push_back(JsonText(static_cast<const wchar_t*>(subkeys[i])));
        document["values"] = Json::array();
        for (const RegistryValue& value : values)
            document["values"].push_back(JsonOf(value, ExpandedOf(value)));
        OutJson(document);
        return 0;
    }
    // The whole listing is built first and then written with a single Out call.
    std::wstring text;
    for (int i = 0; i < subkeys.GetSize(); ++i)
        text += ShownText(static_cast<const wchar_t*>(subkeys[i])) + L"\\\n";
    for (const RegistryValue& value : values)
        text += ShownValueName(value.name) + L" = " + HumanData(value, ExpandedOf(value)) + L"\n";
    Out(text);
    return 0;
}

// Accepts decimal, or hex after 0x or 0X, with no sign, spaces or empty digits. "0x10" gives 16,
// and "4294967296" fails. A lone "0x" is too short to count as hex and fails at the 'x'.
std::optional<unsigned long> ParseDword(const std::wstring& text)
{
    std::size_t i = 0;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        base = 16;
        i = 2;
    }
    if (i >= text.size())
        return std::nullopt;
    unsigned long long value = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        unsigned digit;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else return std::nullopt;
        value = value * base + digit;
        // Checked after every digit; since value is at most 0xFFFFFFFF beforehand, value*16+15
        // cannot wrap the 64-bit accumulator.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<unsigned long>(value);
}

// Hex digit pairs; spaces, commas and colons between bytes are allowed.
std::optional<std::vector<unsigned char>> ParseHex(const std::wstring& text)
{
    std::vector<unsigned char> bytes;
    // -1 between bytes, otherwise the high digit waiting for its low digit.
    int pending = -1;
    for (wchar_t c : text) {
        int digit;
        // Separators are taken only between complete bytes: "01 ff" gives 0x01 0xff, while "0 1"
        // fails because the space splits a pair.
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else if ((c == L' ' || c == L',' || c == L':') && pending < 0) continue;
        else return std::nullopt;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(static_cast<unsigned char>(pending * 16 + digit));
            pending = -1;
        }
    }
    // An odd number of digits, as in "abc", is rejected rather than padded.
    if (pending >= 0)
        return std::nullopt;
    return bytes;
}

// Writes raw bytes for the types written outside the library, creating the key when missing in the
// native view. Returns the open's status when the key cannot be opened or created.
LONG SetNative(const KeyName& key, const std::wstring& name, DWORD type, const std::vector<unsigned char>& bytes)
{
    NativeKey native(key, KEY_SET_VALUE, true);
    if (!native.get())
        return native.status();
    return RegSetValueExW(native.get(), name.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// Same syntax as ParseDword, but over the full 64-bit range.
std::optional<unsigned long long> ParseQword(const std::wstring& text)
{
    std::size_t i = 0;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        base = 16;
        i = 2;
    }
    if (i >= text.size())
        return std::nullopt;
    unsigned long long value = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        unsigned digit;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else return std::nullopt;
        // The overflow test comes before the multiply: value*base+digit fits exactly when value <=
        // (max-digit)/base, so "18446744073709551616" fails at its last digit.
        if (value > (~0ull - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// args: <value name> <type> <data>, or for multi_sz <value name> multi_sz <text>...
int Set(const KeyName& key, const Arguments& args, const Options& options)
{
    // Copies of the path and name give the library calls their own buffers.
    std::wstring path = key.path;
    std::wstring name = args[0];
    const auto type = ParseRegistryType(args[1]);
    if (!type)
        return BadArguments(L"reg set: unknown type \"" + args[1] +
                                L"\" (sz, expand_sz, dword, qword, binary, multi_sz or REG_SZ, ...)",
                            L"reg");
    // Everything after the type is data; only multi_sz takes any number of texts, including none.
    const Arguments data(args.begin() + 2, args.end());
    if (*type != REG_MULTI_SZ && data.size() != 1)
        return BadArguments(L"reg set: wrong number of arguments (one data argument for " + RegistryTypeName(*type) +
                                L")",
                            L"reg");
    unsigned long status;
    switch (*type) {
    case REG_SZ:
        status = TQRegSetStringValueW(key.root, path.c_str(), name.c_str(), data[0].c_str());
        break;
    case REG_DWORD: {
        const auto value = ParseDword(data[0]);
        if (!value)
            return BadArguments(L"reg set: \"" + data[0] + L"\" is not a dword (0 to 4294967295, or 0x hex)",
                                L"reg");
        status = TQRegSetDWORDValueW(key.root, path.data(), name.data(), *value);
        break;
    }
    case REG_QWORD: {
        const auto value = ParseQword(data[0]);
        if (!value)
            return BadArguments(L"reg set: \"" + data[0] + L"\" is not a qword (0 to 18446744073709551615, or 0x hex)",
                                L"reg");
        // Stored lowest byte first: 0x0102030405060708 becomes 08 07 06 05 04 03 02 01, the order
        // NumberOf reads back for qword.
        std::vector<unsigned char> bytes(8);
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(*value >> (8 * i));
        status = SetNative(key, name, REG_QWORD, bytes);
        break;
    }
    case REG_BINARY: {
        auto bytes = ParseHex(data[0]);
        if (!bytes)
            return BadArguments(L"reg set: \"" + data[0] + L"\" is not hex bytes", L"reg");
        // The library receives the byte count as an int, so a larger count is refused.
        if (bytes->size() > 0x7FFFFFFF)
            return Fail(L"reg set: too many bytes");
        status = TQRegSetBinValueW(key.root, path.data(), name.data(), bytes->data(),
                                   static_cast<int>(bytes->size()));
        break;
    }
    case REG_EXPAND_SZ:
        // TextBytes appends the terminating NUL, which is counted in the stored size.
        status = SetNative(key, name, REG_EXPAND_SZ, TextBytes(data[0]));
        break;
    default:  // REG_MULTI_SZ
        // An empty text would put two NULs in a row, which TextsOf reads as the end of the list; a
        // text with an embedded NUL would split into two texts.
        for (const std::wstring& text : data)
            if (text.empty() || text.find(L'\0') != std::wstring::npos)
                return BadArguments(L"reg set: a multi_sz cannot hold an empty text (it would end the list)", L"reg");
        // With no texts, the value holds only the final NUL, two bytes.
        status = SetNative(key, name, REG_MULTI_SZ, TextsBytes(data));
        break;
    }
    if (status != ERROR_SUCCESS)
        return Fail(L"reg set: " + key.text + L": " + ErrorText(status));
    // Without --json, a successful set prints nothing.
    if (options.json)
        OutJson({{"key", JsonText(key.text)}, {"name", JsonText(name)}, {"type", JsonText(RegistryTypeName(*type))},
                 {"written", true}});
    return 0;
}

int DeleteTree(const KeyName& key, const Options& options)
{
    // An empty path means the argument named only a root such as HKCU; it is refused before the
    // library is called.
    if (key.path.empty())
        return BadArguments(L"reg delete-tree: refusing to delete a root key", L"reg");
    CString path(key.path.c_str());
    const unsigned long status = TQRegDeleteTreeW(key.root, path);
    if (status != ERROR_SUCCESS)
        return Fail(L"reg delete-tree: " + key.text + L": " + ErrorText(status));
    if (options.json)
        OutJson({{"key", JsonText(key.text)}, {"deleted", true}});
    return 0;
}

int Run(const Arguments& args, const Options& options)
{
    if (args.empty())
        return BadArguments(L"reg: no action given (get, set, list, delete-tree)", L"reg");
    const std::wstring& action = args[0];
    struct Shape { const wchar_t* action; std::size_t least, most; };
    // Counts are of the arguments after the action. get takes the key and an optional name. set
    // takes at least key, name and type, with no upper limit; its data count is checked in Set.
    // list and delete-tree take only the key.
    static const Shape shapes[] = {
        {L"get", 1, 2}, {L"set", 3, static_cast<std::size_t>(-1)}, {L"list", 1, 1}, {L"delete-tree", 1, 1}};
    const Shape* shape = nullptr;
    for (const Shape& s : shapes)
        if (action == s.action)
            shape = &s;
    if (!shape)
        return BadArguments(L"reg: unknown action \"" + action + L"\" (get, set, list, delete-tree)",
                            L"reg");
    // args is not empty here, so the subtraction cannot wrap.
    const std::size_t count = args.size() - 1;
    if (count < shape->least || count > shape->most)
        return BadArguments(L"reg " + action + L": wrong number of arguments", L"reg");
    // Every shape needs at least one argument, so args[1] exists.
    const auto key = ParseKey(args[1]);
    if (!key)
        return BadArguments(L"reg " + action + L": \"" + args[1] +
                                L"\" does not begin with a root key (HKLM, HKCU, HKCR, HKU, HKCC)",
                            L"reg");
    if (action == L"get")
        return Get(*key, count == 2 ? args[2] : std::wstring(), options);
    if (action == L"set")
        return Set(*key, Arguments(args.begin() + 2, args.end()), options);
    if (action == L"list")
        return List(*key, options);
    return DeleteTree(*key, options);
}

}  // namespace

// Returns the same Command on every call, built once on first use.
const Command& RegistryCommand()
{
    static const Command command{L"reg", L"read, write, list and delete registry keys (native view)",
                                 kHelp, true, Run};
    return command;
}

}  // namespace cli
